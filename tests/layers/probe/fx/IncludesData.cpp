// The effects know nothing of the game data.
#include "data/Attack.h"

int probe();
int probe() { return sizeof(Attack) > 0; }
