#pragma once
#include "platform/Platform.h"

// Every operation passed on to another platform (the one in place when it is made, the
// real backend in a test process), so a test double derives from it and overrides only
// what it changes. ScopedPlatform installs any platform as the process's for one scope.
class ForwardingPlatform : public Platform {
public:
    ForwardingPlatform();
    explicit ForwardingPlatform(Platform &target);

    ModuleHandle getModuleHandle() override;
    bool registerClass(const WindowClass &windowClass) override;
    bool unregisterClass(const char *className, ModuleHandle instance) override;
    long changeDisplaySettings(const DisplayMode *mode, uint32_t flags) override;
    int messageBox(WindowHandle owner, const char *text, const char *caption, unsigned type) override;
    int showCursor(bool show) override;
    bool adjustWindowRectEx(Rect &rect, uint32_t style, bool menu, uint32_t exStyle) override;
    WindowHandle createWindowEx(uint32_t exStyle, const char *className, const char *title, uint32_t style, int x,
                                int y, int width, int height, WindowHandle parent, void *menu,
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

protected:
    ~ForwardingPlatform() = default;

private:
    Platform &target;
};

// Installs a platform as the process's for the length of a scope, then puts the one that
// was in place back.
class ScopedPlatform {
public:
    explicit ScopedPlatform(Platform &replacement);
    ~ScopedPlatform();
    ScopedPlatform(const ScopedPlatform &) = delete;
    ScopedPlatform &operator=(const ScopedPlatform &) = delete;

private:
    Platform *previous;
};
