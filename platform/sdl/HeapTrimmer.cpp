#include "platform/sdl/HeapTrimmer.h"

#include <malloc.h>
#include <utility>

HeapTrimmer::HeapTrimmer(Clock readClock, FreeBytes readFreeBytes, Trim giveBack)
    : clock(std::move(readClock)), freeBytes(std::move(readFreeBytes)), trim(std::move(giveBack))
{
}

HeapTrimmer HeapTrimmer::forThisProcess(Clock readClock)
{
    return HeapTrimmer(
        std::move(readClock), [] { return mallinfo2().fordblks; }, [] { malloc_trim(0); });
}

void HeapTrimmer::afterSwap()
{
    int64_t now = clock();
    // The first swap starts the count; a clock that went back starts it again.
    if (looked && now >= lastLook && now - lastLook < interval)
        return;
    bool first = !looked;
    looked = true;
    lastLook = now;
    if (first)
        return;
    if (freeBytes() >= threshold)
        trim();
}
