// The control: the web backend sees GL and the queued backends' shared parts.
#include <GL/gl.h>
#include "platform/queued/QueuedPlatform.h"

int probe();
int probe() { return GL_TRUE + static_cast<int>(sizeof(KeyMessages)); }
