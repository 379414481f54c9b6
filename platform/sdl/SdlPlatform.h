#pragma once
#include <string>
#include <vector>
#include "platform/pacing/SwapPacer.h"
#include "platform/sdl/HeapTrimmer.h"
#include "platform/sdl/LibraryPreload.h"
#include "platform/queued/QueuedPlatform.h"
#include "platform/sdl/ScaledFramebuffer.h"

class GlyphSource;
struct SDL_Window;
struct SDL_KeyboardEvent;
struct SDL_SysWMmsg;
struct _XDisplay; // NOLINT(bugprone-reserved-identifier): Xlib's own tag of Display

// The platform on Linux: windows, GL contexts and events from SDL2, message boxes drawn
// with Xlib (X11MessageBox; SDL's where there is no X display), glyphs from fontconfig and
// FreeType (GlyphSource). SDL's events become the window messages and virtual keys the
// game's window procedure expects. On a desktop at 200 % and more a window is shown at the
// desktop's whole factor (DesktopScale) while the game draws its own size
// (ScaledFramebuffer). One per process, never destroyed.
//
// Defined across this folder, one file per concern: SdlPlatform.cpp (the one instance and
// SDL's video start), SdlKeys.cpp (keys to virtual keys and key strokes, Shift's state),
// SdlWindows.cpp (windows, SDL's events into the message queue, display modes),
// SdlContext.cpp (GL contexts, swaps and their pacing, the clock),
// SdlMessageBox.cpp (which box shows a message) and SdlFonts.cpp; the X11 pieces
// (message boxes, the X error trap, the server probe, the desktop's scale) in x11/. The
// classes, the queue, the key messages and the device contexts' state are QueuedPlatform's,
// shared with the web backend.
class SdlPlatform : public QueuedPlatform {
public:
    static SdlPlatform &instance();
    // Says on standard error, as "battle: <reason>", why a start-up call failed: the
    // system's own words, beside the game's message box.
    static void sayWhy(const std::string &reason);
    // How long an X server that turns the connection away is asked again, and how long
    // one that takes it is waited for to answer, before the game gives up on it.
    static constexpr int xRetryMs = 2000;
    static constexpr int xAnswerMs = 5000;

    long changeDisplaySettings(const DisplayMode *mode, uint32_t flags) override;
    int messageBox(WindowHandle owner, const char *text, const char *caption, unsigned type) override;
    int showCursor(bool show) override;
    bool adjustWindowRectEx(Rect &rect, uint32_t style, bool menu, uint32_t exStyle) override;
    WindowHandle createWindowEx(uint32_t exStyle, const char *className, const char *title, uint32_t style,
                                int x, int y, int width, int height, WindowHandle parent, void *menu,
                                ModuleHandle instance, void *param) override;
    bool destroyWindow(WindowHandle window) override;
    GlContext createContext(DeviceContext dc) override;
    bool makeCurrent(DeviceContext dc, GlContext context) override;
    bool deleteContext(GlContext context) override;
    DeviceContext getCurrentDC() override;
    bool showWindow(WindowHandle window, int command) override;
    bool setForegroundWindow(WindowHandle window) override;
    WindowHandle setFocus(WindowHandle window) override;
    bool swapBuffers(DeviceContext dc) override;
    bool setSwapInterval(int interval) override;
    uint32_t timeMs() override;
    FontHandle createFont(const FontRequest &request) override;
    FontHandle selectObject(DeviceContext dc, FontHandle font) override;
    bool useFontBitmaps(DeviceContext dc, unsigned first, unsigned count, unsigned listBase) override;

private:
    // What the handles this backend gives out stand for: a window with its one device
    // context, and a GL context made for a window.
    struct WindowObject;

    struct DeviceContextObject {
        WindowObject *window = nullptr;
        DeviceContextState state;
        GlyphSource *font = nullptr;
    };

