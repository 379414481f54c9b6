#include "platform/win32/Win32Platform.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <mmsystem.h>
#include <GL/gl.h>
#include <cstdio>
#include <string>

namespace {

HWND hwndOf(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle handleOf(HWND window) { return reinterpret_cast<WindowHandle>(window); }
HDC hdcOf(DeviceContext dc) { return reinterpret_cast<HDC>(dc); }
HGLRC hglrcOf(GlContext context) { return reinterpret_cast<HGLRC>(context); }
HINSTANCE hinstanceOf(ModuleHandle module) { return reinterpret_cast<HINSTANCE>(module); }

// The system calls every window of the game's classes here; the class tells whose
// procedure gets the message. Messages before the class is known (none in practice)
// get the default handling.
LRESULT CALLBACK classProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto atom = static_cast<uint16_t>(GetClassLongPtrA(window, GCW_ATOM));
    WindowProc proc = Win32Platform::instance().procForClass(atom);
    if (!proc)
        return DefWindowProcA(window, message, wParam, lParam);
    return proc(handleOf(window), message, wParam, lParam);
}

PIXELFORMATDESCRIPTOR systemDescriptor(const PixelFormatDescriptor &pfd)
{
    PIXELFORMATDESCRIPTOR d{};
    d.nSize = pfd.size;
    d.nVersion = pfd.version;
    d.dwFlags = pfd.flags;
    d.iPixelType = pfd.pixelType;
    d.cColorBits = pfd.colorBits;
    d.cRedBits = pfd.redBits;
    d.cRedShift = pfd.redShift;
    d.cGreenBits = pfd.greenBits;
    d.cGreenShift = pfd.greenShift;
    d.cBlueBits = pfd.blueBits;
    d.cBlueShift = pfd.blueShift;
    d.cAlphaBits = pfd.alphaBits;
    d.cAlphaShift = pfd.alphaShift;
    d.cAccumBits = pfd.accumBits;
    d.cAccumRedBits = pfd.accumRedBits;
    d.cAccumGreenBits = pfd.accumGreenBits;
    d.cAccumBlueBits = pfd.accumBlueBits;
    d.cAccumAlphaBits = pfd.accumAlphaBits;
    d.cDepthBits = pfd.depthBits;
    d.cStencilBits = pfd.stencilBits;
    d.cAuxBuffers = pfd.auxBuffers;
    d.iLayerType = pfd.layerType;
    d.bReserved = pfd.reserved;
    d.dwLayerMask = pfd.layerMask;
    d.dwVisibleMask = pfd.visibleMask;
    d.dwDamageMask = pfd.damageMask;
    return d;
}

// Says on standard error why a start-up call failed, in the system's words for the error
// the call left (GetLastError, cleared before the call), e.g. "battle: cannot create the
// window: Cannot find window class. (error 1407)". The game is a windowed program: this
// goes where standard error is redirected, beside the game's message box.
void sayWhy(const char *failed)
{
    DWORD error = GetLastError();
    std::string reason = error == 0 ? "the system gave no reason" : "the system has no text for it";
    char *text = nullptr;
    if (error != 0 &&
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<char *>(&text), 0, nullptr) != 0 &&
        text) {
        reason = text;
        reason.erase(reason.find_last_not_of(" \r\n") + 1);
    }
    if (text)
        LocalFree(text);
    std::fprintf(stderr, "battle: %s: %s (error %lu)\n", failed, reason.c_str(), static_cast<unsigned long>(error));
    std::fflush(stderr);
}

// The message last taken from the queue, kept whole (time and cursor position) so that
// translating and dispatching it hand the system exactly what it gave.
MSG lastTaken{};

// Asks the current context to wait for `interval` refreshes a swap; false when the driver
// has no such request (wglSwapIntervalEXT missing) or refused it.
bool requestSwapInterval(int interval)
{
    using SwapInterval = BOOL(WINAPI *)(int);
    auto setInterval =
        reinterpret_cast<SwapInterval>(reinterpret_cast<void *>(wglGetProcAddress("wglSwapIntervalEXT")));
    return setInterval && setInterval(interval);
}

// The desktop's refresh rate in Hz, or 0 when the system does not say (it reports 0 or 1
// for "the hardware's default").
int displayRefreshRate()
{
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode) || mode.dmDisplayFrequency <= 1)
        return 0;
    return static_cast<int>(mode.dmDisplayFrequency);
}

int64_t performanceMicroseconds()
{
    static const int64_t frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<int64_t>(f.QuadPart);
    }();
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    int64_t ticks = static_cast<int64_t>(count.QuadPart);
    return ticks / frequency * 1000000 + ticks % frequency * 1000000 / frequency;
}

