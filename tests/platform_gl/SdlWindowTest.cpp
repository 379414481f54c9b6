#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <GL/gl.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>
#include "platform/Platform.h"
#include "platform/Win.h"
#include "platform/fonts/FontSetup.h"
#include "support/Waiting.h"
#include "support/x11/XWindows.h"

namespace {

struct Seen {
    unsigned message;
    uintptr_t wParam;
    intptr_t lParam;
    bool contextCurrent;
};
std::vector<Seen> seen;

intptr_t recordingProc(WindowHandle, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    seen.push_back({message, wParam, lParam, platform().getCurrentDC() != nullptr && glGetString(GL_VERSION)});
    return 0;
}

// Records, then hands the message to the default procedure, as the game's procedure does
// with every message it has no use for.
intptr_t forwardingProc(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    recordingProc(window, message, wParam, lParam);
    return platform().defWindowProc(window, message, wParam, lParam);
}

const char *const recordingClass = "Recording";

// A window made the way the game makes its own, with a recording procedure; the class it
// registers, the window and its context are released again when the test ends, so that
// the tests also pass one after another in one process.
class SdlWindow : public ::testing::Test {
protected:
    WindowHandle openWindow(const char *title, WindowProc proc = recordingProc)
    {
        Platform &os = platform();
        WindowClass windowClass;
        windowClass.className = recordingClass;
        windowClass.proc = proc;
        windowClass.instance = os.getModuleHandle();
        EXPECT_TRUE(os.registerClass(windowClass));
        registered = true;
        Rect rect{0, 0, 800, 600};
        os.adjustWindowRectEx(rect, win::WS_OVERLAPPEDWINDOW, false, 0);
        window = os.createWindowEx(0, recordingClass, title, win::WS_OVERLAPPEDWINDOW, 0, 0,
                                   static_cast<int>(rect.right - rect.left),
                                   static_cast<int>(rect.bottom - rect.top), nullptr, nullptr,
                                   windowClass.instance, nullptr);
        EXPECT_NE(window, nullptr);
        dc = os.getDC(window);
        PixelFormatDescriptor pfd;
        pfd.flags = win::PFD_DRAW_TO_WINDOW | win::PFD_SUPPORT_OPENGL | win::PFD_DOUBLEBUFFER;
        pfd.colorBits = 32;
        pfd.depthBits = 16;
        int format = os.choosePixelFormat(dc, pfd);
        EXPECT_NE(format, 0);
        EXPECT_TRUE(os.setPixelFormat(dc, format, pfd));
        context = os.createContext(dc);
        EXPECT_NE(context, nullptr);
        EXPECT_TRUE(os.makeCurrent(dc, context));
        return window;
    }

    void TearDown() override
    {
        Platform &os = platform();
        if (context) {
            os.makeCurrent(nullptr, nullptr);
            os.deleteContext(context);
        }
        if (window) {
            os.releaseDC(window, dc);
            os.destroyWindow(window);
        }
        if (registered) {
            EXPECT_TRUE(os.unregisterClass(recordingClass, os.getModuleHandle()));
        }
        Message message;
        while (os.peekMessage(message, nullptr, true)) {
        }
        seen.clear();
    }

