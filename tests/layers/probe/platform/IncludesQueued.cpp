// The interface knows no backend's parts: the queued backends' own are theirs.
#include "platform/queued/MessageQueue.h"

int probe();
int probe() { return sizeof(MessageQueue) > 0; }