    // scale: the desktop's whole factor the window is shown at (DesktopScale), 1 for most;
    // its position and size on the screen are the game's times it. xWindow: its X window
    // (0 off X). gone: another program destroyed it, and nothing is drawn into it or asked
    // of it any more. takeFocus: the keyboard's focus fell to no one while it had it, and
    // it takes the focus back once it is on the screen; focusLeft: the focus left it, for
    // focusWentTo, and a new window manager finding it still there, on no one's window,
    // gives it back. shown: it has been shown once; iconic: its window manager says it is
    // minimised (WM_STATE); obscured: other windows cover all of it.
    struct WindowObject {
        SDL_Window *sdl = nullptr;
        WindowProc proc = nullptr;
        int x = 0, y = 0;
        int scale = 1;
        unsigned long xWindow = 0;
        bool gone = false;
        bool takeFocus = false;
        bool focusLeft = false;
        unsigned long focusWentTo = 0;
        bool shown = false, iconic = false, obscured = false;
        DeviceContextObject dc;
    };

    // framebuffer: what the context draws into while current on a scaled window.
    struct ContextObject {
        void *sdl = nullptr; // the SDL_GLContext
        WindowObject *window = nullptr;
        ScaledFramebuffer framebuffer;
    };

    static WindowObject *windowOf(WindowHandle handle) { return reinterpret_cast<WindowObject *>(handle); }
    static WindowHandle handleOf(WindowObject *window) { return reinterpret_cast<WindowHandle>(window); }
    static DeviceContextObject *dcOf(DeviceContext handle) { return reinterpret_cast<DeviceContextObject *>(handle); }
    static ContextObject *contextOf(GlContext handle) { return reinterpret_cast<ContextObject *>(handle); }
    static WindowObject *windowWithId(uint32_t id);
    // The client area as the game sees it: the window's divided by its scale.
    static void gameSize(WindowObject *window, int &width, int &height);

    SdlPlatform();

    WindowProc procOf(WindowHandle window) override;
    DeviceContext dcOfWindow(WindowHandle window) override;
    DeviceContextState *stateOf(DeviceContext dc) override;
    bool shiftHeld() override;
    void pumpEvents() override;

    bool startVideo();
    // An X error outside window and context creation: a window destroyed by another program
    // is closed as its close button closes it; any other error ends the game with status 1.
    void onStrayXError(const std::string &description);
    // The window's X window is no more: the GL context leaves it, and the game is told to
    // close it, once.
    void onWindowDestroyed(WindowObject *window);
    // What SDL passes on of X's own events: the window's destruction, where the keyboard's
    // focus went, a click.
    void onSystemEvent(const SDL_SysWMmsg &message);
    // A window manager has come and named its window on the root: the window the focus
    // left for no one takes it back.
    void onManagerArrived(_XDisplay *display);
    static WindowObject *windowOfX(const std::vector<WindowObject *> &among, unsigned long xWindow);
    void keyMessage(WindowHandle window, const SDL_KeyboardEvent &key);
    void requestVsync(SDL_Window *window, int interval);
    // Whether no one can see the window: minimised, unmapped or covered all over.
    static bool unseen(WindowObject *window);
    // After a swap on a window no one can see: waits, drawing nothing, until it can be
    // seen again or a message comes (a restore, a close, a key); the clock goes on.
    void restWhileUnseen(WindowObject *window);
    // Binds what the current context draws into on the window: the window's own
    // framebuffer, or on a scaled window an offscreen one of the game's size.
    void fitFramebuffer(WindowObject *window);

    std::vector<WindowObject *> windows; // the live ones
    WindowObject *keyWindow = nullptr;   // the X window the last key was for, whatever SDL's focus
    bool windowGone = false;             // another program has destroyed one of them
    DeviceContext currentDc = nullptr;
    ContextObject *currentContext = nullptr;
    bool videoStarted = false;
    bool xSilent = false; // the X display took the connection but did not answer: no box can be shown on it
    bool fullscreenModeSet = false;
    DisplayMode fullscreenMode{};
    int cursorCount = 0;
    SwapPacer pacer;
    HeapTrimmer heap;
    // The GL driver's libraries, loaded while SDL starts its video and let go once the first
    // window has them (or has failed).
    LibraryPreload glPreload;
};
