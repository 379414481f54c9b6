#include "support/x11/DestroyedWindows.h"

#include <X11/Xlib.h>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include "support/Waiting.h"
#include "support/x11/XWindows.h"

namespace destroyedwindows {

namespace {

constexpr int panelTop = 15, panelBottom = 56; // the status panel's rows in the client area

bool isWhitePixel(std::array<uint8_t, 3> p)
{
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

// A plain window of the test's own that takes the keyboard's focus from the game, as a
// terminal or xev would.
class FocusThief {
public:
    FocusThief()
    {
        display = XOpenDisplay(nullptr);
        if (!display)
            return;
        xwindows::ignoreErrors(display);
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 900, 700, 120, 80, 0, 0, 0);
        XStoreName(display, window, "focus thief");
        XMapRaised(display, window);
        XSync(display, False);
        waitFor(
            patienceMs, [&] { return xwindows::isViewable(display, window); }, 10);
    }
    ~FocusThief()
    {
        if (display)
            XCloseDisplay(display);
    }
    FocusThief(const FocusThief &) = delete;
    FocusThief &operator=(const FocusThief &) = delete;

    // Takes the focus, and waits until the server says this window holds it.
    bool take()
    {
        if (!display)
            return false;
        return waitFor(
            patienceMs,
            [&] {
                XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
                XSync(display, False);
                Window focus = 0;
                int revert = 0;
                XGetInputFocus(display, &focus, &revert);
                return focus == window;
            },
            20);
    }

private:
    Display *display = nullptr;
    Window window = 0;
};

} // namespace

std::string expectedLine()
{
    return "battle: the window \"Skarnfold\" was destroyed by another program: the game ends as when it is closed";
}

Tally destroyRepeatedly(const std::string &binary, const std::string &workingDirectory, Focus focus, int times,
                        int exitBoundMs, int loopBoundMs)
{
    Tally tally;
    const auto start = std::chrono::steady_clock::now();
    FocusThief thief;
    for (int i = 0; i < times && secondsSince(start) * 1000 < loopBoundMs; ++i) {
        Run run;
        {
            GameSession game(binary, workingDirectory);
            Window window = game.waitForWindow("Skarnfold");
            bool shown = window != 0 && game.waitForPicture(window, [](const GameSession::Image &image) {
                                                return image.width > 0 && image.count(0, panelTop, 800, panelBottom, isWhitePixel) > 100;
                                            }).width > 0;
            bool focused = focus == Focus::game || thief.take();
            std::string destroy = "xdotool windowclose " + std::to_string(window);
            // A run that never came to the destruction counts as a failure of its own (-2).
            run.status = shown && focused && std::system(destroy.c_str()) == 0 ? game.waitForExit(exitBoundMs) : -2;
            run.errors = game.errors();
        }
        bool clean = run.status == 0 && run.errors == expectedLine() + "\n";
        if (clean)
            ++tally.clean;
        else if (run.status == -1)
            ++tally.hung;
        else
            ++tally.crashed;
        if (!clean && tally.firstFailure.empty()) {
            std::ostringstream said;
            said << "run " << i + 1 << " ended with status " << run.status << " and said:\n"
                 << run.errors;
            tally.firstFailure = said.str();
        }
        tally.runs.push_back(run);
    }
    return tally;
}

} // namespace destroyedwindows
