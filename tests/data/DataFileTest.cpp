#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "Folders.h"
#include "data/DataFile.h"

namespace {

// A file that cannot be opened is named with the system's own words for why (the C
// library's text for ENOENT and EMFILE) and the folder it was looked for in.
TEST(DataFile, AMissingFileUnderAFolderSaysTheSystemsReasonAndTheFolder)
{
    TempFolder folder;
    DataFile file(folder.prefix() + "enemies/orc/stat.txt", "enemies/orc/stat.txt");
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.problem(), "enemies/orc/stat.txt: cannot open the file: No such file or directory (looked for in " +
                                  folder.path().string() + ")");
}

TEST(DataFile, AMissingFileNamedFromTheRootNeedsNoFolder)
{
    TempFolder folder;
    DataFile file(folder.prefix() + "weapon.txt");
    EXPECT_EQ(file.problem(), folder.prefix() + "weapon.txt: cannot open the file: No such file or directory");
}

TEST(DataFile, ARelativeNameIsLookedForInTheWorkingDirectory)
{
    TempFolder folder;
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    DataFile file("moves/attack.txt");
    std::filesystem::current_path(before);
    EXPECT_EQ(file.problem(), "moves/attack.txt: cannot open the file: No such file or directory (looked for in " +
                                  folder.path().string() + ")");
}

// Other reasons the system gives, each in its own words (the C library's fixed texts for
// ENOTDIR and ELOOP). A file that is there with no descriptor left to open it (EMFILE) is
// the end-to-end suite's case: the sanitizers' own checks need descriptors.
struct ReasonCase {
    const char *label;
    void (*make)(const TempFolder &folder);
    std::string reason;
};

class DataFileReason : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(DataFileReason, IsTheSystemsOwn)
{
    const ReasonCase &c = GetParam();
    TempFolder folder;
    c.make(folder);
    DataFile file(folder.prefix() + "moves/attack.txt", "moves/attack.txt");
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.problem(),
              "moves/attack.txt: cannot open the file: " + c.reason + " (looked for in " + folder.path().string() + ")");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, DataFileReason, ::testing::Values(
    ReasonCase{"FolderIsAFile", [](const TempFolder &folder) { folder.write("moves", "Slash 2 1 0\n"); },
               "Not a directory"},
    ReasonCase{"LinkToItself", [](const TempFolder &folder) {
                   std::filesystem::create_directory(folder.path() / "moves");
                   std::filesystem::create_symlink("attack.txt", folder.path() / "moves" / "attack.txt");
               }, "Too many levels of symbolic links"},
    ReasonCase{"NoFolder", [](const TempFolder &) {}, "No such file or directory"}),
    [](const ::testing::TestParamInfo<ReasonCase> &tested) { return std::string(tested.param.label); });
// clang-format on

} // namespace
