#include <gtest/gtest.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>
#include "platform/Platform.h"
#include "platform/Win.h"
#include "support/Waiting.h"
#include "support/x11/XWindows.h"

namespace {

// The backend's message boxes as a player answers them. Each case shows a box in a child
// process (the real backend's messageBox; its answer is the child's exit status), waits
// until the box holds the keyboard while the pointer stays in the screen's corner, far
// from it, then types keys with the X server's test extension, or asks the box to close
// as a window manager's close button does. Run on a bare server and again under openbox.

using namespace std::chrono_literals;

// A step of a case: keys pressed in turn and released the other way round, or the close
// request (WM_DELETE_WINDOW) a window manager's close button sends.
using Step = std::vector<KeySym>;
const Step closeRequest{};

struct BoxCase {
    const char *name;
    bool question; // yes/no, else OK
    std::vector<Step> steps;
    int answer;
};

const char *const questionText = "The Requested Fullscreen Mode Is Not Supported By\n"
                                 "Your Video Card. Use Windowed Mode Instead?";

// The box window with this title, once the server shows it; 0 when there is none yet.
Window findViewable(Display *display, const std::string &title)
{
    return xwindows::withTitle(display, xwindows::tree(display), title,
                               [display](Window window) { return xwindows::isViewable(display, window); });
}

// "openbox" when a window manager manages the screen, else "bare server".
const char *desktop(Display *display)
{
    return xwindows::windowManager(display).empty() ? "bare server" : "openbox";
}

std::string describe(const BoxCase &c)
{
    std::string keys;
    for (const Step &step : c.steps) {
        keys += keys.empty() ? "" : ", ";
        if (step.empty())
            keys += "close";
        for (std::size_t i = 0; i < step.size(); ++i)
            keys += std::string(i ? "+" : "") + XKeysymToString(step[i]);
    }
    return keys;
}

const char *answerName(int answer)
{
    switch (answer) {
    case win::IDOK: return "IDOK";
    case win::IDYES: return "IDYES";
    case win::IDNO: return "IDNO";
    default: return "none";
    }
}

class BoxDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        xwindows::ignoreErrors(display);
        int event, error, major, minor;
        ASSERT_TRUE(XTestQueryExtension(display, &event, &error, &major, &minor));
        // The run under a window manager has one (its environment reaches with-xvfb).
        const char *manager = std::getenv("WITH_XVFB_WINDOW_MANAGER");
        if (manager && *manager) {
            ASSERT_STREQ(desktop(display), "openbox");
        }
        // The pointer in the corner: a box that only got the keys of the window under the
        // pointer gets none.
        XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, 1, 1);
        XSync(display, False);
    }

    void TearDown() override
    {
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        if (display)
            XCloseDisplay(display);
    }

    void showBox(bool question)
    {
        caption = question ? "Vek" : "ERROR";
        std::fflush(nullptr);
        child = fork();
        if (child == 0) {
            int answer = question ? platform().messageBox(nullptr, questionText, "Vek",
                                                          win::MB_YESNO | win::MB_ICONEXCLAMATION)
                                  : platform().messageBox(nullptr, "Program Will Now Close.", "ERROR",
                                                          win::MB_OK | win::MB_ICONSTOP);
            // An ordinary exit, so that a leak checker looks at the box's memory too
            // (its finding would change the status).
            std::exit(answer);
        }
    }

    // The child's exit status once it ends within the time, else -1.
    int waitForAnswer(std::chrono::milliseconds limit)
    {
        int answer = -1;
        waitFor(
            static_cast<int>(limit.count()),
            [&] {
                int status = 0;
                if (waitpid(child, &status, WNOHANG) != child)
                    return false;
                child = -1;
                answer = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return true;
            },
            5);
        return answer;
    }

    // The box's window once it is shown and holds the keyboard focus; 0 after the time.
    Window waitForFocusedBox(Window &focus)
    {
        Window box = 0;
        bool focused = waitFor(
            10000,
            [&] {
                int status = 0;
                if (waitpid(child, &status, WNOHANG) == child) {
                    child = -1;
                    endedWith = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                    box = 0;
                    return true;
                }
                box = findViewable(display, caption);
                int revert = 0;
                XGetInputFocus(display, &focus, &revert);
                return box && focus == box;
            },
            10);
        return focused ? box : 0;
    }

    void step(Window box, const Step &keys)
    {
        if (keys.empty()) {
            xwindows::requestClose(display, box);
        } else {
            for (KeySym key : keys)
                XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
            for (auto key = keys.rbegin(); key != keys.rend(); ++key)
                XTestFakeKeyEvent(display, XKeysymToKeycode(display, *key), False, CurrentTime);
        }
        XSync(display, False);
    }

    Display *display = nullptr;
    pid_t child = -1;
    int endedWith = -1; // the exit status of a box that ended before it took the keyboard
    std::string caption;
};

