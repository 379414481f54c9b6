// The control: the shared parts see the interface and each other.
#include "platform/Platform.h"
#include "platform/Win.h"
#include "platform/queued/MessageQueue.h"

int probe();
int probe() { return static_cast<int>(sizeof(MessageQueue) + win::WM_CHAR); }
