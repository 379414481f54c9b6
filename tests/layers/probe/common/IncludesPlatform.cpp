// The common code is the bottom layer: it builds on nothing.
#include "platform/Platform.h"

int probe();
int probe() { return sizeof(Platform *) > 0; }