    WindowHandle window = nullptr;
    DeviceContext dc = nullptr;
    GlContext context = nullptr;
    bool registered = false;
};

// Every wait below is for an event, bounded generously: a loaded machine is slow, never
// this slow.
constexpr int eventPatienceMs = 60000;

// The key that ends a test's keys. The X server delivers key events in order, so once the
// window has its release, every message the keys before it caused has come; nothing is
// left to wait for.
constexpr KeySym sentinelKey = XK_F12;
bool isSentinel(unsigned message, uintptr_t wParam)
{
    return (message == win::WM_KEYDOWN || message == win::WM_KEYUP) && wParam == win::VK_F1 + 11;
}

// The messages for the window, taken and translated until the sentinel key's release has
// come: those the keys before it caused, the sentinel's own left out.
std::vector<Message> drainThroughSentinel(WindowHandle window)
{
    std::vector<Message> messages;
    bool released = false;
    waitFor(
        eventPatienceMs,
        [&] {
            Message message;
            while (platform().peekMessage(message, window, true)) {
                platform().translateMessage(message);
                if (isSentinel(message.message, message.wParam))
                    released = released || message.message == win::WM_KEYUP;
                else
                    messages.push_back(message);
            }
            return released;
        },
        5);
    EXPECT_TRUE(released) << "the sentinel key never came";
    return messages;
}

// The message loop's steps (take, translate, dispatch) for every message waiting now.
void pump(WindowHandle window)
{
    Message message;
    while (platform().peekMessage(message, window, true)) {
        platform().translateMessage(message);
        platform().dispatchMessage(message);
    }
}

// Runs the message loop's steps (take, translate, dispatch) until the window procedure has
// seen a message for which `arrived` holds (or the time is up); all that it saw.
std::vector<Seen> pumpUntil(WindowHandle window, bool (*arrived)(const Seen &))
{
    waitFor(
        eventPatienceMs,
        [&] {
            pump(window);
            return std::any_of(seen.begin(), seen.end(), arrived);
        },
        5);
    return seen;
}

// Runs the message loop's steps (take, translate, dispatch) until the window procedure has
// seen the sentinel key's release, and until nothing is waiting any more (a message the
// default procedure queued on the way among them); what the procedure saw before, the
// sentinel's own messages left out.
std::vector<Seen> pumpThroughSentinel(WindowHandle window)
{
    auto released = [] {
        return std::any_of(seen.begin(), seen.end(),
                           [](const Seen &m) { return m.message == win::WM_KEYUP && isSentinel(m.message, m.wParam); });
    };
    waitFor(
        eventPatienceMs,
        [&] {
            pump(window);
            return released();
        },
        5);
    EXPECT_TRUE(released()) << "the sentinel key never came";
    std::vector<Seen> before;
    for (const Seen &m : seen)
        if (!isSentinel(m.message, m.wParam))
            before.push_back(m);
    return before;
}

// The X window SDL made with this title.
Window findX11Window(Display *display, const char *title)
{
    return xwindows::withTitle(display, xwindows::tree(display), title);
}

// Presses the keys through the X server's test extension, as a keyboard would: in order,
// then released in the opposite order.
void chord(Display *display, const std::vector<KeySym> &keys)
{
    for (KeySym key : keys)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, *key), False, CurrentTime);
    XFlush(display);
}

// A shown, focused window for the key tests, with its first messages taken.
class SdlKeys : public SdlWindow {
protected:
    void SetUp() override
    {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        int event, error, major, minor;
        ASSERT_TRUE(XTestQueryExtension(display, &event, &error, &major, &minor));
        openWindow("Keys", forwardingProc);
        platform().showWindow(window, win::SW_SHOW);
        platform().setForegroundWindow(window);
        platform().setFocus(window);
        // The window has the keyboard once a key reaches it.
        chord(display, {sentinelKey});
        pumpThroughSentinel(window);
        seen.clear();
    }

    void TearDown() override
    {
        if (display)
            XCloseDisplay(display);
        SdlWindow::TearDown();
    }

    // The messages the procedure saw for one chord, as (message, wParam, lParam bits).
    std::vector<Seen> press(const std::vector<KeySym> &keys)
    {
        seen.clear();
        chord(display, keys);
        chord(display, {sentinelKey});
        return pumpThroughSentinel(window);
    }

    Display *display = nullptr;
};

struct Expected {
    unsigned message;
    uintptr_t wParam;
    uint32_t flags; // the lParam bits 0x01000000 (an extended key) and 0x20000000 (Alt held)
};

std::vector<Expected> summary(const std::vector<Seen> &messages)
{
    std::vector<Expected> out;
    out.reserve(messages.size());
    for (const Seen &m : messages)
        out.push_back({m.message, m.wParam,
                       static_cast<uint32_t>(m.lParam) & 0x21000000u});
    return out;
}

bool operator==(const Expected &a, const Expected &b)
{
    return a.message == b.message && a.wParam == b.wParam && a.flags == b.flags;
}

std::ostream &operator<<(std::ostream &out, const Expected &e)
{
    return out << "{0x" << std::hex << e.message << ", 0x" << e.wParam << ", 0x" << e.flags << std::dec << "}";
}

