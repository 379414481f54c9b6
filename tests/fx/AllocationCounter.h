#pragma once
#include <cstddef>

// Watches the global allocator of the fx suite: the suite replaces operator new, and a
// counter in scope sees how many allocations were made and the largest one asked for.
class AllocationCounter {
public:
    AllocationCounter();

    std::size_t count() const;
    std::size_t largest() const;

    static void note(std::size_t bytes);

private:
    std::size_t countAtStart;
};
