#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "support/TempFolder.h"

namespace {

// The kit's temporary folder, in a TMPDIR of the test's own so that what it leaves is seen.
class TempFolderIn : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        const char *before = std::getenv("TMPDIR");
        previous = before ? before : "";
        hadOne = before != nullptr;
        setenv("TMPDIR", outer.path().c_str(), 1);
    }
    void TearDown() override
    {
        if (hadOne)
            setenv("TMPDIR", previous.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    TempFolder outer{"battle-kit"};
    std::string previous;
    bool hadOne = false;
};

TEST_P(TempFolderIn, IsGoneWhenItsTestEnds)
{
    std::filesystem::path made;
    {
        TempFolder folder("battle-kit-test");
        folder.write("a b/é.txt", "x");
        made = folder.path();
        EXPECT_EQ(made.parent_path(), outer.path());
        EXPECT_TRUE(std::filesystem::exists(made / "a b" / "é.txt"));
    }
    EXPECT_FALSE(std::filesystem::exists(made));
}

// A death test's child leaves through std::exit, which runs no destructor: its folders go
// all the same, and the parent's stay its own.
TEST_P(TempFolderIn, IsGoneWhenAChildLeavesThroughExit)
{
    GTEST_FLAG_SET(death_test_style, GetParam());
    TempFolder mine("battle-kit-parent");
    EXPECT_EXIT(
        {
            TempFolder folder("battle-kit-child");
            folder.write("file", "x");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(std::filesystem::exists(mine.path()));
    std::filesystem::path left;
    for (const auto &entry : std::filesystem::directory_iterator(outer.path()))
        if (entry.path() != mine.path())
            left = entry.path();
    EXPECT_EQ(left, std::filesystem::path()) << "left in TMPDIR";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Styles, TempFolderIn, ::testing::Values("fast", "threadsafe"));
// clang-format on

} // namespace