TEST_F(SdlWindow, FirstShowingTellsTheProcedureItsSizeAtOnceWithTheContextCurrent)
{
    openWindow("Sized");
    seen.clear();
    platform().showWindow(window, win::SW_SHOW);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, win::WM_SIZE);
    EXPECT_EQ(seen[0].lParam, (600 << 16) | 800);
    EXPECT_TRUE(seen[0].contextCurrent);

    GLint depthBits = 0, doubleBuffer = 0, redBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_DOUBLEBUFFER, &doubleBuffer);
    glGetIntegerv(GL_RED_BITS, &redBits);
    EXPECT_GE(depthBits, 16);
    EXPECT_TRUE(doubleBuffer);
    EXPECT_EQ(redBits, 8);
}

TEST_F(SdlWindow, WindowManagersCloseRequestBecomesCloseMessageNotQuit)
{
    openWindow("Closing");
    platform().showWindow(window, win::SW_SHOW);
    platform().setFocus(window);
    Display *display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // Whatever showing the window brought came before this key, and is taken with it.
    chord(display, {sentinelKey});
    drainThroughSentinel(window);

    Window x11 = findX11Window(display, "Closing");
    ASSERT_NE(x11, 0u);
    xwindows::requestClose(display, x11);
    chord(display, {sentinelKey});

    auto messages = drainThroughSentinel(window);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, win::WM_CLOSE);
    EXPECT_EQ(messages[0].window, window);
    // Only the procedure decides to quit: nothing else is waiting, not even for other windows.
    Message message;
    EXPECT_FALSE(platform().peekMessage(message, nullptr, true));
    XCloseDisplay(display);
}

TEST_F(SdlWindow, KeysArriveAsVirtualKeyDownsAndUpsAndTranslateToCharacters)
{
    openWindow("Keys");
    platform().showWindow(window, win::SW_SHOW);
    platform().setForegroundWindow(window);
    platform().setFocus(window);
    ASSERT_EQ(std::system("xdotool key F12"), 0);
    drainThroughSentinel(window);

    ASSERT_EQ(std::system("xdotool key --delay 30 Up Down Left Right Return space F1 F12"), 0);
    auto messages = drainThroughSentinel(window);

    std::vector<std::pair<unsigned, uintptr_t>> got;
    got.reserve(messages.size());
    for (const Message &m : messages)
        got.emplace_back(m.message, m.wParam);
    std::vector<std::pair<unsigned, uintptr_t>> expected;
    for (unsigned key : {win::VK_UP, win::VK_DOWN, win::VK_LEFT, win::VK_RIGHT, win::VK_RETURN, win::VK_SPACE,
                         win::VK_F1}) {
        expected.emplace_back(win::WM_KEYDOWN, key);
        if (key == win::VK_RETURN)
            expected.emplace_back(win::WM_CHAR, '\r');
        if (key == win::VK_SPACE)
            expected.emplace_back(win::WM_CHAR, ' ');
        expected.emplace_back(win::WM_KEYUP, key);
    }
    EXPECT_EQ(got, expected);
}

