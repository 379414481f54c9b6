#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct _XDisplay; // NOLINT(bugprone-reserved-identifier): Xlib's own tag of Display
class BoxPicture;

// The game's message boxes on X, drawn with Xlib itself because SDL's boxes cannot answer
// keys as the system the game was made on does: the box takes the keyboard as it appears
// (with a window manager or without), a yes/no box answers Y, N and Enter and has no
// cancel (Escape and its close button do nothing), an OK box takes Enter, Space, Escape
// and its close button. What it shows is its BoxPicture. Made by the SDL backend's
// messageBox for one box at a time, on an X connection of its own, and gone when answered.
class X11MessageBox {
public:
    // Shows the box and waits for its answer: win::IDOK, win::IDYES or win::IDNO. 0 when it
    // cannot be shown here (no X display, no font, a screen without true colour), for the
    // caller to show it another way. `owner` is the X window it belongs to, or 0.
    static int show(const char *text, const char *caption, unsigned type, unsigned long owner);

    ~X11MessageBox();
    X11MessageBox(const X11MessageBox &) = delete;
    X11MessageBox &operator=(const X11MessageBox &) = delete;

private:
    X11MessageBox(_XDisplay *display, std::unique_ptr<BoxPicture> picture, bool question);

    bool createWindow(const std::string &caption, unsigned long owner);
    int run();
    // The answer a key or a mouse button gives, or 0 when it gives none.
    int onKey(unsigned code, unsigned long key, unsigned modifiers, bool press);
    int onButton(unsigned button, int x, int y, bool press);
    void takeFocus();
    void paint();
    void moveFocus(int step);
    bool windowManagerRuns();

    _XDisplay *display;
    std::unique_ptr<BoxPicture> picture;
    bool question;
    unsigned long window = 0;
    unsigned long deleteAtom = 0;
    int focused = 0;        // the button Enter and Space press: the default one at first
    int pressed = -1;       // the button held down by the mouse or Space, or -1
    unsigned armedCode = 0; // the key that went down in the box and answers as it comes up, or 0
    int armedAnswer = 0;
    bool focusAsked = false;
    int areaX = 0, areaY = 0, areaWidth = 0, areaHeight = 0; // the screen's work area
    unsigned long previousFocus = 0;
    int previousRevert = 0;
};
