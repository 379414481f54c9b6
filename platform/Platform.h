#pragma once
#include <cstdint>

// Opaque handles handed out by a backend; the game only stores and passes them back.
using ModuleHandle = struct ModuleTag *;
using WindowHandle = struct WindowTag *;
using DeviceContext = struct DeviceContextTag *;
using GlContext = struct GlContextTag *;
using FontHandle = struct FontTag *;

using WindowProc = intptr_t (*)(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam);

struct WindowClass {
    unsigned style = 0;
    WindowProc proc = nullptr;
    int classExtra = 0, windowExtra = 0;
    ModuleHandle instance = nullptr;
    int icon = 0, cursor = 0; // stock resource ids (win::IDI_WINLOGO, win::IDC_ARROW)
    const char *menuName = nullptr;
    const char *className = nullptr;
};

struct Rect {
    long left = 0, top = 0, right = 0, bottom = 0;
};

struct DisplayMode {
    uint32_t size = 156; // the size field of the Win32 record, kept for the contract
    uint32_t fields = 0;
    uint32_t bitsPerPel = 0, pelsWidth = 0, pelsHeight = 0;
};

struct PixelFormatDescriptor {
    uint16_t size = 0, version = 0;
    uint32_t flags = 0;
    uint8_t pixelType = 0, colorBits = 0;
    uint8_t redBits = 0, redShift = 0, greenBits = 0, greenShift = 0, blueBits = 0, blueShift = 0;
    uint8_t alphaBits = 0, alphaShift = 0;
    uint8_t accumBits = 0, accumRedBits = 0, accumGreenBits = 0, accumBlueBits = 0, accumAlphaBits = 0;
    uint8_t depthBits = 0, stencilBits = 0, auxBuffers = 0, layerType = 0, reserved = 0;
    uint32_t layerMask = 0, visibleMask = 0, damageMask = 0;
};

struct Message {
    WindowHandle window = nullptr;
    unsigned message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

struct FontRequest {
    int height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
    bool italic = false, underline = false, strikeOut = false;
    unsigned charSet = 0, outPrecision = 0, clipPrecision = 0, quality = 0, pitchAndFamily = 0;
    const char *faceName = nullptr;
};

// The windowing, GL-context, font and clock services the game was designed against, one
// operation per Win32 call, with its numbers (platform/Win.h). The game
// reaches it through platform(); tests install a recording fake with setPlatform().
class Platform {
public:
    virtual ModuleHandle getModuleHandle() = 0;
    virtual bool registerClass(const WindowClass &windowClass) = 0;
    virtual bool unregisterClass(const char *className, ModuleHandle instance) = 0;
    // mode null restores the desktop's mode; the result is win::DISP_CHANGE_*.
    virtual long changeDisplaySettings(const DisplayMode *mode, uint32_t flags) = 0;
    // Modal; returns win::IDOK, win::IDYES or win::IDNO, or 0 when no box could be shown.
    virtual int messageBox(WindowHandle owner, const char *text, const char *caption, unsigned type) = 0;
    virtual int showCursor(bool show) = 0;
    virtual bool adjustWindowRectEx(Rect &rect, uint32_t style, bool menu, uint32_t exStyle) = 0;
    virtual WindowHandle createWindowEx(uint32_t exStyle, const char *className, const char *title,
                                        uint32_t style, int x, int y, int width, int height,
                                        WindowHandle parent, void *menu, ModuleHandle instance,
                                        void *param) = 0;
    virtual bool destroyWindow(WindowHandle window) = 0;
    virtual DeviceContext getDC(WindowHandle window) = 0;
    virtual bool releaseDC(WindowHandle window, DeviceContext dc) = 0;
    virtual int choosePixelFormat(DeviceContext dc, const PixelFormatDescriptor &pfd) = 0;
    virtual bool setPixelFormat(DeviceContext dc, int format, const PixelFormatDescriptor &pfd) = 0;
    virtual GlContext createContext(DeviceContext dc) = 0;
    virtual bool makeCurrent(DeviceContext dc, GlContext context) = 0;
    virtual bool deleteContext(GlContext context) = 0;
    virtual DeviceContext getCurrentDC() = 0;
    virtual bool showWindow(WindowHandle window, int command) = 0;
    virtual bool setForegroundWindow(WindowHandle window) = 0;
    virtual WindowHandle setFocus(WindowHandle window) = 0;
    // Takes the next message for `window` (or any window when null); a quit request is always
    // delivered. Never blocks.
    virtual bool peekMessage(Message &message, WindowHandle window, bool remove) = 0;
    virtual bool translateMessage(const Message &message) = 0;
    virtual intptr_t dispatchMessage(const Message &message) = 0;
    virtual void postQuitMessage(int exitStatus) = 0;
    virtual intptr_t defWindowProc(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam) = 0;
    virtual bool swapBuffers(DeviceContext dc) = 0;
    // For the current context (wglSwapIntervalEXT): 1, as every context starts, holds each
    // swap to the display's refresh (paced by the backend where the driver cannot wait);
    // 0 swaps at once, for benchmarks that measure the frame itself.
    virtual bool setSwapInterval(int interval) = 0;
    // Milliseconds on the game's clock; never 0 while the game runs.
    virtual uint32_t timeMs() = 0;
    virtual FontHandle createFont(const FontRequest &request) = 0;
    virtual FontHandle selectObject(DeviceContext dc, FontHandle font) = 0;
    // Turns glyphs first..first+count-1 of the DC's selected font into consecutive GL
    // display lists starting at listBase (the current GL context must be the DC's).
    virtual bool useFontBitmaps(DeviceContext dc, unsigned first, unsigned count, unsigned listBase) = 0;

protected:
    ~Platform() = default;
};

// The process's platform: the built-in backend unless a test installed another.
Platform &platform();
void setPlatform(Platform *replacement);
