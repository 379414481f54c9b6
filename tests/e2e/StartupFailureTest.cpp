// The real game started from its data folder on systems where its window cannot be made:
// no X server behind the display, a server without GLX, no GL library, a GL context the
// server refuses. Each must say why on standard error, in one "battle: " line with the
// system's own reason, show its box (answered as a player does) or, with no display to
// show it on, write the box's text, and end with status 1 within seconds.
#include <gtest/gtest.h>
#include "support/Waiting.h"
#include "support/x11/GameSession.h"
#include "support/x11/XWindows.h"
#include "e2e/PrivateServer.h"
#include "e2e/Scratch.h"
#include "e2e/ScopedVariable.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A display number no X server has, held for the test: its abstract socket (the one Xlib
// tries first) bound here, so that no server can take the number meanwhile and a client
// is refused at once; neither a lock file nor a socket file is there.
class UnusedDisplay {
public:
    UnusedDisplay()
    {
        for (int n = 600 + getpid() % 300; n < 1000 && socketFd < 0; ++n) {
            std::string socketFile = "/tmp/.X11-unix/X" + std::to_string(n);
            if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock") || fs::exists(socketFile))
                continue;
            int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::copy(socketFile.begin(), socketFile.end(), address.sun_path + 1); // abstract: a NUL first
            auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + socketFile.size());
            if (bind(fd, reinterpret_cast<sockaddr *>(&address), length) == 0) {
                number = n;
                socketFd = fd;
            } else {
                close(fd);
            }
        }
    }
    ~UnusedDisplay()
    {
        if (socketFd >= 0)
            close(socketFd);
        if (!link.empty())
            fs::remove(link);
    }
    UnusedDisplay(const UnusedDisplay &) = delete;
    UnusedDisplay &operator=(const UnusedDisplay &) = delete;

    std::string name() const { return ":" + std::to_string(number); }
    bool held() const { return socketFd >= 0; }

    // Waits for the first client to connect here, turns it away (closes the connection
    // before the X handshake, as a server busy with other clients may), and then refuses
    // every connection. False when no client came.
    bool turnAwayFirstClient(int timeoutMs)
    {
        if (socketFd < 0 || listen(socketFd, 4) != 0)
            return false;
        pollfd waiting{socketFd, POLLIN, 0};
        int client = poll(&waiting, 1, timeoutMs) == 1 ? accept(socketFd, nullptr, nullptr) : -1;
        close(socketFd);
        socketFd = -1;
        if (client < 0)
            return false;
        close(client);
        return true;
    }
    // From now on a client connecting here reaches the X server of `display` (":N"), as if
    // that server had come up under this number: its socket file, linked.
    bool leadTo(const std::string &display)
    {
        std::string target = "/tmp/.X11-unix/X" + display.substr(1, display.find('.') - 1);
        link = "/tmp/.X11-unix/X" + std::to_string(number);
        std::error_code error;
        fs::create_symlink(target, link, error);
        return !error && fs::exists(target);
    }

private:
    int number = -1;
    int socketFd = -1;
    std::string link;
};

// What a start-up failure must say: a line that starts with `start` and holds `detail`.
struct Reason {
    std::string start, detail;
};

enum class Server {
    Suites,     // the suite's own X server
    WithoutGlx, // a private one started with "-extension GLX"
    Unused,     // DISPLAY names a display no server has
    Missing,    // no DISPLAY at all
};

struct StartupCase {
    const char *label;
    Server server;
    std::string launch; // bash lines, the game binary as $1; its display already in DISPLAY
    std::vector<Reason> reasons;
    bool retried; // the X connection was tried for two seconds first
};
void PrintTo(const StartupCase &c, std::ostream *out) { *out << c.label; }

class StartupFailure : public ::testing::TestWithParam<StartupCase> {};