MSG systemMessage(const Message &message)
{
    if (hwndOf(message.window) == lastTaken.hwnd && message.message == lastTaken.message &&
        message.wParam == lastTaken.wParam && message.lParam == lastTaken.lParam)
        return lastTaken;
    MSG m{};
    m.hwnd = hwndOf(message.window);
    m.message = message.message;
    m.wParam = message.wParam;
    m.lParam = message.lParam;
    return m;
}

} // namespace

// Sleep counts whole milliseconds of the multimedia timer's period (1 ms, set by the first
// reading of timeMs, taken here); rounding down lets the pacer sleep the rest against its
// clock.
Win32Platform::Win32Platform()
    : pacer(performanceMicroseconds, [](int64_t us) { Sleep(static_cast<DWORD>(us >= 1000 ? us / 1000 : 1)); })
{
    timeMs();
}

Win32Platform &Win32Platform::instance()
{
    static Win32Platform *platform = new Win32Platform;
    return *platform;
}

Platform &builtInPlatform()
{
    return Win32Platform::instance();
}

WindowProc Win32Platform::procForClass(uint16_t atom) const
{
    auto found = procs.find(atom);
    return found == procs.end() ? nullptr : found->second;
}

ModuleHandle Win32Platform::getModuleHandle()
{
    return reinterpret_cast<ModuleHandle>(GetModuleHandleA(nullptr));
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
    wc.hInstance = hinstanceOf(windowClass.instance);
    wc.hIcon = windowClass.icon ? LoadIconA(nullptr, MAKEINTRESOURCEA(windowClass.icon)) : nullptr;
    wc.hCursor = windowClass.cursor ? LoadCursorA(nullptr, MAKEINTRESOURCEA(windowClass.cursor)) : nullptr;
    wc.hbrBackground = nullptr;
    wc.lpszMenuName = windowClass.menuName;
    wc.lpszClassName = windowClass.className;
    SetLastError(0);
    ATOM atom = RegisterClassA(&wc);
    if (atom == 0) {
        sayWhy("cannot register the window class");
        return false;
    }
    procs[atom] = windowClass.proc;
    return true;
}

