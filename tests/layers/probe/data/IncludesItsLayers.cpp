// The control: the data sees the battle (their mutual use is the design's) and the widgets.
#include "battle/Combatant.h"
#include "data/EnemyCatalogue.h"
#include "ui/Drawable.h"

int probe();
int probe() { return static_cast<int>(sizeof(Combatant) + sizeof(EnemyCatalogue)); }
