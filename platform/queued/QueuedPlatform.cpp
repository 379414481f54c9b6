#include "platform/queued/QueuedPlatform.h"

#include "platform/Win.h"

QueuedPlatform::QueuedPlatform() : queue([this](WindowHandle window) { return procOf(window); })
{
}

ModuleHandle QueuedPlatform::getModuleHandle()
{
    // The program is the one module; its handle only has to be the same every time.
    static char module;
    return reinterpret_cast<ModuleHandle>(&module);
}

bool QueuedPlatform::registerClass(const WindowClass &windowClass)
{
    return classes.add(windowClass);
}

bool QueuedPlatform::unregisterClass(const char *className, ModuleHandle)
{
    return classes.remove(className);
}

const WindowClass *QueuedPlatform::findClass(const char *className) const
{
    return classes.find(className);
}

DeviceContext QueuedPlatform::getDC(WindowHandle window)
{
    DeviceContext dc = dcOfWindow(window);
    if (!dc)
        return nullptr;
    stateOf(dc)->handOut();
    return dc;
}

bool QueuedPlatform::releaseDC(WindowHandle window, DeviceContext dc)
{
    DeviceContext own = dcOfWindow(window);
    return own && own == dc && stateOf(dc)->release();
}

int QueuedPlatform::choosePixelFormat(DeviceContext dc, const PixelFormatDescriptor &pfd)
{
    return stateOf(dc) ? DeviceContextState::choosePixelFormat(pfd) : 0;
}

bool QueuedPlatform::setPixelFormat(DeviceContext dc, int format, const PixelFormatDescriptor &)
{
    DeviceContextState *state = stateOf(dc);
    return state && state->setPixelFormat(format);
}

bool QueuedPlatform::peekMessage(Message &message, WindowHandle window, bool remove)
{
    pumpEvents();
    return queue.peek(message, window, remove);
}

bool QueuedPlatform::translateMessage(const Message &message)
{
    Message character;
    if (!KeyMessages::character(message, shiftHeld(), character))
        return false;
    queue.postFirst(character);
    return true;
}

intptr_t QueuedPlatform::dispatchMessage(const Message &message)
{
    return queue.dispatch(message);
}

void QueuedPlatform::postQuitMessage(int exitStatus)
{
    queue.postQuit(exitStatus);
}

intptr_t QueuedPlatform::defWindowProc(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    return queue.defWindowProc(window, message, wParam, lParam);
}

void QueuedPlatform::post(const Message &message)
{
    queue.post(message);
}

bool QueuedPlatform::postKey(WindowHandle window, const KeyMessages::Stroke &stroke)
{
    Message message;
    if (!keyMessages.make(window, stroke, message))
        return false;
    queue.post(message);
    return true;
}

void QueuedPlatform::sendSize(WindowHandle window, int width, int height)
{
    queue.send(window, win::WM_SIZE, 0, sizeParam(width, height));
}

intptr_t QueuedPlatform::sizeParam(int width, int height)
{
    return static_cast<intptr_t>((static_cast<uint32_t>(height & 0xffff) << 16) | static_cast<uint32_t>(width & 0xffff));
}

void QueuedPlatform::forget(WindowHandle window)
{
    queue.forget(window);
}
