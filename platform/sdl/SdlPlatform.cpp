#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>
#include "platform/Win.h"
#include "platform/sdl/GlyphSource.h"

namespace {

struct WindowObject;

struct DeviceContextObject {
    WindowObject *window = nullptr;
    int pixelFormat = 0;
    GlyphSource *font = nullptr;
    bool handedOut = false;
};

struct WindowObject {
    SDL_Window *sdl = nullptr;
    WindowProc proc = nullptr;
    int x = 0, y = 0;
    DeviceContextObject dc;
};

struct ContextObject {
    SDL_GLContext sdl = nullptr;
    WindowObject *window = nullptr;
};

WindowObject *windowOf(WindowHandle handle) { return reinterpret_cast<WindowObject *>(handle); }
WindowHandle handleOf(WindowObject *window) { return reinterpret_cast<WindowHandle>(window); }
DeviceContextObject *dcOf(DeviceContext handle) { return reinterpret_cast<DeviceContextObject *>(handle); }
ContextObject *contextOf(GlContext handle) { return reinterpret_cast<ContextObject *>(handle); }

WindowObject *windowWithId(Uint32 id)
{
    SDL_Window *sdl = SDL_GetWindowFromID(id);
    return sdl ? static_cast<WindowObject *>(SDL_GetWindowData(sdl, "battle")) : nullptr;
}

// The virtual-key code of an SDL key as Win32 gives it, or 0 for a key the game has no
// code for. The keypad is told by its keys' positions: with NumLock off (or Shift held
// with it on) its keys are the navigation keys, with NumLock on its digits.
unsigned virtualKey(const SDL_Keysym &key)
{
    bool digits = (key.mod & KMOD_NUM) && !(key.mod & KMOD_SHIFT);
    switch (key.scancode) {
    case SDL_SCANCODE_KP_0: return digits ? win::VK_NUMPAD0 + 0 : win::VK_INSERT;
    case SDL_SCANCODE_KP_1: return digits ? win::VK_NUMPAD0 + 1 : win::VK_END;
    case SDL_SCANCODE_KP_2: return digits ? win::VK_NUMPAD0 + 2 : win::VK_DOWN;
    case SDL_SCANCODE_KP_3: return digits ? win::VK_NUMPAD0 + 3 : win::VK_NEXT;
    case SDL_SCANCODE_KP_4: return digits ? win::VK_NUMPAD0 + 4 : win::VK_LEFT;
    case SDL_SCANCODE_KP_5: return digits ? win::VK_NUMPAD0 + 5 : win::VK_CLEAR;
    case SDL_SCANCODE_KP_6: return digits ? win::VK_NUMPAD0 + 6 : win::VK_RIGHT;
    case SDL_SCANCODE_KP_7: return digits ? win::VK_NUMPAD0 + 7 : win::VK_HOME;
    case SDL_SCANCODE_KP_8: return digits ? win::VK_NUMPAD0 + 8 : win::VK_UP;
    case SDL_SCANCODE_KP_9: return digits ? win::VK_NUMPAD0 + 9 : win::VK_PRIOR;
    case SDL_SCANCODE_KP_PERIOD: return digits ? win::VK_DECIMAL : win::VK_DELETE;
    case SDL_SCANCODE_KP_ENTER: return win::VK_RETURN;
    case SDL_SCANCODE_KP_DIVIDE: return win::VK_DIVIDE;
    case SDL_SCANCODE_KP_MULTIPLY: return win::VK_MULTIPLY;
    case SDL_SCANCODE_KP_MINUS: return win::VK_SUBTRACT;
    case SDL_SCANCODE_KP_PLUS: return win::VK_ADD;
    case SDL_SCANCODE_NUMLOCKCLEAR: return win::VK_NUMLOCK;
    default: break;
    }
    switch (key.sym) {
    case SDLK_LEFT: return win::VK_LEFT;
    case SDLK_UP: return win::VK_UP;
    case SDLK_RIGHT: return win::VK_RIGHT;
    case SDLK_DOWN: return win::VK_DOWN;
    case SDLK_HOME: return win::VK_HOME;
    case SDLK_END: return win::VK_END;
    case SDLK_PAGEUP: return win::VK_PRIOR;
    case SDLK_PAGEDOWN: return win::VK_NEXT;
    case SDLK_INSERT: return win::VK_INSERT;
    case SDLK_DELETE: return win::VK_DELETE;
    case SDLK_RETURN: return win::VK_RETURN;
    case SDLK_SPACE: return win::VK_SPACE;
    case SDLK_ESCAPE: return win::VK_ESCAPE;
    case SDLK_BACKSPACE: return win::VK_BACK;
    case SDLK_TAB: return win::VK_TAB;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return win::VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return win::VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return win::VK_MENU;
    default: break;
    }
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12)
        return win::VK_F1 + static_cast<unsigned>(key.sym - SDLK_F1);
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return 'A' + static_cast<unsigned>(key.sym - SDLK_a);
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9)
        return '0' + static_cast<unsigned>(key.sym - SDLK_0);
    return 0;
}

