#include <gtest/gtest.h>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <cstdio>
#include <cstring>
#include <vector>
#include "platform/sdl/HeapTrimmer.h"

namespace {

// One swap: the process's resident size when it has returned, and what a trim then
// leaves resident (0: the same).
struct Swap {
    size_t resident;
    size_t afterTrim = 0;
};
struct TrimCase {
    const char *name;
    std::vector<Swap> swaps;
    std::vector<int> trimmedAfter; // the swaps (counted from 0) after which the heap was trimmed
};
void PrintTo(const TrimCase &c, std::ostream *os) { *os << c.name; }

class Trims : public ::testing::TestWithParam<TrimCase> {};

TEST_P(Trims, TrimWhenTheResidentSizeGrewAQuarterMebibyteSinceTheLastTrimLeftIt)
{
    const TrimCase &c = GetParam();
    size_t residentNow = 0;
    std::vector<int> trimmed;
    size_t swap = 0;
    HeapTrimmer heap([&] { return residentNow; },
                     [&] {
                         trimmed.push_back(static_cast<int>(swap));
                         if (c.swaps[swap].afterTrim)
                             residentNow = c.swaps[swap].afterTrim;
                     });
    for (swap = 0; swap < c.swaps.size(); ++swap) {
        residentNow = c.swaps[swap].resident;
        heap.afterSwap();
    }
    EXPECT_EQ(trimmed, c.trimmedAfter);
}

constexpr size_t mib = 1048576;
constexpr size_t kib = 1024;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, Trims, ::testing::Values(
    // The first swap only sets the level, however much is resident.
    TrimCase{"first swap", {{90 * mib}}, {}},
    // 256 KiB more than that is given back; a byte less is left alone.
    TrimCase{"a quarter mebibyte more", {{90 * mib}, {90 * mib + 256 * kib}}, {1}},
    TrimCase{"a byte short", {{90 * mib}, {90 * mib + 256 * kib - 1}}, {}},
    // A frame that takes free pages and frees them again is trimmed at its swap, however
    // many frames came between; the level it comes back to is the one the next is measured from.
    TrimCase{"a frame's extra pages, now and then",
             {{90 * mib}, {90 * mib}, {91 * mib, 90 * mib}, {90 * mib}, {90 * mib}, {91 * mib, 90 * mib}}, {2, 5}},
    // What a trim cannot give back is live: it is not trimmed for again, only what grows beyond it.
    TrimCase{"growth that stays",
             {{90 * mib}, {92 * mib}, {92 * mib}, {92 * mib + 255 * kib}, {92 * mib + 256 * kib}}, {1, 4}},
    // A process that shrank (a trim of the C library's own, a mapping closed) is measured
    // from its smaller size.
    TrimCase{"shrunk in between",
             {{90 * mib}, {88 * mib}, {88 * mib + 256 * kib}}, {2}},
    // No size to be read (0) never trims.
    TrimCase{"no size", {{0}, {0}, {0}}, {}}),
    [](const ::testing::TestParamInfo<TrimCase> &tested) {
        std::string name;
        for (const char *c = tested.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });
// clang-format on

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
    // The first swap sets the level; then a frame's worth of work: 16 MiB in small blocks,
    // touched, one block above them that stays, and the small ones freed again. The C
    // library cannot trim them off the top of its heap by itself; the next swap finds the
    // process grown by them and gives them back.
    HeapTrimmer heap = HeapTrimmer::forThisProcess();
    heap.afterSwap();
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
    heap.afterSwap();
    long after = residentPages();
    delete[] pin;
    ASSERT_GT(before, 0);
    // At least 12 of the 16 MiB are back with the system.
    EXPECT_GE((before - after) * pageSize, 12L * 1048576) << before << " pages resident before, " << after << " after";
#endif
}

} // namespace
