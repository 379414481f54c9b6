#include "platform/sdl/ResourceLimits.h"

#include <dirent.h>
#include <cerrno>
#include <sys/mman.h>
#include <sys/resource.h>

namespace {

// Whether as much as `bytes` can still be mapped: reserved (no memory is taken) and given
// back at once.
bool canMap(uint64_t bytes)
{
    void *reserved = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED)
        return false;
    munmap(reserved, bytes);
    return true;
}

// The descriptors open now, by the system's own list of them; all `limit` when not even
// the list can be opened for want of one; 0 when it cannot be read otherwise.
uint64_t openDescriptors(uint64_t limit)
{
    DIR *listed = opendir("/proc/self/fd");
    if (!listed)
        return errno == EMFILE ? limit : 0;
    uint64_t count = 0;
    while (dirent *entry = readdir(listed))
        if (entry->d_name[0] != '.')
            ++count;
    closedir(listed);
    return count > 0 ? count - 1 : 0; // less the listing's own
}

} // namespace

std::string ResourceLimits::addressSpaceText(uint64_t limitBytes, uint64_t freeBytesBelow)
{
    return "the address space limit (ulimit -v) of " + std::to_string(limitBytes / 1024) + " KiB leaves less than " +
           std::to_string(freeBytesBelow >> 20) + " MiB free";
}

std::string ResourceLimits::openFilesText(uint64_t limit, uint64_t open)
{
    return "too many open files: the open-files limit (ulimit -n) of " + std::to_string(limit) + " leaves " +
           std::to_string(limit > open ? limit - open : 0) + " free";
}

std::string ResourceLimits::reached()
{
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY && !canMap(addressSpaceNeeded))
        return addressSpaceText(space.rlim_cur, addressSpaceNeeded);
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
        uint64_t open = openDescriptors(files.rlim_cur);
        if (open > 0 && open + descriptorsNeeded > files.rlim_cur)
            return openFilesText(files.rlim_cur, open);
    }
    return "";
}

std::string ResourceLimits::explain(const std::string &words)
{
    std::string limit = reached();
    return limit.empty() ? words : limit + " (" + words + ")";
}