TEST_P(StartupFailure, SaysWhyShowsTheBoxAndEndsWithStatusOneWithinSeconds)
{
    const StartupCase &c = GetParam();
    Scratch scratch("battle-startup");
    std::optional<PrivateServer> server;
    std::optional<UnusedDisplay> unused;
    std::optional<std::string> display;
    if (const char *suites = std::getenv("DISPLAY"))
        display = suites;
    if (c.server == Server::WithoutGlx) {
        server.emplace("-extension GLX");
        ASSERT_FALSE(server->display.empty()) << "the private X server without GLX did not start";
        display = server->display;
    } else if (c.server == Server::Unused) {
        unused.emplace();
        ASSERT_TRUE(unused->held()) << "no display number was free";
        display = unused->name();
    } else if (c.server == Server::Missing) {
        display.reset();
    }
    auto fill = [&](std::string text) {
        for (auto [name, value] : {std::pair<std::string, std::string>{"$display", display.value_or("")},
                                   {"$scratch", scratch.path("").string()}})
            for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name))
                text.replace(at, name.size(), value);
        return text;
    };

    // The game runs on the display the session looks at and xdotool types to.
    ScopedVariable shown("DISPLAY", display);
    ScopedVariable noWayland("WAYLAND_DISPLAY", std::nullopt);
    GameSession::Host host = GameSession::Host::native();
    host.launcher = scratch.launcher(fill(c.launch));
    auto start = std::chrono::steady_clock::now();
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS, host);
    bool onScreen = c.server == Server::Suites || c.server == Server::WithoutGlx;
    if (onScreen) {
        Window box = game.waitForWindow("ERROR");
        ASSERT_NE(box, 0u) << "no error box came; standard error:\n"
                           << game.errors();
        // Return to the box itself, which needs no focus for it.
        std::string answer = "xdotool key --window " + std::to_string(box) + " Return 2>/dev/null";
        EXPECT_EQ(std::system(answer.c_str()), 0);
    }
    int status = game.waitForExit(patienceMs);
    double seconds = secondsSince(start);
    std::string errors = game.errors();
    EXPECT_EQ(status, 1) << errors;
    EXPECT_LT(seconds, 30.0);
    // The game's own clock bounds the retries, whatever the machine's speed.
    if (c.retried) {
        EXPECT_GE(seconds, 2.0) << "the connection was not tried again for two seconds";
    }

    std::vector<std::string> lines = reasonLines(errors);
    ASSERT_EQ(lines.size(), c.reasons.size()) << errors;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string expectedStart = fill(c.reasons[i].start);
        EXPECT_EQ(lines[i].rfind(expectedStart, 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find(c.reasons[i].detail, expectedStart.size()), std::string::npos) << lines[i];
        // A line that ends in ": " goes on with the system's reason.
        if (expectedStart.size() >= 2 && expectedStart.compare(expectedStart.size() - 2, 2, ": ") == 0) {
            EXPECT_GT(lines[i].size(), expectedStart.size()) << "no reason after \"" << expectedStart << "\"";
        }
        std::printf("[ says why ] %s: %s\n", c.label, lines[i].c_str());
    }
    // The box's text where no box could be shown; neither Xlib's own exit nor a Wayland
    // attempt where no Wayland session is.
    EXPECT_EQ(errors.find("ERROR: Window Creation Error.\n") != std::string::npos, !onScreen) << errors;
    EXPECT_EQ(errors.find("X Error of failed request"), std::string::npos) << errors;
    if (c.launch.find("WAYLAND_DISPLAY") == std::string::npos) {
        EXPECT_EQ(errors.find("Wayland"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("XDG_RUNTIME_DIR"), std::string::npos) << errors;
    }
    EXPECT_EQ(game.output(), "");
}

const std::string cannotCreateTheWindow = "battle: cannot create the window: ";

