// The browser paces the page's frames itself: the swap pacer is not the web backend's.
#include "platform/pacing/SwapPacer.h"

int probe();
int probe() { return sizeof(SwapPacer) > 0; }
