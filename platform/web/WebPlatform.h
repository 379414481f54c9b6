#pragma once
#include "platform/queued/QueuedPlatform.h"

struct EmscriptenKeyboardEvent;
struct BakedFont;

// The platform in a web browser: the page's canvas is the one window, WebGL through
// emscripten's EGL and legacy GL emulation its context, the page's key events its
// messages, the browser's dialogs its message boxes, and the glyphs the ones the Linux
// build rasterises, made at build time (BakedFont). The buffer swap yields to the browser
// until its next animation frame, so the game's own message loop runs unchanged. The
// classes, the queue, the key messages and the device context's state are QueuedPlatform's,
// as on SDL; the fixed-function GL the game draws with is emulated on WebGL in gl/.
// One per process, never destroyed.
//
// Defined across this folder, one file per concern: WebPlatform.cpp (the one instance),
// WebKeys.cpp (the page's key events into key messages), WebWindows.cpp (the canvas as
// the window, display modes, the cursor), WebContext.cpp (EGL, the swap, the clock),
// WebMessageBox.cpp and WebFonts.cpp (the baked glyphs as display lists).
class WebPlatform : public QueuedPlatform {
public:
    static WebPlatform &instance();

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

    // The page's events, queued as the window's messages (WebKeys.cpp).
    void keyEvent(bool down, const EmscriptenKeyboardEvent &event);
    void closeRequest();

private:
    // The page's canvas, the one window, as emscripten's calls find it.
    static constexpr const char *canvas = "#canvas";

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

    WindowProc procOf(WindowHandle window) override;
    DeviceContext dcOfWindow(WindowHandle window) override;
    DeviceContextState *stateOf(DeviceContext dc) override;
    bool shiftHeld() override;

    void listen(bool on);
    WindowObject *windowOf(WindowHandle handle) const;
    DeviceContextObject *dcOf(DeviceContext handle) const;

    WindowObject *window = nullptr; // the canvas, while a window exists
    ContextObject *context = nullptr;
    bool contextCurrent = false;
    bool eglReady = false;
    bool shiftDown = false; // as the last key event found it
    int cursorCount = 0;
    int swapInterval = 1;
};
