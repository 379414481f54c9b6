// GoogleTest before Xlib, whose macros (None, Bool) would rewrite its names.
#include <gtest/gtest.h>

#include "support/x11/GameSession.h"
#include "support/x11/XWindows.h"

#include <X11/Xutil.h>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string readFile(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

std::vector<std::string> reasonLines(const std::string &errors)
{
    std::vector<std::string> lines;
    std::istringstream in(errors);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("battle: ", 0) == 0)
            lines.push_back(line);
    return lines;
}

bool isRed(std::array<uint8_t, 3> p) { return p[0] > 160 && p[1] < 60 && p[2] < 60; }
bool isWhite(std::array<uint8_t, 3> p) { return p[0] > 160 && p[1] > 160 && p[2] > 160; }
bool isLit(std::array<uint8_t, 3> p) { return p[0] > 40 || p[1] > 40 || p[2] > 40; }

GameSession::Host GameSession::Host::native()
{
    return {};
}

GameSession::Host GameSession::Host::wine(const std::string &program)
{
    Host host;
    host.launcher = program;
    host.wineWindows = true;
    host.crlf = true;
    // Wine takes longer to start a program and to let it answer keys; the first start in a
    // new prefix (explorer and Wine's services coming up) is the longest, minutes on a busy
    // machine of two cores.
    host.windowTimeoutMs = 300000;
    host.settleMs = 200;
    return host;
}

GameSession::GameSession(const std::string &binary, const std::string &workingDirectory, const Host &host_,
                         bool withDisplay)
    : host(host_)
{
    display = XOpenDisplay(nullptr);
    xwindows::ignoreErrors(display);
    static int serial = 0;
    std::string base = std::filesystem::temp_directory_path() /
                       ("battle-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    outPath = base + ".out";
    errPath = base + ".err";
    pid = fork();
    if (pid == 0) {
        // A process group of its own, so that the game and whatever it starts (a message
        // box, Wine's processes) end together with the session.
        setpgid(0, 0);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (!withDisplay) {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
        }
        if (chdir(workingDirectory.c_str()) != 0)
            _exit(126);
        if (host.launcher.empty())
            execl(binary.c_str(), binary.c_str(), static_cast<char *>(nullptr));
        else
            execlp(host.launcher.c_str(), host.launcher.c_str(), binary.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    if (pid > 0)
        setpgid(pid, pid);
}

GameSession::~GameSession()
{
    // The whole group, also when the game itself has ended: a process it started may
    // still be there.
    if (pid > 0) {
        bool wasRunning = running();
        kill(-pid, SIGKILL);
        if (wasRunning)
            waitpid(pid, nullptr, 0);
    }
    if (display)
        XCloseDisplay(display);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
}

bool GameSession::running()
{
    if (pid <= 0 || status >= 0)
        return false;
    int raw = 0;
    if (waitpid(pid, &raw, WNOHANG) == pid) {
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return false;
    }
    return true;
}

int GameSession::waitForExit(int timeoutMs)
{
    return waitFor(timeoutMs, [this] { return !running(); }, 10) ? status : -1;
}

bool GameSession::ours(Window window)
{
    // A window without _NET_WM_PID may be ours; Wine's windows carry Wine's own pid.
    long owner = host.wineWindows ? -1 : xwindows::owner(display, window);
    return owner == -1 || owner == pid || getpgid(static_cast<pid_t>(owner)) == pid;
}

Window GameSession::waitForWindow(const std::string &title)
{
    if (!display)
        return 0;
    Window found = 0;
    waitFor(
        host.windowTimeoutMs,
        [&] {
            found = xwindows::withTitle(display, xwindows::clients(display), title, [this](Window candidate) {
                return ours(candidate) && xwindows::isViewable(display, candidate);
            });
            return found != 0 || !running();
        },
        50);
    return found;
}

bool GameSession::waitForFocus(Window window, int timeoutMs)
{
    if (!display)
        return false;
    return waitFor(
        timeoutMs,
        [&] {
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(display, &focus, &revert);
            return focus == window;
        },
        10);
}

std::string GameSession::windowManager()
{
    return display ? xwindows::windowManager(display) : "";
}

GameSession::Geometry GameSession::frame(Window window)
{
    // The outer corner of the top-level window, border included.
    Window outer = xwindows::topLevel(display, window), root;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display, outer, &root, &x, &y, &width, &height, &border, &depth);
    return {x, y, static_cast<int>(width + 2 * border), static_cast<int>(height + 2 * border)};
}

GameSession::Geometry GameSession::inside(Window window)
{
    Window root, child;
    int x, y;
    unsigned width, height, border, depth;
    XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth);
    XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
    return {x, y, static_cast<int>(width), static_cast<int>(height)};
}

GameSession::Geometry GameSession::client(Window window)
{
    if (!host.wineWindows)
        return inside(window);
    // The largest child: the rest are Wine's 1 x 1 helper windows.
    Geometry best{0, 0, 0, 0};
    for (Window child : xwindows::children(display, window)) {
        Geometry g = inside(child);
        if (g.width * g.height > best.width * best.height)
            best = g;
    }
    return best;
}

bool GameSession::key(const std::string &keys, int delayMs, bool settle)
{
    std::string command = "xdotool key --delay " + std::to_string(delayMs) + " " + keys;
    bool sent = std::system(command.c_str()) == 0;
    if (!sent)
        std::fprintf(stderr, "GameSession: '%s' failed\n", command.c_str());
    if (settle)
        sleepMs(host.settleMs);
    return sent;
}

bool GameSession::keyTo(Window window, const std::string &keys)
{
    if (host.wineWindows)
        return key(keys);
    // No window manager gives a new window the focus here.
    std::string command = "xdotool windowfocus --sync " + std::to_string(window) + " key " + keys;
    return std::system(command.c_str()) == 0;
}

void GameSession::requestClose(Window window)
{
    xwindows::requestClose(display, window);
}

std::array<uint8_t, 3> GameSession::Image::at(int x, int y) const
{
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

int GameSession::Image::count(int x0, int y0, int x1, int y1, bool (*test)(std::array<uint8_t, 3>)) const
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += test(at(x, y)) ? 1 : 0;
    return n;
}

GameSession::Image GameSession::grab(Window window)
{
    Image image;
    Geometry g = client(window);
    if (g.width <= 0 || g.height <= 0)
        return image;
    // Under Wine from the screen itself: the GL picture is in the client window, the frame
    // around it.
    XImage *x = host.wineWindows
                    ? XGetImage(display, DefaultRootWindow(display), g.x, g.y, static_cast<unsigned>(g.width),
                                static_cast<unsigned>(g.height), AllPlanes, ZPixmap)
                    : XGetImage(display, window, 0, 0, static_cast<unsigned>(g.width),
                                static_cast<unsigned>(g.height), AllPlanes, ZPixmap);
    if (!x)
        return image;
    image.width = g.width;
    image.height = g.height;
    image.rgb.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height) * 3);
    std::size_t i = 0;
    for (int y = 0; y < g.height; ++y)
        for (int col = 0; col < g.width; ++col) {
            unsigned long p = XGetPixel(x, col, y);
            image.rgb[i++] = static_cast<uint8_t>((p & x->red_mask) >> 16);
            image.rgb[i++] = static_cast<uint8_t>((p & x->green_mask) >> 8);
            image.rgb[i++] = static_cast<uint8_t>(p & x->blue_mask);
        }
    XDestroyImage(x);
    return image;
}

