// The system keeps Win32's queue, classes and device contexts: the queued parts are not the Win32 backend's.
#include "platform/queued/QueuedPlatform.h"

int probe();
int probe() { return sizeof(KeyMessages) > 0; }