TEST_F(SdlWindow, SwapShowsTheClearedBackBufferInTheWindow)
{
    openWindow("Swapped");
    platform().showWindow(window, win::SW_SHOW);
    glClearColor(0.0f, 1.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(platform().swapBuffers(platform().getCurrentDC()));
    glFinish();

    Display *display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Window x11 = findX11Window(display, "Swapped");
    ASSERT_NE(x11, 0u);
    XImage *image = XGetImage(display, x11, 400, 300, 1, 1, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    unsigned long pixel = XGetPixel(image, 0, 0);
    EXPECT_EQ(pixel & image->green_mask, image->green_mask);
    EXPECT_EQ(pixel & image->red_mask, 0u);
    XDestroyImage(image);
    XCloseDisplay(display);
}

// The fonts made before a frame is shown have built their lists by then: their faces and
// FreeType's library are given back after the swap, and a font asked for its glyphs again still
// draws them, from its file opened again.
TEST_F(SdlWindow, FontsGiveTheirLibrariesBackOnceAFrameIsShownAndStillDrawAfterwards)
{
    openWindow("Fonts");
    platform().showWindow(window, win::SW_SHOW);
    FontRequest request;
    request.height = 20;
    request.weight = win::FW_BOLD;
    request.outPrecision = win::OUT_TT_PRECIS;
    request.faceName = "Courier";
    FontHandle font = platform().createFont(request);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(FontSetup::held());
    platform().selectObject(dc, font);
    GLuint before = glGenLists(96), after = glGenLists(96);
    ASSERT_TRUE(platform().useFontBitmaps(dc, 32, 96, before));

    EXPECT_TRUE(platform().swapBuffers(dc));
    EXPECT_FALSE(FontSetup::held());

    // The same glyph from lists built before and after: the same pixels, where there is ink.
    ASSERT_TRUE(platform().useFontBitmaps(dc, 32, 96, after));
    auto inkOf = [](GLuint base) {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, 800.0, 0.0, 600.0, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3f(1.0f, 1.0f, 1.0f);
        glRasterPos2f(100.0f, 300.0f);
        glCallList(base + 'W' - 32);
        std::vector<unsigned char> pixels(64 * 64 * 4);
        glReadPixels(90, 280, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    std::vector<unsigned char> was = inkOf(before), is = inkOf(after);
    EXPECT_GT(std::count(was.begin(), was.end(), 255), 4 * 30);
    EXPECT_EQ(is, was);
    glDeleteLists(before, 96);
    glDeleteLists(after, 96);
}

// This test's X server as a desktop at 200 %: Xft.dpi among the root window's resources,
// as xrdb puts it there; removed again at the end.
class DesktopAt192Dpi {
public:
    DesktopAt192Dpi() : display(XOpenDisplay(nullptr))
    {
        const char resources[] = "Xft.dpi:\t192\n";
        if (display)
            XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(resources), sizeof resources - 1);
        if (display)
            XSync(display, False);
    }
    ~DesktopAt192Dpi()
    {
        if (!display)
            return;
        XDeleteProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER);
        XCloseDisplay(display);
    }
    Display *const display;
};

unsigned long pixelAt(Display *display, Window window, int x, int y)
{
    XImage *image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return ~0ul;
    unsigned long pixel = XGetPixel(image, 0, 0) & (image->red_mask | image->green_mask | image->blue_mask);
    XDestroyImage(image);
    return pixel;
}

// The window is twice the size asked for, but the procedure, the viewport, the pixels read
// back and the sizes after a resize are the game's: one pixel drawn is a 2 x 2 block.
TEST_F(SdlWindow, AtTwiceTheDesktopsScaleTheGameDrawsItsOwnSizeInTwoByTwoBlocks)
{
    DesktopAt192Dpi desktop;
    ASSERT_NE(desktop.display, nullptr);
    openWindow("Scaled");
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, 800, 600}));
    seen.clear();
    platform().showWindow(window, win::SW_SHOW);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].lParam, (600 << 16) | 800);
    Window x11 = findX11Window(desktop.display, "Scaled");
    ASSERT_NE(x11, 0u);
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(desktop.display, x11, &attributes));
    EXPECT_EQ(attributes.width, 1600);
    EXPECT_EQ(attributes.height, 1200);

    // Black, and one white pixel at (10, 20) from the bottom left, as GL counts.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(10, 20, 1, 1);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    unsigned char read[2][4] = {};
    glReadPixels(10, 20, 2, 1, GL_RGBA, GL_UNSIGNED_BYTE, read);
    EXPECT_EQ(read[0][0], 255);
    EXPECT_EQ(read[1][0], 0);
    EXPECT_TRUE(platform().swapBuffers(platform().getCurrentDC()));
    glFinish();
    // Row 20 from the bottom of 600 is row 579 from the top: rows 1158 and 1159 of 1200.
    const unsigned long white = pixelAt(desktop.display, x11, 20, 1158);
    EXPECT_NE(white, 0ul);
    for (auto [x, y] : {std::pair{21, 1158}, {20, 1159}, {21, 1159}})
        EXPECT_EQ(pixelAt(desktop.display, x11, x, y), white) << x << ", " << y;
    for (auto [x, y] : {std::pair{19, 1158}, {22, 1158}, {20, 1157}, {20, 1160}, {40, 1200 - 81}})
        EXPECT_EQ(pixelAt(desktop.display, x11, x, y), 0ul) << x << ", " << y;
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);

    seen.clear();
    XResizeWindow(desktop.display, x11, 1000, 700);
    XSync(desktop.display, False);
    auto resized = pumpUntil(window, [](const Seen &m) { return m.message == win::WM_SIZE && m.lParam == ((350 << 16) | 500); });
    ASSERT_FALSE(resized.empty());
    EXPECT_EQ(resized.back().message, win::WM_SIZE);
    EXPECT_EQ(resized.back().lParam, (350 << 16) | 500);
}

