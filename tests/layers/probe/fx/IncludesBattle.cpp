// The effects know nothing of the battle.
#include "battle/Battle.h"

int probe();
int probe() { return sizeof(Battle) > 0; }
