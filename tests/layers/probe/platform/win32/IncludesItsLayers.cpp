// The control: the Win32 backend sees GL, the numbers and the swap pacer.
#include <GL/gl.h>
#include "platform/Win.h"
#include "platform/pacing/SwapPacer.h"

int probe();
int probe() { return GL_TRUE + static_cast<int>(sizeof(SwapPacer) + win::WM_CHAR); }
