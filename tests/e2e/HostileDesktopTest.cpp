// The real game on desktops that treat it badly, most on a private X server of the test's
// own: a server that stops answering, a full one, screens too small for the desktop's
// scale or for the box, a window destroyed by another program, a machine without fonts.
// Each ends as a player would want: said on standard error in one "battle: " line, with
// the box where one can be shown, and the right status, within a bound.
#include <gtest/gtest.h>
#include "e2e/GameChecks.h"
#include "support/Waiting.h"
#include "support/x11/GameSession.h"
#include "e2e/PrivateServer.h"
#include "e2e/Scratch.h"
#include "e2e/ScopedVariable.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The shipped data in the scratch folder with spell.txt naming a move with a name far too
// long: the game stops at it with its longest kind of message, 120 characters.
std::string brokenData(const Scratch &scratch)
{
    fs::path data = scratch.path("data");
    fs::copy(BATTLE_ASSETS, data, fs::copy_options::recursive);
    fs::remove(data / "moves/spell.txt");
    std::ofstream(data / "moves/spell.txt") << "Poison" << std::string(90, 'A') << " 2.0 1.0 2 0\n";
    return data.string();
}

// A process stopped (SIGSTOP) for a scope and resumed when it goes, or before. The signal
// takes effect when the process next runs, which on a busy machine can be a while: the
// scope begins once the system says the process is stopped, so that no game started in it
// finds the server still answering.
class Stopped {
public:
    explicit Stopped(int pid_) : pid(pid_)
    {
        kill(pid, SIGSTOP);
        waitFor(
            patienceMs, [&] { return state() == 'T'; }, 5);
    }
    ~Stopped() { resume(); }
    Stopped(const Stopped &) = delete;
    Stopped &operator=(const Stopped &) = delete;
    void resume()
    {
        if (pid > 0)
            kill(pid, SIGCONT);
        pid = -1;
    }

private:
    // The process's state letter in /proc (T: stopped by a signal).
    char state() const
    {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        std::size_t end = text.rfind(')');
        return end != std::string::npos && end + 2 < text.size() ? text[end + 2] : '?';
    }

    int pid;
};

