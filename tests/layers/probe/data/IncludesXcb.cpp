// Game data speaks to no X server, through xcb neither.
#include <xcb/xcb.h>

int probe();
int probe() { return XCB_NONE; }
