#include "app/Statics.h"

// Defined together so that their construction order is the order written here.
Camera camera;
PlumeEffect plumeEffect(3.0f, 0.0f, 0.0f, 300, 2.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.55f, 0.1f);
BurstEffect burstEffect(0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.55f, 0.1f);