// Win32's extended keys: the arrow and navigation block beside the keypad, keypad Enter
// and Divide, the right-hand Ctrl and Alt. Their lParam has bit 24 set.
bool isExtended(SDL_Scancode scancode)
{
    switch (scancode) {
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_END:
    case SDL_SCANCODE_PAGEUP:
    case SDL_SCANCODE_PAGEDOWN:
    case SDL_SCANCODE_INSERT:
    case SDL_SCANCODE_DELETE:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_KP_DIVIDE:
    case SDL_SCANCODE_RCTRL:
    case SDL_SCANCODE_RALT:
    case SDL_SCANCODE_NUMLOCKCLEAR:
        return true;
    default:
        return false;
    }
}

// The character a key-down produces once translated, or 0.
unsigned characterOf(unsigned vk)
{
    bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
    if (vk >= 'A' && vk <= 'Z')
        return shift ? vk : vk - 'A' + 'a';
    if (vk >= win::VK_NUMPAD0 && vk <= win::VK_NUMPAD0 + 9)
        return '0' + (vk - win::VK_NUMPAD0);
    switch (vk) {
    case win::VK_MULTIPLY: return '*';
    case win::VK_ADD: return '+';
    case win::VK_SUBTRACT: return '-';
    case win::VK_DECIMAL: return '.';
    case win::VK_DIVIDE: return '/';
    default: break;
    }
    if ((vk >= '0' && vk <= '9') || vk == win::VK_SPACE || vk == win::VK_RETURN || vk == win::VK_BACK ||
        vk == win::VK_TAB || vk == win::VK_ESCAPE)
        return vk;
    return 0;
}

// The window's class for the desktop's tools: on X the WM_CLASS hint, whose class part is
// the registered window class and whose instance part the program's name, as X programs
// name themselves. SDL 2 can only give both parts one name, so the hint is set here before
// the window is first mapped, when window managers read it.
void setWindowClass(SDL_Window *window, const char *className)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    XClassHint hint;
    std::string instance = program_invocation_short_name;
    std::string windowClass = className;
    hint.res_name = instance.data();
    hint.res_class = windowClass.data();
    XSetClassHint(info.info.x11.display, info.info.x11.window, &hint);
#else
    (void)window;
    (void)className;
#endif
}

intptr_t sizeParam(int width, int height)
{
    return static_cast<intptr_t>((static_cast<uint32_t>(height & 0xffff) << 16) | static_cast<uint32_t>(width & 0xffff));
}

} // namespace

SdlPlatform &SdlPlatform::instance()
{
    static SdlPlatform *platform = new SdlPlatform;
    return *platform;
}

Platform &builtInPlatform()
{
    return SdlPlatform::instance();
}

SdlPlatform::SdlPlatform()
    : pacer([] {
                  using namespace std::chrono;
                  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count(); },
            [](int64_t us) { std::this_thread::sleep_for(std::chrono::microseconds(us)); })
{
}

bool SdlPlatform::startVideo()
{
    if (videoStarted)
        return true;
    // Ctrl+C in the terminal should end the game as any program; the close request is
    // the window's own event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // A Win32 window leaves the screen saver alone (its procedure hands the saver's system
    // command to the default one, which starts it), fullscreen or not; SDL would hold the
    // saver off for as long as the game runs.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Only a windowing system will do: the game needs a desktop window, never a console
    // framebuffer or an invisible stand-in.
    for (const char *driver : {"x11", "wayland"}) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            videoStarted = true;
            break;
        }
    }
    if (!videoStarted)
        return false;
    SDL_StopTextInput();
    return true;
}

