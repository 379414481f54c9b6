// GoogleTest before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>
#include "support/Waiting.h"
#include "support/x11/DestroyedWindows.h"
#include "support/x11/GameSession.h"

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;

// The installed game played as a player starts it: the launcher in the prefix's games/
// (Debian's games layout, the package's) or bin/ (a `cmake --install` into a prefix of
// one's own), run from a folder that has nothing to do with the game. The prefix is
// BATTLE_INSTALLED in the environment (this driver's own, not the game's).
namespace {

constexpr int panelTop = 15, panelBottom = 56; // the status panel's rows in the client area

fs::path prefix()
{
    const char *installed = std::getenv("BATTLE_INSTALLED");
    return installed ? fs::path(installed) : fs::path();
}

// The layout's folders, relative to the prefix: the launchers' and the data's.
bool gamesLayout()
{
    return fs::exists(prefix() / "games/battle");
}
fs::path launchers()
{
    return gamesLayout() ? "games" : "bin";
}
fs::path data()
{
    return gamesLayout() ? "share/games/battle" : "share/battle";
}

// A fresh, empty folder with a space in its name, removed at the end of the test.
class Folder {
public:
    explicit Folder(const std::string &name)
        : path(fs::temp_directory_path() / ("battle-installed-" + std::to_string(getpid()) + "-" + name + " dir"))
    {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

// Starts the launcher from an unrelated folder, waits for the first frames, plays one turn
// with Return and closes the window: the turn's first trace lines name `player`.
void playOneTurn(const fs::path &launcher, const std::string &player, const std::string &shot)
{
    ASSERT_FALSE(prefix().empty()) << "BATTLE_INSTALLED names no installed tree";
    ASSERT_TRUE(fs::exists(launcher)) << launcher;
    Folder elsewhere("cwd");
    GameSession game(launcher.string(), elsewhere.path.string());
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    EXPECT_TRUE(waitFor(patienceMs, [&] {
        auto image = game.grab(window);
        return image.width > 0 && image.count(0, panelTop, 800, panelBottom, isWhite) > 100;
    })) << "the status panel was never drawn";
    EXPECT_EQ(game.output(), "");

    ASSERT_TRUE(game.keyTo(window, "Return"));
    EXPECT_TRUE(waitFor(patienceMs, [&] { return game.outputLines().size() >= 4; })) << game.output();
    auto lines = game.outputLines();
    ASSERT_GE(lines.size(), 2u) << game.output();
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(player + " THP: .+"))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(player + " hitroll: ([1-9][0-9]?|100)"))) << lines[1];
    game.screenshot(window, shot);

    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
    EXPECT_EQ(game.errors(), "");
    // Nothing was written into the folder it was started from.
    EXPECT_TRUE(fs::is_empty(elsewhere.path));
}

TEST(InstalledGame, LauncherStartsRosterAFromAnyFolderPlaysATurnAndExitsWithZero)
{
    playOneTurn(prefix() / launchers() / "battle", "Reru Vuvuzod", "installed-battle");
}

TEST(InstalledGame, RosterBIsInstalledBesideItAndStartsThroughALinkToItsLauncher)
{
    // A link a player made elsewhere leads to the launcher, which finds its tree still.
    Folder links("links");
    fs::create_symlink(fs::absolute(prefix() / launchers() / "battle-b"), links.path / "my-dragon-fight");
    playOneTurn(links.path / "my-dragon-fight", "KingArthur", "installed-battle-b");
}

TEST(InstalledGame, MovedTreeWithAMissingDataFileShowsTheErrorBoxAndExitsWithOne)
{
    // The whole tree moved to another folder (the launcher knows its paths relative to
    // itself), then one data file taken away.
    ASSERT_FALSE(prefix().empty());
    Folder moved("moved");
    fs::copy(prefix(), moved.path / "prefix", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    ASSERT_TRUE(fs::remove(moved.path / "prefix" / data() / "moves/spell.txt"));
    Folder elsewhere("cwd");
    GameSession game((moved.path / "prefix" / launchers() / "battle").string(), elsewhere.path.string());
    Window box = game.waitForWindow("ERROR");
    ASSERT_NE(box, 0u) << game.errors();
    game.screenshot(box, "installed-missing-file");
    EXPECT_NE(game.errors().find("moves/spell.txt"), std::string::npos) << game.errors();
    ASSERT_TRUE(game.keyTo(box, "Return"));
    EXPECT_EQ(game.waitForExit(patienceMs), 1);
    EXPECT_EQ(game.output(), "");
}

TEST(InstalledGame, LauncherWithoutItsDataFolderSaysSoAndExitsWithOne)
{
    ASSERT_FALSE(prefix().empty());
    Folder moved("nodata");
    fs::create_directories(moved.path / launchers());
    fs::copy(prefix() / launchers() / "battle", moved.path / launchers() / "battle");
    GameSession game((moved.path / launchers() / "battle").string(), moved.path.string());
    EXPECT_EQ(game.waitForExit(patienceMs), 1);
    EXPECT_NE(game.errors().find(data().string()), std::string::npos) << game.errors();
    EXPECT_EQ(game.output(), "");
}

} // namespace

// The installed build's window destroyed by another program fifty times in a row with the
// focus elsewhere, and fifty with it: every run ends as when the window is closed, status
// 0 and its one line. Each run is given 20 s to end (a hang never does), each loop 140 s.
TEST(InstalledGame, AWindowDestroyedByAnotherProgramEndsEveryOneOfFiftyRunsCleanly)
{
    ASSERT_FALSE(prefix().empty()) << "BATTLE_INSTALLED names no installed tree";
    Folder elsewhere("destroyed");
    using destroyedwindows::Focus;
    for (Focus focus : {Focus::game, Focus::elsewhere}) {
        auto tally = destroyedwindows::destroyRepeatedly((prefix() / launchers() / "battle").string(),
                                                         elsewhere.path.string(), focus, 50, 20000, 140000);
        EXPECT_EQ(tally.runs.size(), 50u) << "the loop ran out of time";
        EXPECT_EQ(tally.clean, static_cast<int>(tally.runs.size()))
            << (focus == Focus::game ? "focused: " : "unfocused: ") << tally.crashed << " crashed, " << tally.hung
            << " hung; " << tally.firstFailure;
    }
}
