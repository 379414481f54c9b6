#include "platform/sdl/HeapTrimmer.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
#include <cstdio>
#include <utility>

namespace {

// The second field of /proc/self/statm, in pages; 0 when it cannot be read, which never
// trims.
size_t residentBytes()
{
    int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[128];
    ssize_t got = read(fd, text, sizeof text - 1);
    close(fd);
    if (got <= 0)
        return 0;
    text[got] = '\0';
    unsigned long size = 0, pages = 0;
    if (std::sscanf(text, "%lu %lu", &size, &pages) != 2)
        return 0;
    long pageSize = sysconf(_SC_PAGESIZE);
    return pageSize > 0 ? pages * static_cast<size_t>(pageSize) : 0;
}

} // namespace

HeapTrimmer::HeapTrimmer(Resident readResident, Trim giveBack)
    : resident(std::move(readResident)), trim(std::move(giveBack))
{
}

HeapTrimmer HeapTrimmer::forThisProcess()
{
    return HeapTrimmer(residentBytes, [] { malloc_trim(0); });
}

void HeapTrimmer::afterSwap()
{
    size_t now = resident();
    // The first swap only sets the level the next ones are measured from.
    if (!looked || now < floor) {
        looked = true;
        floor = now;
        return;
    }
    if (now - floor < threshold)
        return;
    trim();
    // What the trim could not give back is live: the next trim waits for growth beyond it.
    floor = resident();
}