// A case as its row reads in the test's name: the box, the steps, the answer.
void PrintTo(const BoxCase &c, std::ostream *out)
{
    *out << (c.question ? "yes/no" : "OK") << " + " << describe(c) << " -> " << answerName(c.answer);
}

class X11MessageBoxKeys : public BoxDriver, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(X11MessageBoxKeys, TakeTheKeyboardAtOnceAndAnswerAsTheSystemsBoxesDo)
{
    const BoxCase &c = GetParam();
    showBox(c.question);
    ASSERT_GT(child, 0);
    Window focus = 0;
    Window box = waitForFocusedBox(focus);
    ASSERT_NE(box, 0u) << "no box took the keyboard; the focus is on window " << focus << ", the box is "
                       << findViewable(display, caption) << ", its process ended with " << endedWith;

    // Nothing moved the pointer onto the box.
    Window root, under;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &under, &rootX, &rootY, &x, &y, &mask);
    EXPECT_EQ(rootX, 1);
    EXPECT_EQ(rootY, 1);

    // Every step but the last answers nothing: the box is still there a while after it.
    // Most cases also end with a key whose answer differs from what the earlier step
    // would have given (Escape answers No on SDL's boxes), so the answer tells as well.
    for (std::size_t i = 0; i + 1 < c.steps.size(); ++i) {
        step(box, c.steps[i]);
        int early = waitForAnswer(300ms);
        ASSERT_EQ(early, -1) << describe(c) << ": step " << i + 1 << " answered " << answerName(early);
    }
    step(box, c.steps.back());
    int answer = waitForAnswer(10s);
    EXPECT_EQ(answer, c.answer) << describe(c);
    std::printf("%-11s  %-6s  %-18s -> %s\n", desktop(display), c.question ? "yes/no" : "OK", describe(c).c_str(),
                answerName(answer));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, X11MessageBoxKeys, ::testing::Values(
    BoxCase{"QuestionY", true, {{XK_y}}, win::IDYES},
    BoxCase{"QuestionN", true, {{XK_n}}, win::IDNO},
    BoxCase{"QuestionReturn", true, {{XK_Return}}, win::IDYES},
    BoxCase{"QuestionKeypadEnter", true, {{XK_KP_Enter}}, win::IDYES},
    BoxCase{"QuestionShiftY", true, {{XK_Shift_L, XK_y}}, win::IDYES},
    BoxCase{"QuestionEscapeThenN", true, {{XK_Escape}, {XK_n}}, win::IDNO},
    BoxCase{"QuestionEscapeThenY", true, {{XK_Escape}, {XK_y}}, win::IDYES},
    BoxCase{"QuestionCloseThenY", true, {closeRequest, {XK_y}}, win::IDYES},
    BoxCase{"QuestionAltF4ThenY", true, {{XK_Alt_L, XK_F4}, {XK_y}}, win::IDYES},
    BoxCase{"QuestionTabThenReturn", true, {{XK_Tab}, {XK_Return}}, win::IDNO},
    BoxCase{"QuestionTabThenSpace", true, {{XK_Tab}, {XK_space}}, win::IDNO},
    BoxCase{"OkReturn", false, {{XK_Return}}, win::IDOK},
    BoxCase{"OkSpace", false, {{XK_space}}, win::IDOK},
    BoxCase{"OkEscape", false, {{XK_Escape}}, win::IDOK},
    BoxCase{"OkClose", false, {closeRequest}, win::IDOK},
    BoxCase{"OkAltF4", false, {{XK_Alt_L, XK_F4}}, win::IDOK},
    BoxCase{"OkYAndNThenReturn", false, {{XK_y}, {XK_n}, {XK_Return}}, win::IDOK}),
    [](const ::testing::TestParamInfo<BoxCase> &param) { return std::string(param.param.name); });
// clang-format on

// A window of another program holds the keyboard, the pointer over it: the box takes the
// keyboard from it, and once answered the keyboard goes back to it (on a bare server the
// box gives it back, a window manager does so itself).
class X11MessageBoxFocus : public BoxDriver {};

