#pragma once
#include <X11/Xlib.h>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "support/Waiting.h"

// One run of the real game binary as a player sees it: started from a data folder,
// found on the X server by its title, driven with xdotool key presses, looked at through
// screen grabs, and closed the way a window manager closes a window. The Linux build runs
// by itself; a Windows build runs under Wine, which draws the window's frame itself.
// A test holds its sessions; every driver of the real game plays through this one.
class GameSession {
public:
    // How the game is started and how its window sits on the X server.
    struct Host {
        std::string launcher;        // run with the binary as its argument (searched in PATH); empty runs the binary
        bool wineWindows = false;    // the window is Wine's: its client area is a child inside a frame Wine
                                     // draws, it carries no _NET_WM_PID of ours, and Wine moves the focus itself
        bool crlf = false;           // standard output lines end in CR LF
        int windowTimeoutMs = patienceMs; // a loaded machine starts the game late, never this late
        int settleMs = 150;          // after keys, before the caller goes on (no check relies on it)

        static Host native();                         // the Linux build on the X server itself
        static Host wine(const std::string &program); // a Windows build under this wine program
    };

    // withDisplay false starts the game with no X display to open its window on.
    GameSession(const std::string &binary, const std::string &workingDirectory, const Host &host = Host::native(),
                bool withDisplay = true);
    ~GameSession();

    // Waits up to the host's window timeout for a top-level window with this title
    // belonging to the game; 0 if none came.
    Window waitForWindow(const std::string &title);
    // Geometry in root coordinates.
    struct Geometry {
        int x, y, width, height;
    };
    Geometry frame(Window window);  // the whole window, frame and title bar included: the window
                                    // manager's frame around it, or Wine's own
    Geometry client(Window window); // the client area: the window itself, or Wine's child inside the frame
    // The name of the window manager that manages the screen, or "" when there is none.
    std::string windowManager();

    // Waits up to timeoutMs until the window holds the keyboard focus; false if it did not.
    bool waitForFocus(Window window, int timeoutMs);

    // xdotool key names, space-separated; false when xdotool failed. With settle, a pause
    // follows for the game to take the keys; a check that waits for what they do at once
    // (a picture, a trace line) goes without.
    bool key(const std::string &keys, int delayMs = 20, bool settle = true);
    // The same keys for this window: focused first where nothing else moves the focus.
    bool keyTo(Window window, const std::string &keys);
    void requestClose(Window window); // WM_DELETE_WINDOW client message
    // Waits for the game to end; returns its exit status, or -1 when it was still running.
    int waitForExit(int timeoutMs);
    bool running();
    // The game's process id, which is also the id of the process group it was started in.
    int processId() const { return pid; }

    // The whole 800 x 600 client area as RGB, top row first.
    struct Image {
        int width = 0, height = 0;
        std::vector<uint8_t> rgb;
        std::array<uint8_t, 3> at(int x, int y) const; // y from the top
        int count(int x0, int y0, int x1, int y1, bool (*test)(std::array<uint8_t, 3>)) const;
    };
    Image grab(Window window);
    // Grabs the window until `shows` is true of the picture or the time is up, and returns
    // the last picture. A loaded machine draws late; the checks wait for what they look for.
    Image waitForPicture(Window window, const std::function<bool(const Image &)> &shows,
                         int timeoutMs = patienceMs);
    // A PNG of the window with its frame (a window manager's or Wine's), for a person to
    // look at: the screen's area under it, so a window that has just gone away cannot hang
    // the grab; bounded in time all the same. Named after the window manager where one
    // runs, so that a suite's two runs keep their pictures apart; the file's path. A grab
    // that writes no picture fails the running test.
    std::string screenshot(Window window, const std::string &name);

    std::string output(); // standard output so far
    std::string errors(); // standard error so far
    // The standard output lines so far, without their line ends.
    std::vector<std::string> outputLines();
    // Waits until the game has written at least `count` lines to standard output; the
    // lines then, fewer when the time ran out.
    std::vector<std::string> waitForLines(std::size_t count, int timeoutMs = patienceMs);

private:
    bool ours(Window window); // the window belongs to the game's process group
    Geometry inside(Window window);

    Host host;
    Display *display = nullptr;
    int pid = -1;
    int status = -1;
    std::string outPath, errPath;
};

// The lines of a game's standard error that start with "battle: ": the reasons it gives,
// one a line.
std::vector<std::string> reasonLines(const std::string &errors);

bool isRed(std::array<uint8_t, 3> p);
bool isWhite(std::array<uint8_t, 3> p);
bool isLit(std::array<uint8_t, 3> p);