// Clients of the test's own on an X server until it takes no more: each a socket that
// made the X handshake and holds its place. The server says it is full in its refusal.
class HeldClients {
public:
    explicit HeldClients(const std::string &display)
    {
        std::string path = "/tmp/.X11-unix/X" + display.substr(1, display.find('.') - 1);
        for (int i = 0; i < 1024 && !full; ++i) {
            int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            path.copy(address.sun_path, sizeof address.sun_path - 1);
            // Little-endian, protocol 11.0, no authorisation.
            const unsigned char setup[12] = {0x6c, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            unsigned char head[8] = {};
            pollfd answer{fd, POLLIN, 0};
            bool answered = connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
                            write(fd, setup, sizeof setup) == static_cast<ssize_t>(sizeof setup) &&
                            poll(&answer, 1, 10000) == 1 && read(fd, head, sizeof head) == sizeof head;
            if (answered && head[0] == 1) {
                held.push_back(fd);
                continue;
            }
            std::string reason(head[1], '\0');
            if (answered && !reason.empty())
                reason.resize(static_cast<std::size_t>(std::max<ssize_t>(0, read(fd, reason.data(), reason.size()))));
            full = answered && reason.find("Maximum number of clients reached") != std::string::npos;
            close(fd);
            if (!full)
                break;
        }
    }
    ~HeldClients()
    {
        for (int fd : held)
            close(fd);
    }
    HeldClients(const HeldClients &) = delete;
    HeldClients &operator=(const HeldClients &) = delete;

    bool isFull() const { return full && !held.empty(); }
    void release(std::size_t count)
    {
        for (; count > 0 && !held.empty(); --count) {
            close(held.back());
            held.pop_back();
        }
    }

private:
    std::vector<int> held;
    bool full = false;
};

std::string errorsOnceSaid(GameSession &game)
{
    waitFor(patienceMs, [&] { return !reasonLines(game.errors()).empty() || !game.running(); }, 10);
    return game.errors();
}

// A server that takes connections and never answers (stopped): the game gives up within
// its bound, says so, and as no box can be shown there writes the box's text.
TEST(HostileDesktop, AStoppedXServerIsGivenUpWithinTheBoundWithItsLineAndStatusOne)
{
    Scratch scratch("battle-desktop");
    PrivateServer server("");
    ASSERT_FALSE(server.display.empty()) << "the private X server did not start";
    int xvfb = server.serverProcess();
    ASSERT_GT(xvfb, 0);
    GameSession::Host host = GameSession::Host::native();
    host.launcher = scratch.launcher("export DISPLAY=" + server.display + "\nexec \"$1\"");
    {
        Stopped stopped(xvfb);
        auto start = std::chrono::steady_clock::now();
        GameSession game(BATTLE_GAME_A, BATTLE_ASSETS, host); // looks at the suite's server
        int status = game.waitForExit(patienceMs);
        double seconds = secondsSince(start);
        std::string errors = game.errors();
        EXPECT_EQ(status, 1) << errors;
        // Five seconds of the game's own clock, and whatever a loaded machine adds.
        EXPECT_LT(seconds, 20.0);
        std::vector<std::string> lines = reasonLines(errors);
        ASSERT_EQ(lines.size(), 1u) << errors;
        EXPECT_EQ(lines[0].rfind("battle: the X display \"" + server.display + "\" does not answer", 0), 0u)
            << lines[0];
        EXPECT_NE(errors.find("ERROR: Window Creation Error.\n"), std::string::npos) << errors;
        std::printf("[ says why ] after %.1f s: %s\n", seconds, lines[0].c_str());
    }
    // Resumed, the server answers again (and is stopped with the test's end).
    std::string answers = "DISPLAY=" + server.display + " timeout -k 5 20 xdpyinfo >/dev/null 2>&1";
    EXPECT_EQ(std::system(answers.c_str()), 0);
}

// The same server resumed a second into the game's wait: the answer comes within the
// bound, and the game plays.
TEST(HostileDesktop, AnXServerAnsweringLateWithinTheBoundStartsTheGame)
{
    Scratch scratch("battle-desktop");
    PrivateServer server("");
    ASSERT_FALSE(server.display.empty()) << "the private X server did not start";
    int xvfb = server.serverProcess();
    ASSERT_GT(xvfb, 0);
    ScopedVariable shown("DISPLAY", server.display);
    GameSession::Host host = GameSession::Host::native();
    host.launcher = scratch.launcher(scratch.waitForGo() + "\nexec \"$1\"");
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS, host); // its own connection made before the stop
    {
        Stopped stopped(xvfb);
        scratch.go();
        sleepMs(1000);
    }
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
    EXPECT_EQ(reasonLines(game.errors()), std::vector<std::string>{}) << game.errors();
}

// A server with every client place taken: one line of the game's own names the refusal
// (none of Xlib's), and when places free within the retry the game starts.
TEST(HostileDesktop, AFullXServerIsSaidOnceWithItsRefusalAndFreedPlacesStartTheGame)
{
    Scratch scratch("battle-desktop");
    PrivateServer server("-maxclients 64");
    ASSERT_FALSE(server.display.empty()) << "the private X server did not start";
    ScopedVariable shown("DISPLAY", server.display);
    GameSession::Host host = GameSession::Host::native();
    host.launcher = scratch.launcher(scratch.waitForGo() + "\nexec \"$1\"");
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS, host); // its own connection taken first
    HeldClients others(server.display);
    ASSERT_TRUE(others.isFull()) << "the private X server was not filled";
    scratch.go();
    std::string said = errorsOnceSaid(game);
    ASSERT_FALSE(reasonLines(said).empty()) << said;
    // The game's own two connections: SDL's display and the one it keeps for its requests.
    others.release(2);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    std::string errors = game.errors();
    EXPECT_EQ(reasonLines(errors),
              std::vector<std::string>{"battle: the X display \"" + server.display +
                                       "\" refused the connection (too many clients); trying again for 2 seconds"})
        << errors;
    EXPECT_EQ(errors.find("Maximum number of clients"), std::string::npos) << errors;
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
}

