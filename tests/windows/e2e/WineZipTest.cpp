#include <gtest/gtest.h>
#include "support/Waiting.h"
#include "support/x11/GameSession.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;

// The Windows zip as a player uses it: unpacked into a folder of its own, battle.exe
// started from there as Explorer starts it (wine start /d, the exe's folder as working
// directory) while the starting program sits in another folder. A program started so has
// no standard output; the picture and the exit status show that it plays.
namespace {

constexpr int panelTop = 15, panelBottom = 56;     // the status panel's rows in the client area
constexpr int bannerTop = 184, bannerBottom = 206; // the banner's rows

std::vector<char> readBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WineZip : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(BATTLE_WINDOWS_ZIP)) << BATTLE_WINDOWS_ZIP << " (build the windows preset's package target)";
        fs::remove_all(root);
        fs::create_directories(root / "unpacked here");
        fs::create_directories(root / "elsewhere");
        std::string unzip = "unzip -q '" + std::string(BATTLE_WINDOWS_ZIP) + "' -d '" + (root / "unpacked here").string() + "'";
        ASSERT_EQ(std::system(unzip.c_str()), 0) << unzip;
        folder = root / "unpacked here" / fs::path(BATTLE_WINDOWS_ZIP).stem();
        setenv("BATTLE_WINE_PROGRAM", BATTLE_WINE, 1);
    }
    void TearDown() override { fs::remove_all(root); }

    const fs::path root = fs::temp_directory_path() / ("battle-zip-" + std::to_string(getpid()));
    fs::path folder;
    const GameSession::Host explorer = GameSession::Host::wine(BATTLE_WINE_START);
};

TEST_F(WineZip, HoldsBothProgramsWithTheDataFilesBesideThem)
{
    EXPECT_TRUE(fs::is_regular_file(folder / "battle.exe"));
    EXPECT_TRUE(fs::is_regular_file(folder / "battle-b.exe"));
    // Every file the game reads, as it is in assets/, at the same place below the exe.
    int files = 0;
    for (const auto &entry : fs::recursive_directory_iterator(BATTLE_ASSETS)) {
        fs::path relative = fs::relative(entry.path(), BATTLE_ASSETS);
        if (!entry.is_regular_file() || relative == "README.md")
            continue;
        ++files;
        EXPECT_EQ(readBytes(folder / relative), readBytes(entry.path())) << relative;
    }
    EXPECT_EQ(files, 14);
    int unpacked = 0;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        unpacked += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(unpacked, files + 4) << "the zip holds files beyond the programs, the data, README.txt and copyright.txt";
}