TEST_F(X11MessageBoxFocus, IsTakenFromTheFocusedWindowAndGivenBackAfterTheAnswer)
{
    Window root = DefaultRootWindow(display);
    Window other = XCreateSimpleWindow(display, root, 0, 0, 300, 200, 0, 0, 0);
    XStoreName(display, other, "Other");
    XSelectInput(display, other, StructureNotifyMask | ExposureMask);
    XMapWindow(display, other);
    XSync(display, False);
    waitFor(10000, [&] { return findViewable(display, "Other") == other; }, 10);
    ASSERT_EQ(findViewable(display, "Other"), other);
    XSetInputFocus(display, other, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    ASSERT_EQ(focus, other);

    showBox(true);
    ASSERT_GT(child, 0);
    Window box = waitForFocusedBox(focus);
    ASSERT_NE(box, 0u) << "the box did not take the keyboard; the focus is on window " << focus;
    step(box, {XK_y});
    EXPECT_EQ(waitForAnswer(10s), win::IDYES);

    waitFor(
        5000,
        [&] {
            XGetInputFocus(display, &focus, &revert);
            return focus == other;
        },
        10);
    EXPECT_EQ(focus, other) << "the keyboard did not go back to the window that had it";
    XDestroyWindow(display, other);
}

// On a desktop at 200 % and more (Xft.dpi in the root window's resources, as desktops set
// it) the box is drawn at the whole factor, as the system scales the boxes of a program
// that does not declare itself aware of the scale: the OK box with its icon and one line is
// 24 + 32 + 24 pixels of panel and a 43-pixel strip at 96 dpi, each of them times the factor.
struct ScaleCase {
    const char *name;
    const char *resources;
    int height;
};

void PrintTo(const ScaleCase &c, std::ostream *out)
{
    *out << c.name << " -> height " << c.height;
}

class X11MessageBoxScale : public BoxDriver, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(X11MessageBoxScale, IsDrawnAtTheDesktopsWholeFactor)
{
    const ScaleCase &c = GetParam();
    Window root = DefaultRootWindow(display);
    XChangeProperty(display, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(c.resources), static_cast<int>(std::strlen(c.resources)));
    XSync(display, False);
    showBox(false);
    ASSERT_GT(child, 0);
    Window focus = 0;
    Window box = waitForFocusedBox(focus);
    ASSERT_NE(box, 0u) << "no box took the keyboard";
    Window parent;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display, box, &parent, &x, &y, &width, &height, &border, &depth);
    EXPECT_EQ(static_cast<int>(height), c.height);
    step(box, {XK_Return});
    EXPECT_EQ(waitForAnswer(10s), win::IDOK);
    XDeleteProperty(display, root, XA_RESOURCE_MANAGER);
    std::printf("%-11s  %-14s box height %u\n", desktop(display), c.name, height);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Dpi, X11MessageBoxScale, ::testing::Values(
    ScaleCase{"NoSetting", "", 123},
    ScaleCase{"96Dpi", "Xft.dpi:\t96\n", 123},
    ScaleCase{"144Dpi", "Xft.dpi:\t144\n", 123},
    ScaleCase{"192Dpi", "Xft.dpi:\t192\n", 246},
    ScaleCase{"288Dpi", "Xft.dpi:\t288\n", 369}),
    [](const ::testing::TestParamInfo<ScaleCase> &param) { return std::string(param.param.name); });
// clang-format on

// The mouse clicks the buttons: a press and a release on the same one. The buttons sit at
// the right of the strip below the text, No last.
class X11MessageBoxMouse : public BoxDriver {};

TEST_F(X11MessageBoxMouse, ClicksAButtonByPressAndReleaseOnIt)
{
    showBox(true);
    ASSERT_GT(child, 0);
    Window focus = 0;
    Window box = waitForFocusedBox(focus);
    ASSERT_NE(box, 0u) << "no box came";
    Window root, inside;
    int left = 0, top = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(display, box, &root, &left, &top, &width, &height, &border, &depth);
    XTranslateCoordinates(display, box, root, 0, 0, &left, &top, &inside);
    int buttonY = top + static_cast<int>(height) - 43 / 2;
    int noX = left + static_cast<int>(width) - 12 - 75 / 2;
    int yesX = noX - 75 - 8;
    auto moveTo = [this](int x, int y) {
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XSync(display, False);
    };
    auto button = [this](bool down) {
        XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
        XSync(display, False);
    };

    // Pressed on No, released off it: no answer.
    moveTo(noX, buttonY);
    button(true);
    moveTo(noX, top + 5);
    button(false);
    EXPECT_EQ(waitForAnswer(300ms), -1);
    // Clicked on Yes, which is not the focused button then (the press on No took the focus).
    moveTo(yesX, buttonY);
    button(true);
    button(false);
    EXPECT_EQ(waitForAnswer(10s), win::IDYES);
}

} // namespace
