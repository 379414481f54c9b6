#pragma once
#include <cstddef>
#include <functional>

// Gives back to the system the heap pages a frame touched and freed again (the opening
// plume's scenes, a burst's, and now and then a settled frame's extra scene), which the C
// library keeps in the process otherwise. The free bytes inside the heap hardly change when
// a frame takes free pages and frees them again before the next swap, but the resident size
// does: after each swap it reads that, and trims when it has grown by a quarter of a
// mebibyte or more since the last trim left it. The SDL backend owns one and calls
// afterSwap() once a swap has returned.
class HeapTrimmer {
public:
    using Resident = std::function<size_t()>; // the bytes of the process in memory now
    using Trim = std::function<void()>;       // gives the free pages back

    static constexpr size_t threshold = size_t{1} << 18;

    HeapTrimmer(Resident readResident, Trim trim);
    // This process's resident size (/proc/self/statm), and the C library's heap trimmed.
    static HeapTrimmer forThisProcess();

    void afterSwap();

private:
    Resident resident;
    Trim trim;
    bool looked = false;
    size_t floor = 0; // the resident size the last trim left (or the first swap found), or less since
};
