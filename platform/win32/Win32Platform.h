#pragma once
#include <map>
#include "platform/Platform.h"
#include "platform/pacing/SwapPacer.h"

// The platform on Windows: every operation is the Win32, GDI, WGL or multimedia-timer call
// of the same name, our handles being the system's own. One per process, never destroyed;
// the game's window procedures are reached through one system procedure (classProc).
//
// Defined across this folder, one file per concern, as the other backends are:
// Win32Platform.cpp (the one instance and the module), Win32Windows.cpp (classes, windows,
// their device contexts, the message queue, the cursor, display modes), Win32Context.cpp
// (pixel formats, GL contexts, swaps and their pacing, the clock), Win32MessageBox.cpp and
// Win32Fonts.cpp; Win32System holds what they share. There is no keys file: the system
// makes the key and character messages itself (TranslateMessage), where the SDL and web
// backends make them from their events.
class Win32Platform : public Platform {
public:
    static Win32Platform &instance();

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

    // The game's procedure for windows of the class with this atom, or null.
    WindowProc procForClass(uint16_t atom) const;

private:
    Win32Platform();

    std::map<uint16_t, WindowProc> procs;
    SwapPacer pacer;
};
