#include "platform/queued/DeviceContextState.h"

#include "platform/Win.h"

int DeviceContextState::choosePixelFormat(const PixelFormatDescriptor &pfd)
{
    const uint32_t needed = win::PFD_DRAW_TO_WINDOW | win::PFD_SUPPORT_OPENGL;
    if ((pfd.flags & needed) != needed || pfd.pixelType != win::PFD_TYPE_RGBA || pfd.depthBits > 24)
        return 0;
    return 1;
}

bool DeviceContextState::release()
{
    if (!handedOut)
        return false;
    handedOut = false;
    return true;
}

bool DeviceContextState::setPixelFormat(int format)
{
    if (format != 1 || pixelFormat != 0)
        return false;
    pixelFormat = format;
    return true;
}
