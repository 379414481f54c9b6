// The one Win32 platform of the process and its module.
#include "platform/win32/Win32Platform.h"

#include "platform/win32/Win32System.h"

namespace {

// The pacer's clock: the performance counter in microseconds.
int64_t performanceMicroseconds()
{
    static const int64_t frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<int64_t>(f.QuadPart);
    }();
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    int64_t ticks = static_cast<int64_t>(count.QuadPart);
    return ticks / frequency * 1000000 + ticks % frequency * 1000000 / frequency;
}

} // namespace

// Sleep counts whole milliseconds of the multimedia timer's period (1 ms, set by the first
// reading of timeMs, taken here); rounding down lets the pacer sleep the rest against its
// clock.
Win32Platform::Win32Platform()
    : pacer(performanceMicroseconds, [](int64_t us) { Sleep(static_cast<DWORD>(us >= 1000 ? us / 1000 : 1)); })
{
    timeMs();
}

Win32Platform &Win32Platform::instance()
{
    static Win32Platform *platform = new Win32Platform;
    return *platform;
}

Platform &builtInPlatform()
{
    return Win32Platform::instance();
}

ModuleHandle Win32Platform::getModuleHandle()
{
    return reinterpret_cast<ModuleHandle>(GetModuleHandleA(nullptr));
}
