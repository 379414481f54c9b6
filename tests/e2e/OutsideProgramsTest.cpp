// What other programs do to the running game's window, on a private X server: destroy it
// (fifty times in a row, focused and not, and twenty games at once), end or replace the
// window manager that gave it the keyboard, minimise it, unmap it or cover it. The game
// ends as when it is closed, keeps its keys, and rests while no one can see it.
#include <gtest/gtest.h>
#include "e2e/ClientRows.h"
#include "e2e/GameChecks.h"
#include "support/Waiting.h"
#include "support/x11/DestroyedWindows.h"
#include "support/x11/FocuslessManager.h"
#include "support/x11/GameSession.h"
#include "support/x11/XWindows.h"
#include "e2e/Scratch.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using destroyedwindows::Focus;

// A window destroyed by another program ends the game as closing it does, every time: 50
// runs in a row, each given 20 s to end (a close takes well under one; a hang never ends),
// the whole loop within 250 s.
struct DestroyCase {
    const char *label;
    Focus focus;
};

class DestroyedFiftyTimes : public ::testing::TestWithParam<DestroyCase> {};

TEST_P(DestroyedFiftyTimes, EveryRunEndsWithStatusZeroAndItsOneLine)
{
    auto tally = destroyedwindows::destroyRepeatedly(BATTLE_GAME_A, BATTLE_ASSETS, GetParam().focus, 50, 20000, 250000);
    EXPECT_EQ(tally.runs.size(), 50u) << "the loop ran out of time";
    EXPECT_EQ(tally.clean, static_cast<int>(tally.runs.size()))
        << tally.crashed << " crashed, " << tally.hung << " hung; " << tally.firstFailure;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Focus, DestroyedFiftyTimes, ::testing::Values(
    DestroyCase{"Focused", Focus::game},
    DestroyCase{"Unfocused", Focus::elsewhere}),
    [](const ::testing::TestParamInfo<DestroyCase> &each) { return std::string(each.param.label); });
// clang-format on

// Twenty games on one server, their windows destroyed one after another (all but the top
// one resting, covered): each ends with status 0 and its line.
TEST(OutsidePrograms, TwentyGamesWhoseWindowsAreDestroyedOneAfterAnotherAllEndCleanly)
{
    std::vector<std::unique_ptr<GameSession>> games;
    std::vector<Window> windows;
    for (int i = 0; i < 20; ++i)
        games.push_back(std::make_unique<GameSession>(BATTLE_GAME_A, BATTLE_ASSETS));
    for (auto &game : games) {
        Window window = game->waitForWindow("Skarnfold");
        ASSERT_NE(window, 0u) << game->errors();
        windows.push_back(window);
    }
    // They open in the same place, each covering the ones before, which rest: each is
    // raised in turn and draws.
    for (std::size_t i = 0; i < games.size(); ++i) {
        ASSERT_EQ(std::system(("xdotool windowraise " + std::to_string(windows[i])).c_str()), 0);
        waitForFirstFrames(*games[i], windows[i]);
    }
    for (Window window : windows)
        ASSERT_EQ(std::system(("xdotool windowclose " + std::to_string(window)).c_str()), 0);
    for (auto &game : games) {
        EXPECT_EQ(game->waitForExit(patienceMs), 0) << game->errors();
        EXPECT_EQ(game->errors(), destroyedwindows::expectedLine() + "\n");
    }
}

// An openbox of the test's own, managing the screen until it is ended (TERM or KILL) or
// replaced by another (`openbox --replace`, as a desktop restarts its manager).
class OwnWindowManager {
public:
    explicit OwnWindowManager(const Scratch &scratch_, bool replace = false) : scratch(scratch_)
    {
        pid = fork();
        if (pid == 0) {
            setenv("XDG_CONFIG_HOME", scratch.path("config").c_str(), 1);
            setenv("XDG_CACHE_HOME", scratch.path("cache").c_str(), 1);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            if (replace)
                execlp("openbox", "openbox", "--sm-disable", "--replace", "--config-file", BATTLE_OPENBOX_RC,
                       static_cast<char *>(nullptr));
            else
                execlp("openbox", "openbox", "--sm-disable", "--config-file", BATTLE_OPENBOX_RC,
                       static_cast<char *>(nullptr));
            _exit(127);
        }
    }
    ~OwnWindowManager() { end(SIGKILL); }
    OwnWindowManager(const OwnWindowManager &) = delete;
    OwnWindowManager &operator=(const OwnWindowManager &) = delete;

