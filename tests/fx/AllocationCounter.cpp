#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> allocationsMade{0};
std::atomic<std::size_t> largestSinceReset{0};

void *allocate(std::size_t bytes)
{
    AllocationCounter::note(bytes);
    return std::malloc(bytes == 0 ? 1 : bytes);
}

} // namespace

AllocationCounter::AllocationCounter() : countAtStart(allocationsMade.load())
{
    largestSinceReset = 0;
}

std::size_t AllocationCounter::count() const
{
    return allocationsMade.load() - countAtStart;
}

std::size_t AllocationCounter::largest() const
{
    return largestSinceReset.load();
}

void AllocationCounter::note(std::size_t bytes)
{
    ++allocationsMade;
    std::size_t seen = largestSinceReset.load();
    while (bytes > seen && !largestSinceReset.compare_exchange_weak(seen, bytes)) {
    }
}

// Every form of the global operator new goes through allocate; the nothrow forms return
// null instead of throwing, as the game's loaders expect.
void *operator new(std::size_t bytes)
{
    if (void *p = allocate(bytes))
        return p;
    throw std::bad_alloc();
}

void *operator new[](std::size_t bytes)
{
    return operator new(bytes);
}

void *operator new(std::size_t bytes, const std::nothrow_t &) noexcept
{
    return allocate(bytes);
}

void *operator new[](std::size_t bytes, const std::nothrow_t &) noexcept
{
    return allocate(bytes);
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete[](void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void *p, const std::nothrow_t &) noexcept
{
    std::free(p);
}

void operator delete[](void *p, const std::nothrow_t &) noexcept
{
    std::free(p);
}
