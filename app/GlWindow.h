#pragma once
#include "platform/Platform.h"

// The game window and its GL context: made once by start-up, used by the frame for the
// buffer swap and by the loop for its message filter, released at shutdown. One per
// process, created on first use and never destroyed.
class GlWindow {
public:
    static GlWindow &instance();

    // True with the context current and the window shown; false after the failure has
    // been reported in a message box and everything made so far undone.
    bool create(const char *title, int width, int height, int bits, bool fullscreen);
    void kill();

    DeviceContext getDeviceContext() const { return deviceContext; }
    WindowHandle getWindowHandle() const { return windowHandle; }
    bool isFullscreen() const { return fullscreen; }

    // The descriptor create asks the platform for (filled by the first create).
    static const PixelFormatDescriptor &pixelFormat();

    GlWindow() = default;

private:
    bool fail(const char *text);

    DeviceContext deviceContext = nullptr;
    WindowHandle windowHandle = nullptr;
    bool fullscreen = false;
    ModuleHandle moduleInstance = nullptr;
    GlContext glContext = nullptr;
    int width = 0;
    int height = 0;
    int bits = 0;
    const char *title = nullptr;
};
