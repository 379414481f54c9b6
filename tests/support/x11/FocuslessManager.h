#pragma once
#include <X11/Xlib.h>

// A window manager of the test's own that takes the screen over from the running one as
// `openbox --replace` does (the WM_S0 selection, then the root's redirection once the
// other has gone) and then gives the keyboard to no window: it puts the focus on its own
// check window, where a manager keeps it while it focuses nothing. What a new manager on a
// slow machine does, every time. A test holds it on a connection of its own; the screen is
// free again when it goes.
class FocuslessManager {
public:
    // Which a manager starting up does first: say it is there (_NET_SUPPORTING_WM_CHECK on
    // the root) or move the focus to its own window.
    enum class Order { announceThenFocus,
                       focusThenAnnounce };

    FocuslessManager();
    ~FocuslessManager();
    FocuslessManager(const FocuslessManager &) = delete;
    FocuslessManager &operator=(const FocuslessManager &) = delete;

    // Asks the running manager to go: takes WM_S0 and tells the root (the MANAGER message).
    // False when the X server could not be reached.
    bool askForTheScreen();
    // Once the other one has gone: redirects the root's windows to itself, then announces
    // itself and moves the focus to its check window in this order. False when the root's
    // redirection was refused (another manager still holds it).
    bool takeOver(Order order);

private:
    void announce();
    void focusNothing();

    Display *display = nullptr;
    Window own = None; // the check window, off the screen, mapped so that it can hold the focus
};
