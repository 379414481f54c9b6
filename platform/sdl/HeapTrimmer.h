#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

// Gives back to the system the heap that a busy stretch of frames grew and then freed (the
// opening plume, a burst: the GL driver's scenes), which the C library keeps in the process
// otherwise. After a swap, at most once a second, it asks how many bytes lie free inside the
// heap and trims when they come to a mebibyte or more. The SDL backend owns one and calls
// afterSwap() once a swap has returned.
class HeapTrimmer {
public:
    using Clock = std::function<int64_t()>;       // a steady clock in microseconds
    using FreeBytes = std::function<size_t()>;    // the bytes free inside the heap
    using Trim = std::function<void()>;           // gives the free pages back

    static constexpr int64_t interval = 1000000;  // microseconds between two looks
    static constexpr size_t threshold = size_t{1} << 20;

    HeapTrimmer(Clock readClock, FreeBytes freeBytes, Trim trim);
    // The C library's own heap, read and trimmed.
    static HeapTrimmer forThisProcess(Clock readClock);

    void afterSwap();

private:
    Clock clock;
    FreeBytes freeBytes;
    Trim trim;
    bool looked = false;
    int64_t lastLook = 0;
};
