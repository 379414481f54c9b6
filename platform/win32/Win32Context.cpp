// GL contexts: pixel formats, making, making current and deleting contexts, the swap and
// its pacing to the display's refresh, the swap interval, and the clock.
#include "platform/win32/Win32Platform.h"

#include "platform/win32/Win32System.h"
#include <mmsystem.h>

namespace {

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

} // namespace

int Win32Platform::choosePixelFormat(DeviceContext dc, const PixelFormatDescriptor &pfd)
{
    PIXELFORMATDESCRIPTOR d = systemDescriptor(pfd);
    SetLastError(0);
    int format = ChoosePixelFormat(Win32System::hdc(dc), &d);
    if (format == 0)
        Win32System::sayWhy("no pixel format matches the game's");
    return format;
}

bool Win32Platform::setPixelFormat(DeviceContext dc, int format, const PixelFormatDescriptor &pfd)
{
    PIXELFORMATDESCRIPTOR d = systemDescriptor(pfd);
    SetLastError(0);
    if (!SetPixelFormat(Win32System::hdc(dc), format, &d)) {
        Win32System::sayWhy("cannot set the pixel format");
        return false;
    }
    return true;
}

GlContext Win32Platform::createContext(DeviceContext dc)
{
    SetLastError(0);
    HGLRC context = wglCreateContext(Win32System::hdc(dc));
    if (!context)
        Win32System::sayWhy("cannot create the GL context");
    return reinterpret_cast<GlContext>(context);
}

bool Win32Platform::makeCurrent(DeviceContext dc, GlContext context)
{
    SetLastError(0);
    if (!wglMakeCurrent(Win32System::hdc(dc), Win32System::hglrc(context))) {
        if (context)
            Win32System::sayWhy("cannot make the GL context current");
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
    return wglDeleteContext(Win32System::hglrc(context)) != FALSE;
}

DeviceContext Win32Platform::getCurrentDC()
{
    return reinterpret_cast<DeviceContext>(wglGetCurrentDC());
}

bool Win32Platform::swapBuffers(DeviceContext dc)
{
    if (!SwapBuffers(Win32System::hdc(dc)))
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