// Fullscreen the display's mode is the game's size: each pixel is one of the display's,
// whatever the desktop's scale.
TEST_F(SdlWindow, AtTwiceTheDesktopsScaleAFullscreenWindowIsTheDisplayModesSize)
{
    DesktopAt192Dpi desktop;
    ASSERT_NE(desktop.display, nullptr);
    Platform &os = platform();
    Screen *screen = DefaultScreenOfDisplay(desktop.display);
    DisplayMode mode;
    mode.pelsWidth = static_cast<uint32_t>(WidthOfScreen(screen));
    mode.pelsHeight = static_cast<uint32_t>(HeightOfScreen(screen));
    mode.bitsPerPel = 32;
    mode.fields = win::DM_BITSPERPEL | win::DM_PELSWIDTH | win::DM_PELSHEIGHT;
    ASSERT_EQ(os.changeDisplaySettings(&mode, win::CDS_FULLSCREEN), win::DISP_CHANGE_SUCCESSFUL);
    WindowClass windowClass;
    windowClass.className = recordingClass;
    windowClass.proc = recordingProc;
    windowClass.instance = os.getModuleHandle();
    ASSERT_TRUE(os.registerClass(windowClass));
    registered = true;
    const int width = WidthOfScreen(screen), height = HeightOfScreen(screen);
    window = os.createWindowEx(0, recordingClass, "Fullscreen", win::WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                               windowClass.instance, nullptr);
    os.changeDisplaySettings(nullptr, 0);
    ASSERT_NE(window, nullptr);
    dc = os.getDC(window);
    PixelFormatDescriptor pfd;
    pfd.flags = win::PFD_DRAW_TO_WINDOW | win::PFD_SUPPORT_OPENGL | win::PFD_DOUBLEBUFFER;
    pfd.depthBits = 16;
    ASSERT_TRUE(os.setPixelFormat(dc, os.choosePixelFormat(dc, pfd), pfd));
    context = os.createContext(dc);
    ASSERT_TRUE(os.makeCurrent(dc, context));
    seen.clear();
    os.showWindow(window, win::SW_SHOW);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].lParam, (height << 16) | width);
    Window x11 = findX11Window(desktop.display, "Fullscreen");
    ASSERT_NE(x11, 0u);
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(desktop.display, x11, &attributes));
    EXPECT_EQ(attributes.width, width);
    EXPECT_EQ(attributes.height, height);
}

using namespace win;
constexpr uint32_t EXT = 0x01000000, ALT = 0x20000000;

struct KeyCase {
    const char *name;
    std::vector<KeySym> keys;
    std::vector<Expected> expected;
};

