// Windows and messages: the game's classes (their procedures reached through one system
// procedure), creating, showing and destroying windows, their device contexts, the
// message queue, the cursor and the display mode. The system makes the key and
// character messages itself.
#include "platform/win32/Win32Platform.h"

#include <cstdio>
#include "platform/win32/Win32System.h"

namespace {

// The system calls every window of the game's classes here; the class tells whose
// procedure gets the message. Messages before the class is known (none in practice)
// get the default handling.
LRESULT CALLBACK classProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto atom = static_cast<uint16_t>(GetClassLongPtrA(window, GCW_ATOM));
    WindowProc proc = Win32Platform::instance().procForClass(atom);
    if (!proc)
        return DefWindowProcA(window, message, wParam, lParam);
    return proc(Win32System::handle(window), message, wParam, lParam);
}

// The message last taken from the queue, kept whole (time and cursor position) so that
// translating and dispatching it hand the system exactly what it gave.
MSG lastTaken{};

MSG systemMessage(const Message &message)
{
    if (Win32System::hwnd(message.window) == lastTaken.hwnd && message.message == lastTaken.message &&
        message.wParam == lastTaken.wParam && message.lParam == lastTaken.lParam)
        return lastTaken;
    MSG m{};
    m.hwnd = Win32System::hwnd(message.window);
    m.message = message.message;
    m.wParam = message.wParam;
    m.lParam = message.lParam;
    return m;
}

} // namespace

WindowProc Win32Platform::procForClass(uint16_t atom) const
{
    auto found = procs.find(atom);
    return found == procs.end() ? nullptr : found->second;
}

bool Win32Platform::registerClass(const WindowClass &windowClass)
{
    if (!windowClass.proc)
        return false;
    WNDCLASSA wc{};
    wc.style = windowClass.style;
    wc.lpfnWndProc = classProc;
    wc.cbClsExtra = windowClass.classExtra;
    wc.cbWndExtra = windowClass.windowExtra;
    wc.hInstance = Win32System::hinstance(windowClass.instance);
    wc.hIcon = windowClass.icon ? LoadIconA(nullptr, MAKEINTRESOURCEA(windowClass.icon)) : nullptr;
    wc.hCursor = windowClass.cursor ? LoadCursorA(nullptr, MAKEINTRESOURCEA(windowClass.cursor)) : nullptr;
    wc.hbrBackground = nullptr;
    wc.lpszMenuName = windowClass.menuName;
    wc.lpszClassName = windowClass.className;
    SetLastError(0);
    ATOM atom = RegisterClassA(&wc);
    if (atom == 0) {
        Win32System::sayWhy("cannot register the window class");
        return false;
    }
    procs[atom] = windowClass.proc;
    return true;
}

bool Win32Platform::unregisterClass(const char *className, ModuleHandle instance)
{
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    auto atom = static_cast<ATOM>(GetClassInfoExA(Win32System::hinstance(instance), className, &info));
    if (!UnregisterClassA(className, Win32System::hinstance(instance)))
        return false;
    procs.erase(atom);
    return true;
}

long Win32Platform::changeDisplaySettings(const DisplayMode *mode, uint32_t flags)
{
    if (!mode)
        return ChangeDisplaySettingsA(nullptr, flags);
    DEVMODEA devMode{};
    devMode.dmSize = sizeof devMode;
    devMode.dmFields = mode->fields;
    devMode.dmBitsPerPel = mode->bitsPerPel;
    devMode.dmPelsWidth = mode->pelsWidth;
    devMode.dmPelsHeight = mode->pelsHeight;
    return ChangeDisplaySettingsA(&devMode, flags);
}

int Win32Platform::showCursor(bool show)
{
    return ShowCursor(show ? TRUE : FALSE);
}

bool Win32Platform::adjustWindowRectEx(Rect &rect, uint32_t style, bool menu, uint32_t exStyle)
{
    RECT r{rect.left, rect.top, rect.right, rect.bottom};
    if (!AdjustWindowRectEx(&r, style, menu ? TRUE : FALSE, exStyle))
        return false;
    rect.left = r.left;
    rect.top = r.top;
    rect.right = r.right;
    rect.bottom = r.bottom;
    return true;
}

WindowHandle Win32Platform::createWindowEx(uint32_t exStyle, const char *className, const char *title,
                                           uint32_t style, int x, int y, int width, int height,
                                           WindowHandle parent, void *menu, ModuleHandle instance, void *param)
{
    SetLastError(0);
    HWND window = CreateWindowExA(exStyle, className, title, style, x, y, width, height, Win32System::hwnd(parent),
                                  static_cast<HMENU>(menu), Win32System::hinstance(instance), param);
    if (!window)
        Win32System::sayWhy("cannot create the window");
    return Win32System::handle(window);
}

bool Win32Platform::destroyWindow(WindowHandle window)
{
    return DestroyWindow(Win32System::hwnd(window)) != FALSE;
}

DeviceContext Win32Platform::getDC(WindowHandle window)
{
    SetLastError(0);
    HDC dc = GetDC(Win32System::hwnd(window));
    if (!dc)
        Win32System::sayWhy("cannot get the window's device context");
    return reinterpret_cast<DeviceContext>(dc);
}

bool Win32Platform::releaseDC(WindowHandle window, DeviceContext dc)
{
    return ReleaseDC(Win32System::hwnd(window), Win32System::hdc(dc)) == 1;
}

bool Win32Platform::showWindow(WindowHandle window, int command)
{
    return ShowWindow(Win32System::hwnd(window), command) != FALSE;
}

bool Win32Platform::setForegroundWindow(WindowHandle window)
{
    return SetForegroundWindow(Win32System::hwnd(window)) != FALSE;
}

WindowHandle Win32Platform::setFocus(WindowHandle window)
{
    return Win32System::handle(SetFocus(Win32System::hwnd(window)));
}

bool Win32Platform::peekMessage(Message &message, WindowHandle window, bool remove)
{
    // The C runtime here has no line buffering (it buffers a line-buffered stream fully),
    // so what the game wrote to standard output is passed on every time the loop looks.
    std::fflush(stdout);
    MSG m;
    if (!PeekMessageA(&m, Win32System::hwnd(window), 0, 0, remove ? PM_REMOVE : PM_NOREMOVE))
        return false;
    lastTaken = m;
    message.window = Win32System::handle(m.hwnd);
    message.message = m.message;
    message.wParam = m.wParam;
    message.lParam = m.lParam;
    return true;
}

bool Win32Platform::translateMessage(const Message &message)
{
    MSG m = systemMessage(message);
    return TranslateMessage(&m) != FALSE;
}

intptr_t Win32Platform::dispatchMessage(const Message &message)
{
    MSG m = systemMessage(message);
    return DispatchMessageA(&m);
}

void Win32Platform::postQuitMessage(int exitStatus)
{
    PostQuitMessage(exitStatus);
}

intptr_t Win32Platform::defWindowProc(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    return DefWindowProcA(Win32System::hwnd(window), message, wParam, lParam);
}
