// The GL layer stands apart from the web backend's window and keys.
#include "platform/queued/QueuedPlatform.h"

int probe();
int probe() { return sizeof(KeyMessages) > 0; }
