// The platform layer is below the widgets.
#include "ui/Drawable.h"

int probe();
int probe() { return 1; }
