// The control: the battle sees itself, the data, the widgets, the platform and common.
#include "battle/Battle.h"
#include "common/Random.h"
#include "data/Attack.h"
#include "platform/Platform.h"
#include "ui/Scene.h"

int probe();
int probe() { return Random::maxDraw + static_cast<int>(sizeof(Battle) + sizeof(Attack) + sizeof(Scene) + sizeof(Rect)); }
