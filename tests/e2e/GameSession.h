#pragma once
#include <X11/Xlib.h>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One run of the real game binary as a player sees it: started from a data folder,
// found on the X server by its title, driven with xdotool key presses, looked at through
// screen grabs, and closed the way a window manager closes a window.
class GameSession {
public:
    // withDisplay false starts the game with no X display to open its window on.
    GameSession(const std::string &binary, const std::string &workingDirectory, bool withDisplay = true);
    ~GameSession();

    // Waits for a top-level window with this title belonging to the game; 0 if none came.
    Window waitForWindow(const std::string &title, int timeoutMs = 15000);
    // Client-area geometry in root coordinates.
    struct Geometry {
        int x, y, width, height;
    };
    Geometry geometry(Window window);

    void key(const std::string &keys, int delayMs = 20);   // xdotool key names, space-separated
    void requestClose(Window window);                      // WM_DELETE_WINDOW client message
    // Waits for the game to end; returns its exit status, or -1 when it was still running.
    int waitForExit(int timeoutMs);
    bool running();

    // The whole 800 x 600 client area as RGB, top row first.
    struct Image {
        int width = 0, height = 0;
        std::vector<uint8_t> rgb;
        std::array<uint8_t, 3> at(int x, int y) const;   // y from the top
        int count(int x0, int y0, int x1, int y1, bool (*test)(std::array<uint8_t, 3>)) const;
    };
    Image grab(Window window);
    // A PNG of the window, for a person to look at.
    void screenshot(Window window, const std::string &name);

    std::string output();   // standard output so far
    std::string errors();   // standard error so far
    // The standard output lines so far.
    std::vector<std::string> outputLines();

private:
    Display *display = nullptr;
    int pid = -1;
    int status = -1;
    std::string outPath, errPath;
};

bool isRed(std::array<uint8_t, 3> p);
bool isWhite(std::array<uint8_t, 3> p);
bool isLit(std::array<uint8_t, 3> p);