ModuleHandle SdlPlatform::getModuleHandle()
{
    static char module;
    return reinterpret_cast<ModuleHandle>(&module);
}

bool SdlPlatform::registerClass(const WindowClass &windowClass)
{
    if (!windowClass.className || !windowClass.proc || classes.count(windowClass.className))
        return false;
    classes[windowClass.className] = windowClass;
    return true;
}

bool SdlPlatform::unregisterClass(const char *className, ModuleHandle)
{
    return className && classes.erase(className) == 1;
}

long SdlPlatform::changeDisplaySettings(const DisplayMode *mode, uint32_t flags)
{
    if (!mode) {
        fullscreenModeSet = false;
        return win::DISP_CHANGE_SUCCESSFUL;
    }
    if (!(flags & win::CDS_FULLSCREEN) || !startVideo())
        return win::DISP_CHANGE_FAILED;
    // The mode is taken when the fullscreen window is made; here we only check that the
    // display offers it.
    for (int i = 0, n = SDL_GetNumDisplayModes(0); i < n; ++i) {
        SDL_DisplayMode offered;
        if (SDL_GetDisplayMode(0, i, &offered) != 0)
            continue;
        uint32_t bits = SDL_BITSPERPIXEL(offered.format);
        bool bitsMatch = !(mode->fields & win::DM_BITSPERPEL) || bits == mode->bitsPerPel ||
                         (mode->bitsPerPel == 32 && bits == 24);
        if (static_cast<uint32_t>(offered.w) == mode->pelsWidth &&
            static_cast<uint32_t>(offered.h) == mode->pelsHeight && bitsMatch) {
            fullscreenMode = *mode;
            fullscreenModeSet = true;
            return win::DISP_CHANGE_SUCCESSFUL;
        }
    }
    return win::DISP_CHANGE_FAILED;
}

int SdlPlatform::messageBox(WindowHandle owner, const char *text, const char *caption, unsigned type)
{
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    unsigned icon = type & 0xf0;
    if (icon == win::MB_ICONSTOP)
        flags = SDL_MESSAGEBOX_ERROR;
    else if (icon == win::MB_ICONEXCLAMATION)
        flags = SDL_MESSAGEBOX_WARNING;
    flags |= SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;

    // Return picks the default button (OK, or Yes on a question); Escape picks No.
    const SDL_MessageBoxButtonData ok[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, win::IDOK, "OK"}};
    const SDL_MessageBoxButtonData yesNo[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, win::IDYES, "Yes"},
                                              {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, win::IDNO, "No"}};
    bool question = (type & 0x0f) == win::MB_YESNO;
    SDL_MessageBoxData box{};
    box.flags = flags;
    box.window = owner ? windowOf(owner)->sdl : nullptr;
    box.title = caption ? caption : "";
    box.message = text ? text : "";
    box.numbuttons = question ? 2 : 1;
    box.buttons = question ? yesNo : ok;
    int answer = 0;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        // No display to show it on: the message must not be lost.
        std::fprintf(stderr, "%s: %s\n", box.title, box.message);
        return 0;
    }
    return answer;
}

