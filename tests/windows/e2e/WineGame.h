#pragma once
#include <X11/Xlib.h>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One run of the Windows game under Wine, as a player on that desktop sees it: battle.exe
// started from a data folder, its window found on the X server by its title (Wine draws
// the Windows frame itself), driven with xdotool key presses, looked at through screen
// grabs of its client area, and closed the way a window manager closes a window.
class WineGame {
public:
    WineGame(const std::string &exe, const std::string &workingDirectory);
    ~WineGame();

    // Waits for a top-level window with this title; 0 if none came.
    Window waitForWindow(const std::string &title, int timeoutMs = 30000);
    struct Geometry {
        int x, y, width, height;   // in root coordinates
    };
    Geometry outer(Window window);    // the whole window, frame and title bar included
    Geometry client(Window window);   // the client area (Wine's child window inside the frame)

    void key(const std::string &keys, int delayMs = 20);   // xdotool key names, space-separated
    void requestClose(Window window);                      // WM_DELETE_WINDOW client message
    // Waits for the game to end; returns its exit status, or -1 when it was still running.
    int waitForExit(int timeoutMs);
    bool running();

    // The client area as RGB, top row first, as it is on the screen.
    struct Image {
        int width = 0, height = 0;
        std::vector<uint8_t> rgb;
        std::array<uint8_t, 3> at(int x, int y) const;   // y from the top
        int count(int x0, int y0, int x1, int y1, bool (*test)(std::array<uint8_t, 3>)) const;
    };
    Image grab(Window window);
    // A PNG of the screen around the whole window (frame included), for a person to look at.
    void screenshot(Window window, const std::string &name);

    std::string output();   // standard output so far
    std::string errors();   // standard error so far
    std::vector<std::string> outputLines();

private:
    Display *display = nullptr;
    int pid = -1;
    int status = -1;
    std::string outPath, errPath;
};

bool isRed(std::array<uint8_t, 3> p);
bool isWhite(std::array<uint8_t, 3> p);