// clang-format off
std::vector<StartupCase> startupCases()
{
    std::vector<StartupCase> cases{
        {"NoServerBehindTheDisplay", Server::Unused, "exec \"$1\"",
         {{"battle: the X display \"$display\" refused the connection (", "connection refused); trying again"},
          {"battle: cannot open X display \"$display\": ", "connection refused"}}, true},
        {"NoServerBehindTheDisplayInAWaylandSession", Server::Unused,
         "export WAYLAND_DISPLAY=battle-no-compositor XDG_RUNTIME_DIR=\"$scratch\"\nexec \"$1\"",
         {{"battle: the X display \"$display\" refused the connection (", "connection refused); trying again"},
          {"battle: cannot open X display \"$display\": ", "connection refused"},
          {"battle: cannot connect to Wayland display \"battle-no-compositor\": ", ""}}, true},
        // A socket's path with a display number after it, where the path is a plain file.
        {"DisplayNamesARegularFile", Server::Missing, "touch \"$scratch/display\"\nexport DISPLAY=\"$scratch/display:0\"\nexec \"$1\"",
         {{"battle: cannot open X display \"$scratch/display:0\": ", "not a socket"}}, false},
        {"NoDisplayAtAll", Server::Missing, "exec \"$1\"",
         {{"battle: no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set", ""}}, false},
        {"ServerWithoutGlx", Server::WithoutGlx, "exec \"$1\"", {{cannotCreateTheWindow, "GLX"}}, false},
        // As on a machine without Debian's libgl1: the GL library SDL loads at run time is
        // not there. SDL opens the one SDL_OPENGL_LIBRARY names, here a file of an empty
        // folder, so no privilege is needed (no namespace, no mount) and the loader's
        // refusal is the same.
        {"NoGlLibrary", Server::Suites, "export SDL_OPENGL_LIBRARY=\"$scratch/libGL.so.1\"\nexec \"$1\"",
         {{cannotCreateTheWindow, "libGL.so.1: cannot open shared object file"}}, false},
        // Mesa falls back to an indirect context when it cannot make a direct one; the X
        // server (Xvfb, as most today) refuses indirect GLX.
        {"IndirectContextRefused", Server::Suites, "export LIBGL_ALWAYS_INDIRECT=1\nexec \"$1\"",
         {{cannotCreateTheWindow, "X_GLXCreateContext (GLX "}}, false},
    };
#if !defined(__SANITIZE_ADDRESS__)
    // A small address space: Mesa's software renderer does not load. Mesa's words for it
    // differ by release (Mesa 22 falls back to an indirect context the X server refuses,
    // "X_GLXCreateContext"; Mesa 25 finds "no matching GLX visual"): what holds on any is
    // the game's own line with a reason after it, the box and status 1.
    // (AddressSanitizer cannot run in it.)
    cases.push_back({"AddressSpaceTooSmallForMesa", Server::Suites, "ulimit -v 200000\nexec \"$1\"",
                     {{cannotCreateTheWindow, ""}}, false});
#endif
    return cases;
}
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, StartupFailure, ::testing::ValuesIn(startupCases()),
                         [](const ::testing::TestParamInfo<StartupCase> &tested) { return std::string(tested.param.label); });

// While many clients connect at once, the X server may turn one away; the game says so
// once, asks again and plays. Here the first connection is closed before its handshake
// and the server is reached on a later try.
TEST(StartupRetry, AConnectionTheXServerTurnsAwayIsTriedAgainAndTheGamePlays)
{
    const char *suites = std::getenv("DISPLAY");
    ASSERT_NE(suites, nullptr);
    Scratch scratch("battle-startup");
    UnusedDisplay later;
    ASSERT_TRUE(later.held()) << "no display number was free";
    GameSession::Host host = GameSession::Host::native();
    host.launcher = scratch.launcher("export DISPLAY=" + later.name() + "\nexec \"$1\"");
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS, host); // looks at the suite's server
    ASSERT_TRUE(later.turnAwayFirstClient(patienceMs)) << "the game never connected; standard error:\n"
                                                       << game.errors();
    ASSERT_TRUE(later.leadTo(suites));
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
    // Said once, with the refusal, and never by Xlib.
    EXPECT_EQ(reasonLines(game.errors()),
              std::vector<std::string>{"battle: the X display \"" + later.name() +
                                       "\" refused the connection (the server closed the connection); trying again "
                                       "for 2 seconds"})
        << game.errors();
}

// An X server that ends under the game (the session closed, the server killed) ends it
// with status 1 and its reason, not Xlib's own line. The session looks at the suite's
// server, so that its own connection does not break with the private one.
TEST(LostConnection, TheXServerEndingUnderTheGameEndsItWithStatusOneAndSaysSo)
{
    Scratch scratch("battle-startup");
    std::optional<PrivateServer> server(std::in_place, "");
    ASSERT_FALSE(server->display.empty()) << "the private X server did not start";
    const std::string display = server->display;
    GameSession::Host host = GameSession::Host::native();
    host.launcher = scratch.launcher("export DISPLAY=" + display + "\nexec \"$1\"");
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS, host);
    // Looked for on a connection of the test's own, closed before the server goes.
    Display *onServer = XOpenDisplay(display.c_str());
    ASSERT_NE(onServer, nullptr);
    Window window = 0;
    waitFor(
        patienceMs,
        [&] {
            window = xwindows::withTitle(onServer, xwindows::tree(onServer), "Skarnfold");
            return window != 0 || !game.running();
        },
        50);
    XCloseDisplay(onServer);
    ASSERT_NE(window, 0u) << "the game's window never came; standard error:\n" << game.errors();
    server.reset();
    EXPECT_EQ(game.waitForExit(patienceMs), 1);
    std::vector<std::string> lines = reasonLines(game.errors());
    ASSERT_EQ(lines.size(), 1u) << game.errors();
    EXPECT_EQ(lines[0].rfind("battle: lost the connection to X display \"" + display + "\": ", 0), 0u) << lines[0];
    EXPECT_EQ(game.errors().find("X connection to"), std::string::npos) << game.errors();
    std::printf("[ says why ] %s\n", lines[0].c_str());
}

} // namespace