// A full server with one place freed: SDL's first connection takes it, its second is
// turned away, and Xlib writes the refusal on standard error itself. The game says it in
// its own lines only (asked again for two seconds, then given up with status 1, its box
// shown or, where none can be, its text written): no raw Xlib line among them.
TEST(HostileDesktop, AServerFullAgainAfterTheFirstConnectionIsSaidInTheGamesOwnLinesOnly)
{
    Scratch scratch("battle-desktop");
    PrivateServer server("-maxclients 64");
    ASSERT_FALSE(server.display.empty()) << "the private X server did not start";
    ScopedVariable shown("DISPLAY", server.display);
    GameSession::Host host = GameSession::Host::native();
    host.launcher = scratch.launcher(scratch.waitForGo() + "\nexec \"$1\"");
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS, host);
    HeldClients others(server.display);
    ASSERT_TRUE(others.isFull()) << "the private X server was not filled";
    others.release(1);
    scratch.go();
    // Given up, the game shows its box on the place it had: room for xdotool to answer it.
    waitFor(patienceMs, [&] { return reasonLines(game.errors()).size() >= 2 || !game.running(); }, 10);
    others.release(2);
    if (game.running() && game.waitForWindow("ERROR") != 0)
        game.key("Return");
    EXPECT_EQ(game.waitForExit(patienceMs), 1) << game.errors();
    std::string errors = game.errors();
    std::string name = "the X display \"" + server.display + "\"";
    EXPECT_EQ(reasonLines(errors),
              (std::vector<std::string>{"battle: " + name + " refused the connection (too many clients); trying again for 2 seconds",
                                        "battle: cannot open X display \"" + server.display + "\": too many clients"}))
        << errors;
    EXPECT_EQ(errors.find("Maximum number of clients"), std::string::npos) << errors;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.rfind("battle: ", 0) == 0 || line == "ERROR: Window Creation Error.") << line;
}

// The window's size on a screen of a size of its own at a desktop's resolution.
struct FitCase {
    const char *label;
    const char *screen; // WIDTHxHEIGHTxDEPTH
    int width, height;
    int dpi;
    int factor; // the largest whole factor up to the desktop's at which 800 x 600 fits
};
void PrintTo(const FitCase &c, std::ostream *out) { *out << c.label; }

class HostileScale : public ::testing::TestWithParam<FitCase> {};