GameSession::Image GameSession::waitForPicture(Window window, const std::function<bool(const Image &)> &shows,
                                               int timeoutMs)
{
    Image image;
    waitFor(timeoutMs, [&] {
        image = grab(window);
        return shows(image);
    });
    return image;
}

std::string GameSession::screenshot(Window window, const std::string &name)
{
    std::filesystem::create_directories(BATTLE_SCREENSHOTS);
    // Under a window manager with its frame, and named after the manager, so that the two
    // runs of a suite keep their pictures apart.
    std::string manager = windowManager();
    for (char &c : manager)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string file =
        std::string(BATTLE_SCREENSHOTS) + "/" + (manager.empty() ? "" : manager + "-") + name + ".png";
    // The screen around the whole window: a window manager's frame and Wine's are outside
    // the window itself. Grabbed from the root window, which never goes away (import on a
    // window that had just closed hung the X server), and ended if it takes too long.
    Geometry g = frame(window);
    if (g.width <= 0 || g.height <= 0) {
        ADD_FAILURE() << "screenshot '" << name << "': the window is gone";
        return file;
    }
    // Started without a shell, so that a path with spaces or quotes reaches import whole.
    std::vector<std::string> args = {"timeout", "-k", "5", std::to_string(patienceMs / 1000), "import", "-silent",
                                     "-window", "root", "-crop",
                                     std::to_string(g.width) + "x" + std::to_string(g.height) + "+" +
                                         std::to_string(g.x) + "+" + std::to_string(g.y),
                                     "+repage", file};
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::error_code gone;
    std::filesystem::remove(file, gone);
    pid_t grabber = fork();
    if (grabber == 0) {
        execvp(argv[0], argv.data());
        std::fprintf(stderr, "GameSession: cannot start timeout: %s\n", std::strerror(errno));
        _exit(127);
    }
    int raw = 0;
    if (grabber < 0 || waitpid(grabber, &raw, 0) != grabber || !WIFEXITED(raw) || WEXITSTATUS(raw) != 0) {
        ADD_FAILURE() << "screenshot '" << name << "': import did not write " << file
                      << (grabber < 0 ? std::string(": ") + std::strerror(errno)
                                      : " (status " + std::to_string(WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw)) + ")");
        return file;
    }
    std::error_code error;
    if (std::filesystem::file_size(file, error) == 0 || error)
        ADD_FAILURE() << "screenshot '" << name << "': " << file << " is "
                      << (error ? "missing: " + error.message() : std::string("empty"));
    return file;
}

std::string GameSession::output()
{
    return readFile(outPath);
}

std::string GameSession::errors()
{
    return readFile(errPath);
}

std::vector<std::string> GameSession::outputLines()
{
    std::vector<std::string> lines;
    std::istringstream in(output());
    for (std::string line; std::getline(in, line);) {
        if (host.crlf && !line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> GameSession::waitForLines(std::size_t count, int timeoutMs)
{
    std::vector<std::string> lines;
    waitFor(timeoutMs, [&] { return (lines = outputLines()).size() >= count; });
    return lines;
}
