#pragma once
#include "platform/queued/DeviceContextState.h"
#include "platform/queued/KeyMessages.h"
#include "platform/queued/MessageQueue.h"
#include "platform/Platform.h"
#include "platform/queued/WindowClasses.h"

struct EmscriptenKeyboardEvent;
struct BakedFont;

// The platform in a web browser: the page's canvas is the one window, WebGL through
// emscripten's EGL and legacy GL emulation its context, the page's key events its
// messages, the browser's dialogs its message boxes, and the glyphs the ones the Linux
// build rasterises, made at build time (BakedFont). The buffer swap yields to the browser
// until its next animation frame, so the game's own message loop runs unchanged. The
// queue, the key messages, the classes and the device context's state are the platform
// layer's own (MessageQueue, KeyMessages, WindowClasses, DeviceContextState), as on SDL.
// One per process, never destroyed.
class WebPlatform : public Platform {
public:
    static WebPlatform &instance();

    ModuleHandle getModuleHandle() override;
    bool registerClass(const WindowClass &windowClass) override;
    bool unregisterClass(const char *className, ModuleHandle instance) override;
    long changeDisplaySettings(const DisplayMode *mode, uint32_t flags) override;
    int messageBox(WindowHandle owner, const char *text, const char *caption, unsigned type) override;
    int showCursor(bool show) override;
    bool adjustWindowRectEx(Rect &rect, uint32_t style, bool menu, uint32_t exStyle) override;
    WindowHandle createWindowEx(uint32_t exStyle, const char *className, const char *title, uint32_t style,
                                int x, int y, int width, int height, WindowHandle parent, void *menu,
                                ModuleHandle instance, void *param) override;
    bool destroyWindow(WindowHandle window) override;
    DeviceContext getDC(WindowHandle window) override;
    bool releaseDC(WindowHandle window, DeviceContext dc) override;
    int choosePixelFormat(DeviceContext dc, const PixelFormatDescriptor &pfd) override;
    bool setPixelFormat(DeviceContext dc, int format, const PixelFormatDescriptor &pfd) override;
    GlContext createContext(DeviceContext dc) override;
    bool makeCurrent(DeviceContext dc, GlContext context) override;
    bool deleteContext(GlContext context) override;
    DeviceContext getCurrentDC() override;
    bool showWindow(WindowHandle window, int command) override;
    bool setForegroundWindow(WindowHandle window) override;
    WindowHandle setFocus(WindowHandle window) override;
    bool peekMessage(Message &message, WindowHandle window, bool remove) override;
    bool translateMessage(const Message &message) override;
    intptr_t dispatchMessage(const Message &message) override;
    void postQuitMessage(int exitStatus) override;
    intptr_t defWindowProc(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam) override;
    bool swapBuffers(DeviceContext dc) override;
    bool setSwapInterval(int interval) override;
    uint32_t timeMs() override;
    FontHandle createFont(const FontRequest &request) override;
    FontHandle selectObject(DeviceContext dc, FontHandle font) override;
    bool useFontBitmaps(DeviceContext dc, unsigned first, unsigned count, unsigned listBase) override;

    // The page's events, queued as the window's messages (WebKeys.cpp).
    void keyEvent(bool down, const EmscriptenKeyboardEvent &event);
    void closeRequest();

private:
    struct DeviceContextObject {
        DeviceContextState state;
        const BakedFont *font = nullptr;
    };
    struct WindowObject {
        WindowProc proc = nullptr;
        int width = 0, height = 0;
        bool shown = false;
        DeviceContextObject dc;
    };
    struct ContextObject {
        WindowObject *window = nullptr;
        bool made = false;
    };

    WebPlatform();

    void listen(bool on);
    WindowObject *windowOf(WindowHandle handle) const;
    DeviceContextObject *dcOf(DeviceContext handle) const;

    WindowClasses classes;
    WindowObject *window = nullptr; // the canvas, while a window exists
    ContextObject *context = nullptr;
    bool contextCurrent = false;
    bool eglReady = false;
    MessageQueue queue;
    KeyMessages keyMessages;
    bool shiftHeld = false; // as the last key event found it
    int cursorCount = 0;
    int swapInterval = 1;
};