TEST_F(SdlKeys, KeypadWithNumLockOffGivesTheNavigationKeysAndKeypadEnterReturn)
{
    // The arrows beside the keypad are extended keys, the keypad's own are not; keypad
    // Enter is extended and gives Return, translated to a carriage return.
    const std::vector<KeyCase> cases = {
        {"KP_Left", {XK_KP_Left}, {{WM_KEYDOWN, VK_LEFT, 0}, {WM_KEYUP, VK_LEFT, 0}}},
        {"KP_Up", {XK_KP_Up}, {{WM_KEYDOWN, VK_UP, 0}, {WM_KEYUP, VK_UP, 0}}},
        {"KP_Right", {XK_KP_Right}, {{WM_KEYDOWN, VK_RIGHT, 0}, {WM_KEYUP, VK_RIGHT, 0}}},
        {"KP_Down", {XK_KP_Down}, {{WM_KEYDOWN, VK_DOWN, 0}, {WM_KEYUP, VK_DOWN, 0}}},
        {"KP_Home", {XK_KP_Home}, {{WM_KEYDOWN, VK_HOME, 0}, {WM_KEYUP, VK_HOME, 0}}},
        {"KP_End", {XK_KP_End}, {{WM_KEYDOWN, VK_END, 0}, {WM_KEYUP, VK_END, 0}}},
        {"KP_Prior", {XK_KP_Prior}, {{WM_KEYDOWN, VK_PRIOR, 0}, {WM_KEYUP, VK_PRIOR, 0}}},
        {"KP_Next", {XK_KP_Next}, {{WM_KEYDOWN, VK_NEXT, 0}, {WM_KEYUP, VK_NEXT, 0}}},
        {"KP_Insert", {XK_KP_Insert}, {{WM_KEYDOWN, VK_INSERT, 0}, {WM_KEYUP, VK_INSERT, 0}}},
        {"KP_Delete", {XK_KP_Delete}, {{WM_KEYDOWN, VK_DELETE, 0}, {WM_KEYUP, VK_DELETE, 0}}},
        {"KP_Begin", {XK_KP_Begin}, {{WM_KEYDOWN, VK_CLEAR, 0}, {WM_KEYUP, VK_CLEAR, 0}}},
        {"KP_Enter", {XK_KP_Enter}, {{WM_KEYDOWN, VK_RETURN, EXT}, {WM_CHAR, '\r', EXT}, {WM_KEYUP, VK_RETURN, EXT}}},
        {"Right", {XK_Right}, {{WM_KEYDOWN, VK_RIGHT, EXT}, {WM_KEYUP, VK_RIGHT, EXT}}},
        {"Home", {XK_Home}, {{WM_KEYDOWN, VK_HOME, EXT}, {WM_KEYUP, VK_HOME, EXT}}},
    };
    for (const KeyCase &c : cases)
        EXPECT_EQ(summary(press(c.keys)), c.expected) << c.name;
}

TEST_F(SdlKeys, KeypadWithNumLockOnGivesDigitsAndWithShiftTheNavigationKeys)
{
    const std::vector<KeyCase> cases = {
        {"Num_Lock", {XK_Num_Lock}, {{WM_KEYDOWN, VK_NUMLOCK, EXT}, {WM_KEYUP, VK_NUMLOCK, EXT}}},
        {"KP_4", {XK_KP_Left}, {{WM_KEYDOWN, VK_NUMPAD0 + 4, 0}, {WM_CHAR, '4', 0}, {WM_KEYUP, VK_NUMPAD0 + 4, 0}}},
        {"KP_6", {XK_KP_Right}, {{WM_KEYDOWN, VK_NUMPAD0 + 6, 0}, {WM_CHAR, '6', 0}, {WM_KEYUP, VK_NUMPAD0 + 6, 0}}},
        {"KP_Decimal", {XK_KP_Delete}, {{WM_KEYDOWN, VK_DECIMAL, 0}, {WM_CHAR, '.', 0}, {WM_KEYUP, VK_DECIMAL, 0}}},
        {"KP_Enter", {XK_KP_Enter}, {{WM_KEYDOWN, VK_RETURN, EXT}, {WM_CHAR, '\r', EXT}, {WM_KEYUP, VK_RETURN, EXT}}},
        {"Shift+KP_6", {XK_Shift_L, XK_KP_Right}, {{WM_KEYDOWN, VK_SHIFT, 0}, {WM_KEYDOWN, VK_RIGHT, 0}, {WM_KEYUP, VK_RIGHT, 0}, {WM_KEYUP, VK_SHIFT, 0}}},
        {"Num_Lock again", {XK_Num_Lock}, {{WM_KEYDOWN, VK_NUMLOCK, EXT}, {WM_KEYUP, VK_NUMLOCK, EXT}}},
        {"KP_6 with NumLock off", {XK_KP_Right}, {{WM_KEYDOWN, VK_RIGHT, 0}, {WM_KEYUP, VK_RIGHT, 0}}},
    };
    for (const KeyCase &c : cases)
        EXPECT_EQ(summary(press(c.keys)), c.expected) << c.name;
}

