// Widgets never decide rules: the battle is above ui, out of its reach.
#include "battle/Combatant.h"

int probe();
int probe() { return sizeof(Combatant) > 0; }
