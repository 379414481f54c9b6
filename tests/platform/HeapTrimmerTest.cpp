#include <gtest/gtest.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>
#include "platform/sdl/HeapTrimmer.h"

namespace {

// One swap: when it returns (microseconds) and what the heap has free then.
struct Swap {
    int64_t at;
    size_t freeBytes;
};
struct TrimCase {
    const char *name;
    std::vector<Swap> swaps;
    std::vector<int> trimmedAfter; // the swaps (counted from 0) after which the heap was trimmed
};

class Trims : public ::testing::TestWithParam<TrimCase> {};

TEST_P(Trims, LooksAtMostOnceASecondAndTrimsAMebibyteOrMore)
{
    const TrimCase &c = GetParam();
    int64_t now = 0;
    size_t freeNow = 0;
    std::vector<int> trimmed;
    size_t swap = 0;
    HeapTrimmer heap([&] { return now; },
                     [&] { return freeNow; },
                     [&] { trimmed.push_back(static_cast<int>(swap)); });
    for (swap = 0; swap < c.swaps.size(); ++swap) {
        now = c.swaps[swap].at;
        freeNow = c.swaps[swap].freeBytes;
        heap.afterSwap();
    }
    EXPECT_EQ(trimmed, c.trimmedAfter) << c.name;
}

constexpr size_t mib = 1048576;

INSTANTIATE_TEST_SUITE_P(Cases, Trims, ::testing::Values(
    // The first swap only starts the count, whatever lies free.
    TrimCase{"first swap", {{5000000, 50 * mib}}, {}},
    // A second later, 1 MiB free or more is given back; less is left alone.
    TrimCase{"a second on, plenty free", {{5000000, 50 * mib}, {6000000, 50 * mib}}, {1}},
    TrimCase{"a second on, exactly 1 MiB", {{5000000, 0}, {6000000, 1048576}}, {1}},
    TrimCase{"a second on, a byte short", {{5000000, 0}, {6000000, 1048575}}, {}},
    // Swaps within the second are not looked at, however much is free.
    TrimCase{"within the second", {{5000000, 0}, {5016666, 9 * mib}, {5999999, 9 * mib}, {6000000, 9 * mib}}, {3}},
    // After a look the next comes a second after it, not after the first swap.
    TrimCase{"the count goes on from the last look",
             {{5000000, 0}, {6200000, 0}, {7000000, 5 * mib}, {7199999, 5 * mib}, {7200000, 5 * mib}}, {4}},
    // A clock that goes back starts the count again at once.
    TrimCase{"a clock set back", {{5000000, 0}, {4000000, 5 * mib}, {4999999, 5 * mib}, {5000000, 5 * mib}}, {1, 3}}));

// Resident pages of this process.
[[maybe_unused]] long residentPages()
{
    long size = 0, resident = 0;
    FILE *statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return -1;
    if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2)
        resident = -1;
    std::fclose(statm);
    return resident;
}

TEST(HeapTrimmerOfThisProcess, GivesBackTheFreedHeapBelowALiveBlock)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps the heap, not the C library's";
#else
    // 16 MiB in small blocks, touched, then one block above them that stays: the C library
    // cannot trim the freed ones off the top of its heap by itself.
    std::vector<char *> blocks;
    for (int i = 0; i < 16384; ++i) {
        blocks.push_back(new char[1000]);
        std::memset(blocks.back(), 1, 1000);
    }
    char *pin = new char[1000];
    std::memset(pin, 2, 1000);
    for (char *block : blocks)
        delete[] block;
    long pageSize = 4096;
    long before = residentPages();
    int64_t now = 0;
    HeapTrimmer heap = HeapTrimmer::forThisProcess([&] { return now; });
    heap.afterSwap();
    now = 1000000;
    heap.afterSwap();
    long after = residentPages();
    delete[] pin;
    ASSERT_GT(before, 0);
    // At least 12 of the 16 MiB are back with the system.
    EXPECT_GE((before - after) * pageSize, 12L * 1048576) << before << " pages resident before, " << after << " after";
#endif
}

} // namespace