TEST_F(SdlKeys, AltCombinationsAndF10ReachTheProcedureAsSystemKeys)
{
    // Alt's own release is a system key only when no other key came in between (Win32
    // opens the menu then); with Ctrl held too (AltGr) the keys are ordinary ones.
    const std::vector<KeyCase> cases = {
        {"Alt+Return", {XK_Alt_L, XK_Return}, {{WM_SYSKEYDOWN, VK_MENU, ALT}, {WM_SYSKEYDOWN, VK_RETURN, ALT}, {WM_SYSCHAR, '\r', ALT}, {WM_SYSKEYUP, VK_RETURN, ALT}, {WM_KEYUP, VK_MENU, 0}}},
        {"Alt+Right", {XK_Alt_L, XK_Right}, {{WM_SYSKEYDOWN, VK_MENU, ALT}, {WM_SYSKEYDOWN, VK_RIGHT, EXT | ALT}, {WM_SYSKEYUP, VK_RIGHT, EXT | ALT}, {WM_KEYUP, VK_MENU, 0}}},
        {"Alt+KP_Right", {XK_Alt_L, XK_KP_Right}, {{WM_SYSKEYDOWN, VK_MENU, ALT}, {WM_SYSKEYDOWN, VK_RIGHT, ALT}, {WM_SYSKEYUP, VK_RIGHT, ALT}, {WM_KEYUP, VK_MENU, 0}}},
        {"Alt+space", {XK_Alt_L, XK_space}, {{WM_SYSKEYDOWN, VK_MENU, ALT}, {WM_SYSKEYDOWN, VK_SPACE, ALT}, {WM_SYSCHAR, ' ', ALT}, {WM_SYSKEYUP, VK_SPACE, ALT}, {WM_KEYUP, VK_MENU, 0}}},
        {"F10", {XK_F10}, {{WM_SYSKEYDOWN, VK_F10, 0}, {WM_SYSKEYUP, VK_F10, 0}}},
        {"Alt", {XK_Alt_L}, {{WM_SYSKEYDOWN, VK_MENU, ALT}, {WM_SYSKEYUP, VK_MENU, 0}}},
        {"Ctrl+Alt+Right", {XK_Control_L, XK_Alt_L, XK_Right}, {{WM_KEYDOWN, VK_CONTROL, 0}, {WM_KEYDOWN, VK_MENU, ALT}, {WM_KEYDOWN, VK_RIGHT, EXT | ALT}, {WM_KEYUP, VK_RIGHT, EXT | ALT}, {WM_KEYUP, VK_MENU, 0}, {WM_KEYUP, VK_CONTROL, 0}}},
        {"F1 after them all", {XK_F1}, {{WM_KEYDOWN, VK_F1, 0}, {WM_KEYUP, VK_F1, 0}}},
    };
    for (const KeyCase &c : cases)
        EXPECT_EQ(summary(press(c.keys)), c.expected) << c.name;
}

TEST_F(SdlKeys, DefaultProcedureAnswersAltF4WithTheCloseRequestAndF4AloneWithNothing)
{
    auto plain = press({XK_F4});
    EXPECT_EQ(summary(plain), (std::vector<Expected>{{WM_KEYDOWN, VK_F4, 0}, {WM_KEYUP, VK_F4, 0}}));

    // The default procedure turns Alt+F4 into the close command, and that into WM_CLOSE,
    // which reaches the procedure as a close button's would.
    auto got = press({XK_Alt_L, XK_F4});
    auto messages = summary(got);
    auto command = std::find(messages.begin(), messages.end(), Expected{WM_SYSCOMMAND, SC_CLOSE, 0});
    ASSERT_NE(command, messages.end()) << ::testing::PrintToString(messages);
    ASSERT_NE(command + 1, messages.end());
    EXPECT_EQ(command[1], (Expected{WM_CLOSE, 0, 0}));
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(), [](const Expected &e) { return e.message == WM_CLOSE; }),
              1);
    EXPECT_EQ(messages.front(), (Expected{WM_SYSKEYDOWN, VK_MENU, ALT}));
    EXPECT_EQ(messages[1], (Expected{WM_SYSKEYDOWN, VK_F4, ALT}));
    EXPECT_EQ(messages.size(), 6u) << ::testing::PrintToString(messages);
}

TEST_F(SdlWindow, XWindowClassIsTheRegisteredClassAndItsInstanceTheProgramsName)
{
    openWindow("Classy");
    platform().showWindow(window, win::SW_SHOW);
    Display *display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Window x11 = findX11Window(display, "Classy");
    ASSERT_NE(x11, 0u);
    xwindows::WindowClass hint = xwindows::windowClass(display, x11);
    EXPECT_EQ(hint.name, recordingClass);
    EXPECT_EQ(hint.instance, program_invocation_short_name);
    EXPECT_EQ(hint.instance, "platform_gl_tests");
    XCloseDisplay(display);
}

} // namespace