int SdlPlatform::showCursor(bool show)
{
    cursorCount += show ? 1 : -1;
    if (videoStarted)
        SDL_ShowCursor(cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return cursorCount;
}

bool SdlPlatform::adjustWindowRectEx(Rect &, uint32_t, bool, uint32_t)
{
    // The window manager draws the frame outside the client area, and showWindow places the
    // frame's corner where the window was asked to be: the rectangle is the client area as is.
    return true;
}

WindowHandle SdlPlatform::createWindowEx(uint32_t, const char *className, const char *title, uint32_t style,
                                         int x, int y, int width, int height, WindowHandle, void *,
                                         ModuleHandle, void *)
{
    auto found = className ? classes.find(className) : classes.end();
    if (found == classes.end() || width <= 0 || height <= 0 || !startVideo())
        return nullptr;

    // The visual is fixed when an X window is made, so the one pixel format this backend
    // offers (RGBA, 8 bits a channel, 16-bit depth, double buffered) is asked for here.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (style & win::WS_POPUP) {
        flags |= SDL_WINDOW_BORDERLESS;
        if (fullscreenModeSet)
            flags |= SDL_WINDOW_FULLSCREEN;
    } else if ((style & win::WS_OVERLAPPEDWINDOW) == win::WS_OVERLAPPEDWINDOW) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    SDL_Window *sdl = SDL_CreateWindow(title ? title : "", x, y, width, height, flags);
    if (!sdl)
        return nullptr;
    setWindowClass(sdl, className);
    if ((flags & SDL_WINDOW_FULLSCREEN) && fullscreenModeSet) {
        SDL_DisplayMode wanted{};
        wanted.w = static_cast<int>(fullscreenMode.pelsWidth);
        wanted.h = static_cast<int>(fullscreenMode.pelsHeight);
        SDL_DisplayMode closest;
        if (SDL_GetClosestDisplayMode(0, &wanted, &closest))
            SDL_SetWindowDisplayMode(sdl, &closest);
    }
    auto *window = new WindowObject;
    window->sdl = sdl;
    window->proc = found->second.proc;
    window->x = x;
    window->y = y;
    window->dc.window = window;
    SDL_SetWindowData(sdl, "battle", window);
    return handleOf(window);
}

bool SdlPlatform::destroyWindow(WindowHandle handle)
{
    WindowObject *window = windowOf(handle);
    if (!window || !window->sdl)
        return false;
    if (currentDc == reinterpret_cast<DeviceContext>(&window->dc))
        currentDc = nullptr;
    SDL_DestroyWindow(window->sdl);
    window->sdl = nullptr;
    std::erase_if(queue, [handle](const Message &m) { return m.window == handle; });
    delete window;
    return true;
}

DeviceContext SdlPlatform::getDC(WindowHandle handle)
{
    WindowObject *window = windowOf(handle);
    if (!window)
        return nullptr;
    window->dc.handedOut = true;
    return reinterpret_cast<DeviceContext>(&window->dc);
}

bool SdlPlatform::releaseDC(WindowHandle handle, DeviceContext dc)
{
    WindowObject *window = windowOf(handle);
    if (!window || dcOf(dc) != &window->dc || !window->dc.handedOut)
        return false;
    window->dc.handedOut = false;
    return true;
}

int SdlPlatform::choosePixelFormat(DeviceContext dc, const PixelFormatDescriptor &pfd)
{
    const uint32_t needed = win::PFD_DRAW_TO_WINDOW | win::PFD_SUPPORT_OPENGL;
    if (!dc || (pfd.flags & needed) != needed || pfd.pixelType != win::PFD_TYPE_RGBA || pfd.depthBits > 24)
        return 0;
    return 1;
}

bool SdlPlatform::setPixelFormat(DeviceContext dc, int format, const PixelFormatDescriptor &)
{
    DeviceContextObject *object = dcOf(dc);
    if (!object || format != 1 || object->pixelFormat != 0)
        return false;
    object->pixelFormat = format;
    return true;
}

GlContext SdlPlatform::createContext(DeviceContext dc)
{
    DeviceContextObject *object = dcOf(dc);
    if (!object || object->pixelFormat == 0)
        return nullptr;
    SDL_Window *previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previous = SDL_GL_GetCurrentContext();
    SDL_GLContext sdl = SDL_GL_CreateContext(object->window->sdl);
    if (!sdl)
        return nullptr;
    // Making a context does not make it current here: that is makeCurrent's job.
    SDL_GL_MakeCurrent(previousWindow, previous);
    auto *context = new ContextObject;
    context->sdl = sdl;
    context->window = object->window;
    return reinterpret_cast<GlContext>(context);
}

bool SdlPlatform::makeCurrent(DeviceContext dc, GlContext handle)
{
    if (!handle) {
        SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
        currentDc = nullptr;
        return true;
    }
    DeviceContextObject *object = dcOf(dc);
    ContextObject *context = contextOf(handle);
    if (!object || !object->window->sdl || SDL_GL_MakeCurrent(object->window->sdl, context->sdl) != 0)
        return false;
    currentDc = dc;
    // Wait for the display's refresh: the banner counts frames.
    requestVsync(object->window->sdl, 1);
    return true;
}