TEST_P(HostileScale, TheWindowIsShownAtTheLargestFactorThatFitsTheScreen)
{
    const FitCase &c = GetParam();
    PrivateServer server("", c.screen);
    ASSERT_FALSE(server.display.empty()) << "the private X server did not start";
    ScopedVariable shown("DISPLAY", server.display);
    std::string merge = "echo 'Xft.dpi: " + std::to_string(c.dpi) + "' | xrdb -nocpp -merge";
    ASSERT_EQ(std::system(merge.c_str()), 0);
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    GameSession::Geometry client = game.client(window);
    EXPECT_EQ(client.width, 800 * c.factor);
    EXPECT_EQ(client.height, 600 * c.factor);
    GameSession::Geometry frame = game.frame(window);
    EXPECT_GE(frame.x, 0);
    EXPECT_GE(frame.y, 0);
    EXPECT_LE(frame.x + frame.width, c.width);
    EXPECT_LE(frame.y + frame.height, c.height);
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
    EXPECT_EQ(game.errors(), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Screens, HostileScale, ::testing::Values(
    FitCase{"Dpi192On1920x1080", "1920x1080x24", 1920, 1080, 192, 1},
    FitCase{"Dpi192On3840x2160", "3840x2160x24", 3840, 2160, 192, 2},
    FitCase{"Dpi768On1024x768", "1024x768x24", 1024, 768, 768, 1}),
    [](const ::testing::TestParamInfo<FitCase> &each) { return std::string(each.param.label); });
// clang-format on

// Another program destroys the game's window (xdotool's windowclose is XDestroyWindow):
// the game ends as when its window is closed, and says what happened.
TEST(HostileDesktop, AWindowDestroyedByAnotherProgramEndsTheGameAsClosingItWithItsLine)
{
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    waitForFirstFrames(game, window);
    std::string destroy = "xdotool windowclose " + std::to_string(window);
    ASSERT_EQ(std::system(destroy.c_str()), 0);
    EXPECT_EQ(game.waitForExit(patienceMs), 0) << game.errors();
    std::string errors = game.errors();
    EXPECT_EQ(reasonLines(errors),
              std::vector<std::string>{"battle: the window \"Skarnfold\" was destroyed by another program: the game "
                                       "ends as when it is closed"})
        << errors;
    EXPECT_EQ(errors.find("X Error of failed request"), std::string::npos) << errors;
}

// The pixels of the screen in the default button's blue frame (0x0078D7).
int blueFramePixels(Display *display)
{
    int screen = DefaultScreen(display);
    int width = DisplayWidth(display, screen), height = DisplayHeight(display, screen);
    XImage *image = XGetImage(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return 0;
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            count += (XGetPixel(image, x, y) & 0xffffff) == 0x0078D7 ? 1 : 0;
    XDestroyImage(image);
    return count;
}

// On a screen smaller than the box would be, the box is inside it, its OK button drawn
// where the player sees it, and it takes the keyboard: Return answers it.
TEST(HostileDesktop, OnA320By240ScreenTheBoxAndItsButtonAreInsideTheScreenAndReturnAnswers)
{
    Scratch scratch("battle-desktop");
    PrivateServer server("", "320x240x24");
    ASSERT_FALSE(server.display.empty()) << "the private X server did not start";
    ScopedVariable shown("DISPLAY", server.display);
    GameSession game(BATTLE_GAME_A, brokenData(scratch));
    Window box = game.waitForWindow("ERROR");
    ASSERT_NE(box, 0u) << game.errors();
    GameSession::Geometry client = game.client(box);
    EXPECT_GE(client.x, 0);
    EXPECT_GE(client.y, 0);
    EXPECT_LE(client.x + client.width, 320);
    EXPECT_LE(client.y + client.height, 240);
    Display *display = XOpenDisplay(server.display.c_str());
    ASSERT_NE(display, nullptr);
    int blue = 0;
    waitFor(patienceMs, [&] { return (blue = blueFramePixels(display)) != 0; });
    XCloseDisplay(display);
    // Its frame is 75 x 23 pixels: two rings of them.
    EXPECT_GE(blue, 2 * (75 + 23)) << "the OK button's frame is not on the screen";
    ASSERT_TRUE(game.waitForFocus(box, patienceMs));
    ASSERT_TRUE(game.key("Return"));
    EXPECT_EQ(game.waitForExit(patienceMs), 1);
}

// A machine with no font at all (fontconfig configured with none): the box still comes
// as the game's own, takes the keyboard (on a bare server too) and answers Return.
TEST(HostileDesktop, WithoutAnyFontTheBoxTakesTheKeyboardAndAnswersReturn)
{
    Scratch scratch("battle-desktop");
    std::ofstream(scratch.path("fonts.conf")) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    GameSession::Host host = GameSession::Host::native();
    host.launcher = scratch.launcher("export FONTCONFIG_FILE=" + Scratch::quoted(scratch.path("fonts.conf")) + "\nexec \"$1\"");
    GameSession game(BATTLE_GAME_A, brokenData(scratch), host);
    Window box = game.waitForWindow("ERROR");
    ASSERT_NE(box, 0u) << game.errors();
    ASSERT_TRUE(game.waitForFocus(box, patienceMs)) << "the box does not take the keyboard";
    ASSERT_TRUE(game.key("Return"));
    EXPECT_EQ(game.waitForExit(patienceMs), 1);
    std::vector<std::string> lines = reasonLines(game.errors());
    ASSERT_EQ(lines.size(), 1u) << game.errors();
    EXPECT_NE(lines[0].find("moves/spell.txt:1: name \"Poison"), std::string::npos) << lines[0];
}

} // namespace
