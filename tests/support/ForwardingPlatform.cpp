#include "support/ForwardingPlatform.h"

ForwardingPlatform::ForwardingPlatform() : target(platform()) {}

ForwardingPlatform::ForwardingPlatform(Platform &forwardedTo) : target(forwardedTo) {}

ModuleHandle ForwardingPlatform::getModuleHandle()
{
    return target.getModuleHandle();
}

bool ForwardingPlatform::registerClass(const WindowClass &windowClass)
{
    return target.registerClass(windowClass);
}

bool ForwardingPlatform::unregisterClass(const char *className, ModuleHandle instance)
{
    return target.unregisterClass(className, instance);
}

long ForwardingPlatform::changeDisplaySettings(const DisplayMode *mode, uint32_t flags)
{
    return target.changeDisplaySettings(mode, flags);
}

int ForwardingPlatform::messageBox(WindowHandle owner, const char *text, const char *caption, unsigned type)
{
    return target.messageBox(owner, text, caption, type);
}

int ForwardingPlatform::showCursor(bool show)
{
    return target.showCursor(show);
}

bool ForwardingPlatform::adjustWindowRectEx(Rect &rect, uint32_t style, bool menu, uint32_t exStyle)
{
    return target.adjustWindowRectEx(rect, style, menu, exStyle);
}

WindowHandle ForwardingPlatform::createWindowEx(uint32_t exStyle, const char *className, const char *title,
                                                uint32_t style, int x, int y, int width, int height,
                                                WindowHandle parent, void *menu, ModuleHandle instance, void *param)
{
    return target.createWindowEx(exStyle, className, title, style, x, y, width, height, parent, menu, instance,
                                 param);
}

bool ForwardingPlatform::destroyWindow(WindowHandle window)
{
    return target.destroyWindow(window);
}

DeviceContext ForwardingPlatform::getDC(WindowHandle window)
{
    return target.getDC(window);
}

bool ForwardingPlatform::releaseDC(WindowHandle window, DeviceContext dc)
{
    return target.releaseDC(window, dc);
}

int ForwardingPlatform::choosePixelFormat(DeviceContext dc, const PixelFormatDescriptor &pfd)
{
    return target.choosePixelFormat(dc, pfd);
}

bool ForwardingPlatform::setPixelFormat(DeviceContext dc, int format, const PixelFormatDescriptor &pfd)
{
    return target.setPixelFormat(dc, format, pfd);
}

GlContext ForwardingPlatform::createContext(DeviceContext dc)
{
    return target.createContext(dc);
}

bool ForwardingPlatform::makeCurrent(DeviceContext dc, GlContext context)
{
    return target.makeCurrent(dc, context);
}

bool ForwardingPlatform::deleteContext(GlContext context)
{
    return target.deleteContext(context);
}

DeviceContext ForwardingPlatform::getCurrentDC()
{
    return target.getCurrentDC();
}

bool ForwardingPlatform::showWindow(WindowHandle window, int command)
{
    return target.showWindow(window, command);
}

bool ForwardingPlatform::setForegroundWindow(WindowHandle window)
{
    return target.setForegroundWindow(window);
}

WindowHandle ForwardingPlatform::setFocus(WindowHandle window)
{
    return target.setFocus(window);
}

bool ForwardingPlatform::peekMessage(Message &message, WindowHandle window, bool remove)
{
    return target.peekMessage(message, window, remove);
}

bool ForwardingPlatform::translateMessage(const Message &message)
{
    return target.translateMessage(message);
}

intptr_t ForwardingPlatform::dispatchMessage(const Message &message)
{
    return target.dispatchMessage(message);
}

void ForwardingPlatform::postQuitMessage(int exitStatus)
{
    target.postQuitMessage(exitStatus);
}

intptr_t ForwardingPlatform::defWindowProc(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    return target.defWindowProc(window, message, wParam, lParam);
}

bool ForwardingPlatform::swapBuffers(DeviceContext dc)
{
    return target.swapBuffers(dc);
}

bool ForwardingPlatform::setSwapInterval(int interval)
{
    return target.setSwapInterval(interval);
}

uint32_t ForwardingPlatform::timeMs()
{
    return target.timeMs();
}

FontHandle ForwardingPlatform::createFont(const FontRequest &request)
{
    return target.createFont(request);
}

FontHandle ForwardingPlatform::selectObject(DeviceContext dc, FontHandle font)
{
    return target.selectObject(dc, font);
}

bool ForwardingPlatform::useFontBitmaps(DeviceContext dc, unsigned first, unsigned count, unsigned listBase)
{
    return target.useFontBitmaps(dc, first, count, listBase);
}

ScopedPlatform::ScopedPlatform(Platform &replacement) : previous(&platform())
{
    setPlatform(&replacement);
}

ScopedPlatform::~ScopedPlatform()
{
    setPlatform(previous);
}