// Where the driver cannot wait for the refresh (software GL, a virtual machine, a remote
// desktop), the pacer holds the swaps to the display mode's rate instead.
void SdlPlatform::requestVsync(SDL_Window *window, int interval)
{
    if (interval == 0) {
        SDL_GL_SetSwapInterval(0);
        pacer.setEnabled(false);
        return;
    }
    bool granted = SDL_GL_SetSwapInterval(-interval) == 0 || SDL_GL_SetSwapInterval(interval) == 0;
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window);
    pacer.setRefreshRate(display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0);
    pacer.setEnabled(true);
    pacer.setVsyncGranted(granted);
}

bool SdlPlatform::deleteContext(GlContext handle)
{
    ContextObject *context = contextOf(handle);
    if (!context)
        return false;
    if (SDL_GL_GetCurrentContext() == context->sdl) {
        SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
        currentDc = nullptr;
    }
    SDL_GL_DeleteContext(context->sdl);
    delete context;
    return true;
}

DeviceContext SdlPlatform::getCurrentDC()
{
    return currentDc;
}

bool SdlPlatform::showWindow(WindowHandle handle, int)
{
    WindowObject *window = windowOf(handle);
    if (!window || !window->sdl)
        return false;
    bool wasVisible = (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_SHOWN) != 0;
    SDL_ShowWindow(window->sdl);
    // Put the frame's outer corner, not the client area's, where the window was asked to be.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window->sdl, &top, &left, &bottom, &right) == 0 && (top || left))
        SDL_SetWindowPosition(window->sdl, window->x + left, window->y + top);
    if (!wasVisible) {
        // A window's first showing tells its procedure its size at once, before show returns.
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(window->sdl, &width, &height);
        send(handle, win::WM_SIZE, 0, sizeParam(width, height));
    }
    return wasVisible;
}

bool SdlPlatform::setForegroundWindow(WindowHandle handle)
{
    WindowObject *window = windowOf(handle);
    if (!window || !window->sdl)
        return false;
    SDL_RaiseWindow(window->sdl);
    return true;
}

WindowHandle SdlPlatform::setFocus(WindowHandle handle)
{
    WindowObject *window = windowOf(handle);
    if (!window || !window->sdl)
        return nullptr;
    SDL_SetWindowInputFocus(window->sdl);
    return handle;
}

void SdlPlatform::pumpEvents()
{
    if (!videoStarted)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_WINDOWEVENT: {
            WindowObject *window = windowWithId(event.window.windowID);
            if (!window)
                break;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                queue.push_back({handleOf(window), win::WM_CLOSE, 0, 0});
            else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                queue.push_back({handleOf(window), win::WM_SIZE, 0, sizeParam(event.window.data1, event.window.data2)});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            WindowObject *window = windowWithId(event.key.windowID);
            if (window)
                keyMessage(handleOf(window), event.key);
            break;
        }
        default:
            // SDL's own quit event is not the game's: closing arrives as WM_CLOSE above and
            // the window procedure decides.
            break;
        }
    }
}

void SdlPlatform::keyMessage(WindowHandle window, const SDL_KeyboardEvent &key)
{
    unsigned vk = virtualKey(key.keysym);
    bool down = key.type == SDL_KEYDOWN;
    if (vk == win::VK_MENU && down && !key.repeat)
        altAlone = true;
    else if (vk != win::VK_MENU && down)
        altAlone = false;
    if (vk == 0)
        return;
    // As on Win32: with Alt held (and Ctrl not, which makes AltGr), and for F10, the keys
    // are system keys; releasing Alt is one too when no other key came in between.
    bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    bool system = (alt && !ctrl) || (vk == win::VK_F10 && !ctrl);
    if (vk == win::VK_MENU && !down) {
        system = altAlone;
        altAlone = false;
    }
    // lParam as Win32 lays it out: repeat count, scan code, the extended-key bit, Alt held,
    // the key already down (an auto-repeat), and the release bits.
    uint32_t bits = 1u | (static_cast<uint32_t>(key.keysym.scancode & 0xff) << 16);
    if (isExtended(key.keysym.scancode))
        bits |= win::KF_EXTENDED;
    if (alt)
        bits |= win::KF_ALTDOWN;
    if (!down)
        bits |= win::KF_REPEAT | win::KF_UP;
    else if (key.repeat)
        bits |= win::KF_REPEAT;
    unsigned message = down ? (system ? win::WM_SYSKEYDOWN : win::WM_KEYDOWN)
                            : (system ? win::WM_SYSKEYUP : win::WM_KEYUP);
    queue.push_back({window, message, vk, static_cast<intptr_t>(static_cast<int32_t>(bits))});
}