    void end(int signal)
    {
        if (pid <= 0)
            return;
        kill(pid, signal);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    // Ended by itself (replaced by another); false when still running after the bound.
    bool waitForItsEnd(int timeoutMs)
    {
        bool ended = waitFor(
            timeoutMs, [&] { return waitpid(pid, nullptr, WNOHANG) == pid; }, 20);
        if (ended)
            pid = -1;
        return ended;
    }

private:
    const Scratch &scratch;
    int pid = -1;
};

// Whether a fighter's hit roll in the trace is a critical one (a roll under 6 doubles
// the damage of a hit).
bool hadCriticalHit(const std::vector<std::string> &lines)
{
    const std::string roll = " hitroll: ";
    for (const std::string &line : lines) {
        std::size_t at = line.find(roll);
        if (at != std::string::npos && std::stof(line.substr(at + roll.size())) < 6.0f)
            return true;
    }
    return false;
}

// replace: by another openbox, which gives the window the focus again on a machine with
// time to spare; replaceFocusingNothing: by a manager that gives it to no one, as a new
// manager on a slow machine does, in either order of its start.
enum class ManagerEnd { term,
                        kill,
                        replace,
                        replaceFocusingNothing };

struct ManagerCase {
    const char *label;
    ManagerEnd end;
    FocuslessManager::Order order = FocuslessManager::Order::announceThenFocus;
};

class ManagerGoes : public ::testing::TestWithParam<ManagerCase> {};

// The game played under a manager that then ends or is replaced: with the pointer away
// from the window, the keys typed next still play a turn.
TEST_P(ManagerGoes, TheKeysTypedAfterwardsStillPlayATurn)
{
    Scratch scratch("window-manager");
    std::unique_ptr<Display, int (*)(Display *)> watcher(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_NE(watcher, nullptr);
    xwindows::ignoreErrors(watcher.get());
    ASSERT_EQ(xwindows::windowManager(watcher.get()), "") << "a window manager already runs on this server";
    auto manager = std::make_unique<OwnWindowManager>(scratch);
    ASSERT_TRUE(waitFor(
        patienceMs, [&] { return xwindows::windowManager(watcher.get()) == "Openbox"; }, 20));

    // A critical hit in the first turn may end the fight at once (the Orc's Cleave can fell
    // the player), and a fight that is over plays no more turns: the game is started again,
    // a second later and so with other dice, until its first turn had no critical hit.
    std::unique_ptr<GameSession> session;
    Window window = 0;
    std::size_t played = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (session) {
            session->requestClose(window);
            ASSERT_EQ(session->waitForExit(patienceMs), 0) << session->errors();
            session.reset();
            sleepMs(1000);
        }
        session = std::make_unique<GameSession>(BATTLE_GAME_A, BATTLE_ASSETS);
        window = session->waitForWindow("Skarnfold");
        ASSERT_NE(window, 0u) << session->errors();
        waitForFirstFrames(*session, window);
        ASSERT_TRUE(session->waitForFocus(window, patienceMs));
        ASSERT_TRUE(session->key("Return"));
        played = session->waitForLines(2).size();
        ASSERT_GE(played, 2u) << session->output();
        // The turn's lines are all out once no more come.
        waitFor(patienceMs, [&] {
            std::size_t now = session->outputLines().size();
            sleepMs(500);
            return session->outputLines().size() == now;
        });
        std::vector<std::string> lines = session->outputLines();
        played = lines.size();
        if (!hadCriticalHit(lines))
            break;
    }
    GameSession &game = *session;

    std::unique_ptr<OwnWindowManager> successor;
    std::unique_ptr<FocuslessManager> focusless;
    switch (GetParam().end) {
    case ManagerEnd::term: manager->end(SIGTERM); break;
    case ManagerEnd::kill: manager->end(SIGKILL); break;
    case ManagerEnd::replace:
        successor = std::make_unique<OwnWindowManager>(scratch, true);
        ASSERT_TRUE(manager->waitForItsEnd(patienceMs));
        ASSERT_TRUE(waitFor(
            patienceMs, [&] { return xwindows::windowManager(watcher.get()) == "Openbox"; }, 20));
        // Keys typed while it starts may go to its own window, where it keeps the focus
        // until it has framed the windows it found: they are typed once it has framed the
        // game's.
        ASSERT_TRUE(waitFor(
            patienceMs, [&] { return xwindows::topLevel(watcher.get(), window) != window; }, 20));
        break;
    case ManagerEnd::replaceFocusingNothing:
        focusless = std::make_unique<FocuslessManager>();
        ASSERT_TRUE(focusless->askForTheScreen());
        ASSERT_TRUE(manager->waitForItsEnd(patienceMs));
        // The manager gone, the game holds the keyboard (the case above); the new one then
        // moves it to its own window.
        ASSERT_TRUE(game.waitForFocus(window, patienceMs));
        ASSERT_TRUE(focusless->takeOver(GetParam().order));
        ASSERT_EQ(xwindows::windowManager(watcher.get()), "Focusless");
        break;
    }
    ASSERT_EQ(std::system("xdotool mousemove 1900 1190"), 0);
    EXPECT_TRUE(game.waitForFocus(window, patienceMs)) << "the game did not take the keyboard back";
    ASSERT_TRUE(game.key("Return"));
    EXPECT_GE(game.waitForLines(played + 2).size(), played + 2) << game.output();
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0) << game.errors();
    EXPECT_EQ(game.errors(), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ends, ManagerGoes, ::testing::Values(
    ManagerCase{"Terminated", ManagerEnd::term},
    ManagerCase{"Killed", ManagerEnd::kill},
    ManagerCase{"Replaced", ManagerEnd::replace},
    ManagerCase{"ReplacedByOneThatAnnouncesItselfThenFocusesNothing", ManagerEnd::replaceFocusingNothing,
                FocuslessManager::Order::announceThenFocus},
    ManagerCase{"ReplacedByOneThatFocusesNothingThenAnnouncesItself", ManagerEnd::replaceFocusingNothing,
                FocuslessManager::Order::focusThenAnnounce}),
    [](const ::testing::TestParamInfo<ManagerCase> &each) { return std::string(each.param.label); });
// clang-format on

// A window of the test's own holding the focus, then a click on the game: the game takes
// the keyboard, as a clicked window does on Windows, whether or not a manager gives it.
TEST(OutsidePrograms, AClickedGameTakesTheKeyboardFromAnotherWindow)
{
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    waitForFirstFrames(game, window);
    Display *display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 1000, 700, 200, 100, 0, 0, 0);
    XMapRaised(display, other);
    XSync(display, False);
    bool moved = waitFor(patienceMs, [&] {
        XSetInputFocus(display, other, RevertToPointerRoot, CurrentTime);
        XSync(display, False);
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        return focus == other;
    });
    ASSERT_TRUE(moved);
    GameSession::Geometry client = game.client(window);
    std::string click = "xdotool mousemove " + std::to_string(client.x + 400) + " " + std::to_string(client.y + 300) +
                        " click 1";
    ASSERT_EQ(std::system(click.c_str()), 0);
    EXPECT_TRUE(game.waitForFocus(window, patienceMs));
    ASSERT_TRUE(game.key("Return"));
    EXPECT_GE(game.waitForLines(2).size(), 2u) << game.output();
    XCloseDisplay(display);
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0) << game.errors();
}

