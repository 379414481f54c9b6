#include "support/DrivenClockPlatform.h"

DrivenClockPlatform::DrivenClockPlatform() : real(platform()) {}

ModuleHandle DrivenClockPlatform::getModuleHandle()
{
    return real.getModuleHandle();
}

bool DrivenClockPlatform::registerClass(const WindowClass &windowClass)
{
    return real.registerClass(windowClass);
}

bool DrivenClockPlatform::unregisterClass(const char *className, ModuleHandle instance)
{
    return real.unregisterClass(className, instance);
}

long DrivenClockPlatform::changeDisplaySettings(const DisplayMode *mode, uint32_t flags)
{
    return real.changeDisplaySettings(mode, flags);
}

int DrivenClockPlatform::messageBox(WindowHandle owner, const char *text, const char *caption, unsigned type)
{
    return real.messageBox(owner, text, caption, type);
}

int DrivenClockPlatform::showCursor(bool show)
{
    return real.showCursor(show);
}

bool DrivenClockPlatform::adjustWindowRectEx(Rect &rect, uint32_t style, bool menu, uint32_t exStyle)
{
    return real.adjustWindowRectEx(rect, style, menu, exStyle);
}

WindowHandle DrivenClockPlatform::createWindowEx(uint32_t exStyle, const char *className, const char *title,
                                                 uint32_t style, int x, int y, int width, int height,
                                                 WindowHandle parent, void *menu, ModuleHandle instance,
                                                 void *param)
{
    return real.createWindowEx(exStyle, className, title, style, x, y, width, height, parent, menu, instance,
                               param);
}

bool DrivenClockPlatform::destroyWindow(WindowHandle window)
{
    return real.destroyWindow(window);
}

DeviceContext DrivenClockPlatform::getDC(WindowHandle window)
{
    return real.getDC(window);
}

bool DrivenClockPlatform::releaseDC(WindowHandle window, DeviceContext dc)
{
    return real.releaseDC(window, dc);
}

int DrivenClockPlatform::choosePixelFormat(DeviceContext dc, const PixelFormatDescriptor &pfd)
{
    return real.choosePixelFormat(dc, pfd);
}

bool DrivenClockPlatform::setPixelFormat(DeviceContext dc, int format, const PixelFormatDescriptor &pfd)
{
    return real.setPixelFormat(dc, format, pfd);
}

GlContext DrivenClockPlatform::createContext(DeviceContext dc)
{
    return real.createContext(dc);
}

bool DrivenClockPlatform::makeCurrent(DeviceContext dc, GlContext context)
{
    return real.makeCurrent(dc, context);
}

bool DrivenClockPlatform::deleteContext(GlContext context)
{
    return real.deleteContext(context);
}

DeviceContext DrivenClockPlatform::getCurrentDC()
{
    return real.getCurrentDC();
}

bool DrivenClockPlatform::showWindow(WindowHandle window, int command)
{
    return real.showWindow(window, command);
}

bool DrivenClockPlatform::setForegroundWindow(WindowHandle window)
{
    return real.setForegroundWindow(window);
}

WindowHandle DrivenClockPlatform::setFocus(WindowHandle window)
{
    return real.setFocus(window);
}

bool DrivenClockPlatform::peekMessage(Message &message, WindowHandle window, bool remove)
{
    return real.peekMessage(message, window, remove);
}

bool DrivenClockPlatform::translateMessage(const Message &message)
{
    return real.translateMessage(message);
}

intptr_t DrivenClockPlatform::dispatchMessage(const Message &message)
{
    return real.dispatchMessage(message);
}

void DrivenClockPlatform::postQuitMessage(int exitStatus)
{
    real.postQuitMessage(exitStatus);
}

intptr_t DrivenClockPlatform::defWindowProc(WindowHandle window, unsigned message, uintptr_t wParam,
                                            intptr_t lParam)
{
    return real.defWindowProc(window, message, wParam, lParam);
}

bool DrivenClockPlatform::swapBuffers(DeviceContext dc)
{
    return real.swapBuffers(dc);
}

bool DrivenClockPlatform::setSwapInterval(int interval)
{
    return real.setSwapInterval(interval);
}

uint32_t DrivenClockPlatform::timeMs()
{
    return clock;
}

FontHandle DrivenClockPlatform::createFont(const FontRequest &request)
{
    return real.createFont(request);
}

FontHandle DrivenClockPlatform::selectObject(DeviceContext dc, FontHandle font)
{
    return real.selectObject(dc, font);
}

bool DrivenClockPlatform::useFontBitmaps(DeviceContext dc, unsigned first, unsigned count, unsigned listBase)
{
    return real.useFontBitmaps(dc, first, count, listBase);
}

DrivenClockPlatform::Installed::Installed(DrivenClockPlatform &driven) : previous(&platform())
{
    setPlatform(&driven);
}

DrivenClockPlatform::Installed::~Installed()
{
    setPlatform(previous);
}
