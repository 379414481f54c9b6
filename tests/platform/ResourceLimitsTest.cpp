#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/resource.h>
#include <cstdlib>
#include <iostream>
#include <string>
#include "platform/sdl/ResourceLimits.h"

namespace {

struct LimitTextCase {
    const char *label;
    std::string text, expected;
};

class ResourceLimitText : public ::testing::TestWithParam<LimitTextCase> {};

TEST_P(ResourceLimitText, NamesTheLimitItsUlimitOptionAndWhatIsLeft)
{
    EXPECT_EQ(GetParam().text, GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ResourceLimitText, ::testing::Values(
    LimitTextCase{"AddressSpace", ResourceLimits::addressSpaceText(204800000, 268435456),
                  "the address space limit (ulimit -v) of 200000 KiB leaves less than 256 MiB free"},
    LimitTextCase{"OpenFiles", ResourceLimits::openFilesText(4, 3),
                  "too many open files: the open-files limit (ulimit -n) of 4 leaves 1 free"},
    LimitTextCase{"OpenFilesAllTaken", ResourceLimits::openFilesText(4, 4),
                  "too many open files: the open-files limit (ulimit -n) of 4 leaves 0 free"}),
    [](const ::testing::TestParamInfo<LimitTextCase> &tested) { return std::string(tested.param.label); });
// clang-format on

TEST(ResourceLimits, NoneIsReachedInAnOrdinaryProcessAndTheWordsStandAlone)
{
    EXPECT_EQ(ResourceLimits::reached(), "");
    EXPECT_EQ(ResourceLimits::explain("x11 not available"), "x11 not available");
}

int openNow()
{
    int count = -1; // the listing's own
    DIR *listed = opendir("/proc/self/fd");
    while (dirent *entry = listed ? readdir(listed) : nullptr)
        count += entry->d_name[0] != '.' ? 1 : 0;
    if (listed)
        closedir(listed);
    return count;
}

// A limit a few descriptors above those open: the open-files limit is named, with what it
// leaves, before the library's words. In a copy of the test program, whose limit can be
// lowered for good.
TEST(ResourceLimits, AFewFreeDescriptorsAreTheOpenFilesLimit)
{
    auto attempt = [] {
        int open = openNow();
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(open + 3);
        if (open < 3 || setrlimit(RLIMIT_NOFILE, &limit) != 0)
            std::exit(2);
        std::cerr << "[" << ResourceLimits::explain("x11 not available") << "]";
        std::exit(1);
    };
    EXPECT_EXIT(attempt(), ::testing::ExitedWithCode(1),
                "\\[too many open files: the open-files limit \\(ulimit -n\\) of [0-9]+ leaves 3 free "
                "\\(x11 not available\\)\\]");
}

} // namespace