// Text with the Windows line ends Notepad shows: every LF comes after a CR.
std::string withCrLf(const std::vector<char> &text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

TEST_F(WineZip, HoldsAReadmeAndTheCopyrightWithWindowsLineEnds)
{
    std::vector<char> readme = readBytes(folder / "README.txt");
    std::string text(readme.begin(), readme.end());
    EXPECT_NE(text.find("Double-click battle.exe"), std::string::npos) << text;
    EXPECT_NE(text.find("Double-click battle-b.exe"), std::string::npos) << text;
    EXPECT_NE(text.find("Keep this folder together"), std::string::npos) << text;
    EXPECT_EQ(text.find("@"), std::string::npos) << "a name was left unreplaced: " << text;
    // Every line ends in CR LF: without the CRs it is the same text with LF line ends.
    std::string lf;
    for (char c : text)
        if (c != '\r')
            lf += c;
    EXPECT_EQ(text, withCrLf(std::vector<char>(lf.begin(), lf.end())));

    std::vector<char> copyright = readBytes(folder / "copyright.txt");
    EXPECT_EQ(std::string(copyright.begin(), copyright.end()), withCrLf(readBytes(BATTLE_COPYRIGHT)));
}

TEST_F(WineZip, ProgramsCarryTheIconImages)
{
    // Resource data is stored as it is: every image of the .ico is in both executables.
    std::vector<char> ico = readBytes(BATTLE_ICO);
    ASSERT_GE(ico.size(), 6u);
    int count = static_cast<uint8_t>(ico[4]) | static_cast<uint8_t>(ico[5]) << 8;
    ASSERT_EQ(count, 5);
    for (const char *exe : {"battle.exe", "battle-b.exe"}) {
        std::vector<char> program = readBytes(folder / exe);
        for (int i = 0; i < count; ++i) {
            const auto *entry = reinterpret_cast<const uint8_t *>(&ico[6 + 16 * i]);
            uint32_t size = entry[8] | entry[9] << 8 | entry[10] << 16 | static_cast<uint32_t>(entry[11]) << 24;
            uint32_t offset = entry[12] | entry[13] << 8 | entry[14] << 16 | static_cast<uint32_t>(entry[15]) << 24;
            ASSERT_LE(offset + size, ico.size());
            auto found = std::search(program.begin(), program.end(), ico.begin() + offset, ico.begin() + offset + size);
            EXPECT_NE(found, program.end()) << exe << " lacks icon image " << i;
        }
    }
}

// The resource types (RT_ICON 3, RT_GROUP_ICON 14, RT_VERSION 16, RT_MANIFEST 24, ...) at
// the top of a PE file's resource directory, in the order stored; empty when the file is no
// PE image with resources.
std::vector<uint32_t> resourceTypes(const std::vector<char> &image)
{
    auto read = [&image](std::size_t at, int bytes) -> uint64_t {
        uint64_t value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = value << 8 | static_cast<uint8_t>(image.at(at + static_cast<std::size_t>(i)));
        return value;
    };
    std::vector<uint32_t> types;
    if (image.size() < 0x40 || read(0, 2) != 0x5a4d)
        return types;
    std::size_t pe = read(0x3c, 4);
    if (read(pe, 4) != 0x4550)
        return types;
    std::size_t sections = read(pe + 6, 2), optional = pe + 24, optionalSize = read(pe + 20, 2);
    // The resource directory is the third data directory, after 112 bytes of a PE32+ header.
    if (read(optional, 2) != 0x20b)
        return types;
    uint64_t rva = read(optional + 112 + 2 * 8, 4);
    if (rva == 0)
        return types;
    for (std::size_t i = 0; i < sections; ++i) {
        std::size_t section = optional + optionalSize + 40 * i;
        uint64_t virtualAddress = read(section + 12, 4), rawSize = read(section + 16, 4);
        uint64_t rawOffset = read(section + 20, 4);
        if (rva < virtualAddress || rva >= virtualAddress + rawSize)
            continue;
        std::size_t directory = rawOffset + (rva - virtualAddress);
        std::size_t entries = read(directory + 12, 2) + read(directory + 14, 2);
        for (std::size_t e = 0; e < entries; ++e)
            types.push_back(static_cast<uint32_t>(read(directory + 16 + 8 * e, 4)));
    }
    return types;
}

// Windows shows a program that declares no DPI awareness at the desktop's scale, so the
// game is as large at 200 % as at 100 %: neither executable carries a manifest (where
// dpiAware would be said) nor calls one of the functions that declare it at run time.
TEST_F(WineZip, ProgramsDeclareNoDpiAwarenessSoWindowsScalesThem)
{
    auto contains = [](const std::vector<char> &bytes, const std::string &text) {
        return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
    };
    for (const char *exe : {"battle.exe", "battle-b.exe"}) {
        std::vector<char> program = readBytes(folder / exe);
        EXPECT_EQ(resourceTypes(program), (std::vector<uint32_t>{3, 14, 16})) << exe << ": icon and version only";
        // Imported names are stored as text: one the game calls is found, none of these.
        EXPECT_TRUE(contains(program, "SetForegroundWindow")) << exe;
        for (const char *declaring : {"dpiAware", "SetProcessDPIAware", "SetProcessDpiAwareness",
                                      "SetThreadDpiAwarenessContext"})
            EXPECT_FALSE(contains(program, declaring)) << exe << " holds " << declaring;
    }
}

TEST_F(WineZip, BattleExeStartedAsExplorerDoesPlaysATurnAndExitsWithZero)
{
    GameSession game((folder / "battle.exe").string(), (root / "elsewhere").string(), explorer);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    GameSession::Image before;
    ASSERT_TRUE(waitFor(patienceMs, [&] {
        before = game.grab(window);
        return before.width > 0 && before.count(0, panelTop, 800, panelBottom, isWhite) > 100 &&
               before.count(0, bannerTop, 800, bannerBottom, isWhite) > 100;
    })) << "the panel and the opening banner were never drawn";

    // The turn's report replaces the opening banner.
    ASSERT_TRUE(game.key("Return"));
    auto changed = [&](const GameSession::Image &now) {
        int differ = 0;
        for (int y = bannerTop; y < bannerBottom; ++y)
            for (int x = 0; x < 800; ++x)
                differ += isWhite(now.at(x, y)) != isWhite(before.at(x, y)) ? 1 : 0;
        return differ;
    };
    GameSession::Image after;
    EXPECT_TRUE(waitFor(patienceMs, [&] {
        after = game.grab(window);
        return after.width == before.width && after.count(0, bannerTop, 800, bannerBottom, isWhite) > 100 &&
               changed(after) > 100;
    })) << "Return played no turn";
    game.screenshot(window, "wine-zip-first-turn");

    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
    // It ran in its own folder, not the one it was started from.
    EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
}

TEST_F(WineZip, BattleBExeStartsFromItsFolderAndAMissingDataFileEndsItWithStatusOne)
{
    {
        GameSession game((folder / "battle-b.exe").string(), (root / "elsewhere").string(), explorer);
        Window window = game.waitForWindow("Skarnfold");
        ASSERT_NE(window, 0u) << game.errors();
        game.requestClose(window);
        EXPECT_EQ(game.waitForExit(patienceMs), 0);
    }
    fs::remove(folder / "enemies/kingarthur/stat.txt");
    GameSession game((folder / "battle-b.exe").string(), (root / "elsewhere").string(), explorer);
    Window box = game.waitForWindow("ERROR");
    ASSERT_NE(box, 0u) << game.errors();
    game.key("Return");
    EXPECT_EQ(game.waitForExit(patienceMs), 1);
}

} // namespace
