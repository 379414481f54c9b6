#pragma once
#include "app/Camera.h"
#include "fx/BurstEffect.h"
#include "fx/PlumeEffect.h"

// The objects that exist before the game starts, constructed in this order: the camera,
// the plume (whose two seconds start now) and the burst. They live until the process ends.
extern Camera camera;
extern PlumeEffect plumeEffect;
extern BurstEffect burstEffect;