// The processor time the game's process has used, in the system's clock ticks.
long cpuTicks(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            user = std::stol(field);
        if (i == 15)
            system = std::stol(field);
    }
    return user + system;
}

// How the window is taken out of sight and brought back.
enum class Hiding { minimised,
                    unmapped,
                    covered };

struct HidingCase {
    const char *label;
    Hiding hiding;
};

class OutOfSight : public ::testing::TestWithParam<HidingCase> {};

// Hidden right after its first frames for longer than the opening banner lasts at the
// display's rate (200 frames, 3.3 s at 60 Hz), the game uses next to no processor and
// draws no frame: shown again, the banner is still there. A close request while hidden
// ends it at once.
TEST_P(OutOfSight, TheGameRestsDrawsNothingAndWakesForARestoreOrAClose)
{
    Hiding hiding = GetParam().hiding;
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS);
    if (hiding == Hiding::minimised && game.windowManager().empty())
        GTEST_SKIP() << "minimising needs a window manager";
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    waitForFirstFrames(game, window);

    Display *display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
    Window cover = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1920, 1200, 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    std::string id = std::to_string(window);
    auto hide = [&] {
        if (hiding == Hiding::minimised)
            return std::system(("xdotool windowminimize " + id).c_str()) == 0;
        if (hiding == Hiding::unmapped)
            return std::system(("xdotool windowunmap " + id).c_str()) == 0;
        XMapRaised(display, cover);
        XSync(display, False);
        return true;
    };
    auto show = [&] {
        if (hiding == Hiding::minimised)
            return std::system(("xdotool windowactivate " + id).c_str()) == 0;
        if (hiding == Hiding::unmapped)
            return std::system(("xdotool windowmap " + id).c_str()) == 0;
        XUnmapWindow(display, cover);
        XSync(display, False);
        return true;
    };

    ASSERT_TRUE(hide());
    sleepMs(500);
    long before = cpuTicks(game.processId());
    sleepMs(4500);
    long used = cpuTicks(game.processId()) - before;
    // Drawing at 60 frames a second takes a tenth of a core or more; resting, a few
    // wake-ups a second. 4 s at a tenth of a core would be 40 ticks of 10 ms.
    EXPECT_LT(used * 1000 / sysconf(_SC_CLK_TCK), 100) << "ms of processor in 4 s out of sight";

    ASSERT_TRUE(show());
    // Drawn by the game again, not what the screen held where the window is: the panel and
    // the red first command.
    auto shown = game.waitForPicture(window, [](const GameSession::Image &image) {
        return image.width > 0 && image.count(0, panelTop, 800, panelBottom, isWhite) > 100 &&
               image.count(0, menuRowTop, 150, menuRowBottom, isRed) > 20;
    });
    EXPECT_GT(shown.count(0, bannerTop, 800, bannerBottom, isWhite), 100) << "the banner went on counting frames";
    game.screenshot(window, std::string("back-in-sight-") + GetParam().label);

    ASSERT_TRUE(hide());
    sleepMs(500);
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0) << game.errors();
    EXPECT_EQ(game.errors(), "");
    XCloseDisplay(display);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Hidings, OutOfSight, ::testing::Values(
    HidingCase{"Minimised", Hiding::minimised},
    HidingCase{"Unmapped", Hiding::unmapped},
    HidingCase{"Covered", Hiding::covered}),
    [](const ::testing::TestParamInfo<HidingCase> &each) { return std::string(each.param.label); });
// clang-format on

} // namespace
