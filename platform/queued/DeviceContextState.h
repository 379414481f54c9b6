#pragma once
#include "platform/Platform.h"

// What a window's one device context holds on the backends that make it themselves (SDL,
// the web page): whether the game has it (from getDC to releaseDC), and the one pixel
// format they offer (RGBA, 8 bits a channel, a depth buffer, double buffered), set once as
// Win32 sets a window's. Part of each window those backends make.
class DeviceContextState {
public:
    // The number of the one format when the request fits it, else 0.
    static int choosePixelFormat(const PixelFormatDescriptor &pfd);

    void handOut() { handedOut = true; }
    // False for a context that was not handed out.
    bool release();
    // False for another format's number, or once a format is set.
    bool setPixelFormat(int format);
    bool hasPixelFormat() const { return pixelFormat != 0; }

private:
    bool handedOut = false;
    int pixelFormat = 0;
};