bool Win32Platform::unregisterClass(const char *className, ModuleHandle instance)
{
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    auto atom = static_cast<ATOM>(GetClassInfoExA(hinstanceOf(instance), className, &info));
    if (!UnregisterClassA(className, hinstanceOf(instance)))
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

int Win32Platform::messageBox(WindowHandle owner, const char *text, const char *caption, unsigned type)
{
    int answer = MessageBoxA(hwndOf(owner), text, caption, type);
    if (answer <= 0) {
        // No box could be shown (0 from the system; Wine answers -1): the message must not
        // be lost.
        std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
        std::fflush(stderr);
        return 0;
    }
    return answer;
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
    HWND window = CreateWindowExA(exStyle, className, title, style, x, y, width, height, hwndOf(parent),
                                  static_cast<HMENU>(menu), hinstanceOf(instance), param);
    if (!window)
        sayWhy("cannot create the window");
    return handleOf(window);
}

bool Win32Platform::destroyWindow(WindowHandle window)
{
    return DestroyWindow(hwndOf(window)) != FALSE;
}

DeviceContext Win32Platform::getDC(WindowHandle window)
{
    SetLastError(0);
    HDC dc = GetDC(hwndOf(window));
    if (!dc)
        sayWhy("cannot get the window's device context");
    return reinterpret_cast<DeviceContext>(dc);
}

bool Win32Platform::releaseDC(WindowHandle window, DeviceContext dc)
{
    return ReleaseDC(hwndOf(window), hdcOf(dc)) == 1;
}

int Win32Platform::choosePixelFormat(DeviceContext dc, const PixelFormatDescriptor &pfd)
{
    PIXELFORMATDESCRIPTOR d = systemDescriptor(pfd);
    SetLastError(0);
    int format = ChoosePixelFormat(hdcOf(dc), &d);
    if (format == 0)
        sayWhy("no pixel format matches the game's");
    return format;
}

bool Win32Platform::setPixelFormat(DeviceContext dc, int format, const PixelFormatDescriptor &pfd)
{
    PIXELFORMATDESCRIPTOR d = systemDescriptor(pfd);
    SetLastError(0);
    if (!SetPixelFormat(hdcOf(dc), format, &d)) {
        sayWhy("cannot set the pixel format");
        return false;
    }
    return true;
}

GlContext Win32Platform::createContext(DeviceContext dc)
{
    SetLastError(0);
    HGLRC context = wglCreateContext(hdcOf(dc));
    if (!context)
        sayWhy("cannot create the GL context");
    return reinterpret_cast<GlContext>(context);
}

bool Win32Platform::makeCurrent(DeviceContext dc, GlContext context)
{
    SetLastError(0);
    if (!wglMakeCurrent(hdcOf(dc), hglrcOf(context))) {
        if (context)
            sayWhy("cannot make the GL context current");
        return false;
    }
    // Wait for the display's refresh: the banner counts frames.
    if (context)
        setSwapInterval(1);
    return true;
}

// Where the driver cannot wait for the refresh (wglSwapIntervalEXT missing, refused or
// ignored), the pacer holds the swaps to the display mode's rate instead.
bool Win32Platform::setSwapInterval(int interval)
{
    if (!wglGetCurrentContext() || interval < 0)
        return false;
    if (interval == 0) {
        requestSwapInterval(0);
        pacer.setEnabled(false);
        return true;
    }
    bool granted = requestSwapInterval(interval);
    pacer.setRefreshRate(displayRefreshRate());
    pacer.setEnabled(true);
    pacer.setVsyncGranted(granted);
    return true;
}

bool Win32Platform::deleteContext(GlContext context)
{
    return wglDeleteContext(hglrcOf(context)) != FALSE;
}

DeviceContext Win32Platform::getCurrentDC()
{
    return reinterpret_cast<DeviceContext>(wglGetCurrentDC());
}

bool Win32Platform::showWindow(WindowHandle window, int command)
{
    return ShowWindow(hwndOf(window), command) != FALSE;
}

bool Win32Platform::setForegroundWindow(WindowHandle window)
{
    return SetForegroundWindow(hwndOf(window)) != FALSE;
}

WindowHandle Win32Platform::setFocus(WindowHandle window)
{
    return handleOf(SetFocus(hwndOf(window)));
}

bool Win32Platform::peekMessage(Message &message, WindowHandle window, bool remove)
{
    // The C runtime here has no line buffering (it buffers a line-buffered stream fully),
    // so what the game wrote to standard output is passed on every time the loop looks.
    std::fflush(stdout);
    MSG m;
    if (!PeekMessageA(&m, hwndOf(window), 0, 0, remove ? PM_REMOVE : PM_NOREMOVE))
        return false;
    lastTaken = m;
    message.window = handleOf(m.hwnd);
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
    return DefWindowProcA(hwndOf(window), message, wParam, lParam);
}

bool Win32Platform::swapBuffers(DeviceContext dc)
{
    if (!SwapBuffers(hdcOf(dc)))
        return false;
    pacer.afterSwap();
    return true;
}

uint32_t Win32Platform::timeMs()
{
    // The multimedia timer at 1 ms resolution, counted from the first reading (static
    // construction, before the game starts) plus one millisecond: it never reads 0, and a
    // float of seconds keeps millisecond steps however long the machine has been up.
    static const DWORD origin = [] {
        timeBeginPeriod(1);
        return timeGetTime();
    }();
    return static_cast<uint32_t>(timeGetTime() - origin) + 1u;
}

FontHandle Win32Platform::createFont(const FontRequest &r)
{
    return reinterpret_cast<FontHandle>(CreateFontA(r.height, r.width, r.escapement, r.orientation, r.weight,
                                                    r.italic, r.underline, r.strikeOut, r.charSet, r.outPrecision,
                                                    r.clipPrecision, r.quality, r.pitchAndFamily, r.faceName));
}

FontHandle Win32Platform::selectObject(DeviceContext dc, FontHandle font)
{
    return reinterpret_cast<FontHandle>(SelectObject(hdcOf(dc), reinterpret_cast<HGDIOBJ>(font)));
}

bool Win32Platform::useFontBitmaps(DeviceContext dc, unsigned first, unsigned count, unsigned listBase)
{
    HDC hdc = hdcOf(dc);
    if (!wglUseFontBitmapsA(hdc, first, count, listBase))
        return false;
    // A glyph without pixels (the space) may come back as a bitmap without data, which not
    // every GL driver takes: with Wine on Mesa the space did not advance, so words ran
    // together, and the next text took the colour of the one before. Such glyphs get their
    // list recorded again, as an empty bitmap that advances by the glyph's cell.
    static const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    for (unsigned i = 0; i < count; ++i) {
        GLYPHMETRICS metrics{};
        if (GetGlyphOutlineA(hdc, first + i, GGO_BITMAP, &metrics, 0, nullptr, &identity) != 0)
            continue; // a glyph with pixels, or none at all
        static const GLubyte noPixels[1] = {0};
        glNewList(listBase + i, GL_COMPILE);
        glBitmap(0, 0, 0.0f, 0.0f, static_cast<GLfloat>(metrics.gmCellIncX), static_cast<GLfloat>(metrics.gmCellIncY),
                 noPixels);
        glEndList();
    }
    return true;
}
