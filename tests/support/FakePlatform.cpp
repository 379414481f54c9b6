#include "support/FakePlatform.h"
#include "platform/Win.h"

namespace {
// The fake's handles are plain numbers a test can recognise; nothing ever points through them.
template <typename Handle> Handle fakeHandle(uintptr_t n)
{
    return reinterpret_cast<Handle>(n); // NOLINT(performance-no-int-to-ptr): never dereferenced
}
}

bool FakePlatform::record(const std::string &name)
{
    calls.push_back(name);
    return failing.count(name) == 0;
}

std::string FakePlatform::callLine() const
{
    std::string line;
    for (const auto &c : calls)
        line += (line.empty() ? "" : ",") + c;
    return line;
}

ModuleHandle FakePlatform::getModuleHandle()
{
    record("getModuleHandle");
    return fakeHandle<ModuleHandle>(0x1000);
}

bool FakePlatform::registerClass(const WindowClass &windowClass)
{
    if (!record("registerClass"))
        return false;
    registered = windowClass;
    classRegistered = true;
    return true;
}

bool FakePlatform::unregisterClass(const char *, ModuleHandle)
{
    if (!record("unregisterClass") || !classRegistered)
        return false;
    classRegistered = false;
    return true;
}

long FakePlatform::changeDisplaySettings(const DisplayMode *mode, uint32_t)
{
    if (mode)
        lastMode = *mode;
    if (!record(mode ? "changeDisplaySettings" : "restoreDisplaySettings"))
        return win::DISP_CHANGE_FAILED;
    if (mode) {
        modeChanged = true;
    } else {
        modeChanged = false;
    }
    return win::DISP_CHANGE_SUCCESSFUL;
}

int FakePlatform::messageBox(WindowHandle, const char *text, const char *boxCaption, unsigned type)
{
    record("messageBox");
    boxes.push_back({text, boxCaption, type});
    return boxAnswer;
}

int FakePlatform::showCursor(bool show)
{
    record(show ? "showCursor" : "hideCursor");
    cursorCount += show ? 1 : -1;
    return cursorCount;
}

bool FakePlatform::adjustWindowRectEx(Rect &rect, uint32_t style, bool, uint32_t)
{
    if (!record("adjustWindowRectEx"))
        return false;
    if (style & win::WS_OVERLAPPEDWINDOW) {
        rect.left -= frame;
        rect.right += frame;
        rect.top -= frame + caption;
        rect.bottom += frame;
    }
    return true;
}

WindowHandle FakePlatform::createWindowEx(uint32_t exStyle, const char *, const char *title, uint32_t style,
                                          int x, int y, int width, int height, WindowHandle, void *,
                                          ModuleHandle, void *)
{
    if (!record("createWindowEx"))
        return nullptr;
    lastExStyle = exStyle;
    lastStyle = style;
    windowX = x;
    windowY = y;
    windowWidth = width;
    windowHeight = height;
    windowTitle = title ? title : "";
    ++windows;
    return fakeHandle<WindowHandle>(0x2000);
}

bool FakePlatform::destroyWindow(WindowHandle)
{
    if (!record("destroyWindow") || windows == 0)
        return false;
    --windows;
    return true;
}

DeviceContext FakePlatform::getDC(WindowHandle)
{
    if (!record("getDC"))
        return nullptr;
    ++deviceContexts;
    return fakeHandle<DeviceContext>(0x3000);
}

bool FakePlatform::releaseDC(WindowHandle, DeviceContext)
{
    if (!record("releaseDC") || deviceContexts == 0)
        return false;
    --deviceContexts;
    return true;
}

int FakePlatform::choosePixelFormat(DeviceContext, const PixelFormatDescriptor &pfd)
{
    lastPfd = pfd;
    return record("choosePixelFormat") ? 7 : 0;
}

bool FakePlatform::setPixelFormat(DeviceContext, int, const PixelFormatDescriptor &)
{
    return record("setPixelFormat");
}

GlContext FakePlatform::createContext(DeviceContext)
{
    if (!record("createContext"))
        return nullptr;
    ++contexts;
    return fakeHandle<GlContext>(0x4000);
}

bool FakePlatform::makeCurrent(DeviceContext, GlContext context)
{
    if (!record(context ? "makeCurrent" : "makeNoneCurrent"))
        return false;
    contextCurrent = context != nullptr;
    return true;
}

bool FakePlatform::deleteContext(GlContext)
{
    if (!record("deleteContext") || contexts == 0)
        return false;
    --contexts;
    return true;
}

DeviceContext FakePlatform::getCurrentDC()
{
    record("getCurrentDC");
    return contextCurrent ? fakeHandle<DeviceContext>(0x3000) : nullptr;
}

bool FakePlatform::showWindow(WindowHandle, int)
{
    return record("showWindow");
}

bool FakePlatform::setForegroundWindow(WindowHandle)
{
    return record("setForegroundWindow");
}

WindowHandle FakePlatform::setFocus(WindowHandle window)
{
    record("setFocus");
    return window;
}

bool FakePlatform::peekMessage(Message &message, WindowHandle, bool remove)
{
    record("peekMessage");
    if (queue.empty())
        return false;
    message = queue.front();
    if (remove)
        queue.pop_front();
    return true;
}

bool FakePlatform::translateMessage(const Message &)
{
    return record("translateMessage");
}

intptr_t FakePlatform::dispatchMessage(const Message &message)
{
    record("dispatchMessage");
    return registered.proc ? registered.proc(message.window, message.message, message.wParam, message.lParam) : 0;
}

void FakePlatform::postQuitMessage(int exitStatus)
{
    record("postQuitMessage");
    quitStatus = exitStatus;
    queue.push_back({nullptr, win::WM_QUIT, static_cast<uintptr_t>(exitStatus), 0});
}

intptr_t FakePlatform::defWindowProc(WindowHandle, unsigned message, uintptr_t, intptr_t)
{
    record("defWindowProc:" + std::to_string(message));
    return 0x5eed;
}

bool FakePlatform::swapBuffers(DeviceContext)
{
    return record("swapBuffers");
}

bool FakePlatform::setSwapInterval(int interval)
{
    return record("setSwapInterval:" + std::to_string(interval));
}

uint32_t FakePlatform::timeMs()
{
    return clock;
}

FontHandle FakePlatform::createFont(const FontRequest &request)
{
    if (!record("createFont"))
        return nullptr;
    lastFont = request;
    lastFontFace = request.faceName ? request.faceName : "";
    lastFont.faceName = lastFontFace.c_str();
    return fakeHandle<FontHandle>(0x6000);
}

FontHandle FakePlatform::selectObject(DeviceContext, FontHandle)
{
    record("selectObject");
    return nullptr;
}

bool FakePlatform::useFontBitmaps(DeviceContext, unsigned, unsigned, unsigned)
{
    return record("useFontBitmaps");
}