bool SdlPlatform::peekMessage(Message &message, WindowHandle window, bool remove)
{
    pumpEvents();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (it->message == win::WM_QUIT || !window || it->window == window) {
            message = *it;
            if (remove)
                queue.erase(it);
            return true;
        }
    }
    return false;
}

bool SdlPlatform::translateMessage(const Message &message)
{
    if (message.message != win::WM_KEYDOWN && message.message != win::WM_SYSKEYDOWN)
        return false;
    unsigned character = characterOf(static_cast<unsigned>(message.wParam));
    if (character == 0)
        return false;
    unsigned charMessage = message.message == win::WM_SYSKEYDOWN ? win::WM_SYSCHAR : win::WM_CHAR;
    queue.push_front({message.window, charMessage, character, message.lParam});
    return true;
}

intptr_t SdlPlatform::send(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    WindowObject *object = windowOf(window);
    if (!object || !object->proc)
        return 0;
    return object->proc(window, message, wParam, lParam);
}

intptr_t SdlPlatform::dispatchMessage(const Message &message)
{
    if (message.message == win::WM_QUIT)
        return 0;
    return send(message.window, message.message, message.wParam, message.lParam);
}

void SdlPlatform::postQuitMessage(int exitStatus)
{
    queue.push_back({nullptr, win::WM_QUIT, static_cast<uintptr_t>(exitStatus), 0});
}

intptr_t SdlPlatform::defWindowProc(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    // What Win32's default procedure does that a player can see here: Alt+F4 asks the
    // window to close, through the system command the window's close button also gives.
    // Nothing else on this desktop has a system menu to open or a menu bar to enter.
    if (message == win::WM_SYSKEYDOWN && wParam == win::VK_F4 &&
        (static_cast<uint32_t>(lParam) & win::KF_ALTDOWN))
        queue.push_back({window, win::WM_SYSCOMMAND, win::SC_CLOSE, 0});
    else if (message == win::WM_SYSCOMMAND && (wParam & 0xFFF0) == win::SC_CLOSE)
        return send(window, win::WM_CLOSE, 0, 0);
    return 0;
}

bool SdlPlatform::swapBuffers(DeviceContext dc)
{
    DeviceContextObject *object = dcOf(dc);
    if (!object || !object->window->sdl)
        return false;
    SDL_GL_SwapWindow(object->window->sdl);
    pacer.afterSwap();
    return true;
}

bool SdlPlatform::setSwapInterval(int interval)
{
    SDL_Window *window = SDL_GL_GetCurrentWindow();
    if (!window || !SDL_GL_GetCurrentContext() || interval < 0)
        return false;
    requestVsync(window, interval);
    return true;
}

uint32_t SdlPlatform::timeMs()
{
    // Counted from the first reading (static construction, before the game starts) plus
    // one millisecond, so it never reads 0 and a float of seconds keeps millisecond steps
    // for days, however long the machine has been up.
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point origin = Clock::now();
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - origin).count();
    return static_cast<uint32_t>(elapsed) + 1u;
}

FontHandle SdlPlatform::createFont(const FontRequest &request)
{
    return reinterpret_cast<FontHandle>(GlyphSource::create(request));
}

FontHandle SdlPlatform::selectObject(DeviceContext dc, FontHandle font)
{
    DeviceContextObject *object = dcOf(dc);
    if (!object)
        return nullptr;
    GlyphSource *previous = object->font;
    object->font = reinterpret_cast<GlyphSource *>(font);
    return reinterpret_cast<FontHandle>(previous);
}

bool SdlPlatform::useFontBitmaps(DeviceContext dc, unsigned first, unsigned count, unsigned listBase)
{
    DeviceContextObject *object = dcOf(dc);
    if (!object || !object->font)
        return false;
    return object->font->buildLists(first, count, listBase);
}
