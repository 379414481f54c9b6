#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <GL/gl.h>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>
#include "platform/Platform.h"
#include "platform/Win.h"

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

// A window made the way the game makes its own, with a recording procedure.
// The context of the last window opened, kept in reach until the process ends as the
// game keeps its own (a leak checker would otherwise count it lost).
GlContext openedContext = nullptr;

WindowHandle openWindow(const char *title)
{
    Platform &os = platform();
    WindowClass windowClass;
    windowClass.className = "Recording";
    windowClass.proc = recordingProc;
    windowClass.instance = os.getModuleHandle();
    EXPECT_TRUE(os.registerClass(windowClass));
    Rect rect{0, 0, 800, 600};
    os.adjustWindowRectEx(rect, win::WS_OVERLAPPEDWINDOW, false, 0);
    WindowHandle window = os.createWindowEx(0, "Recording", title, win::WS_OVERLAPPEDWINDOW, 0, 0,
                                            static_cast<int>(rect.right - rect.left),
                                            static_cast<int>(rect.bottom - rect.top), nullptr, nullptr,
                                            windowClass.instance, nullptr);
    EXPECT_NE(window, nullptr);
    DeviceContext dc = os.getDC(window);
    PixelFormatDescriptor pfd;
    pfd.flags = win::PFD_DRAW_TO_WINDOW | win::PFD_SUPPORT_OPENGL | win::PFD_DOUBLEBUFFER;
    pfd.colorBits = 32;
    pfd.depthBits = 16;
    int format = os.choosePixelFormat(dc, pfd);
    EXPECT_NE(format, 0);
    EXPECT_TRUE(os.setPixelFormat(dc, format, pfd));
    GlContext context = os.createContext(dc);
    EXPECT_NE(context, nullptr);
    EXPECT_TRUE(os.makeCurrent(dc, context));
    openedContext = context;
    return window;
}

// Everything waiting for the window, after giving the X server a moment.
std::vector<Message> drain(WindowHandle window, int waitMs = 300)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    std::vector<Message> messages;
    Message message;
    while (platform().peekMessage(message, window, true)) {
        messages.push_back(message);
        platform().translateMessage(message);
    }
    return messages;
}

Window findX11Window(Display *display, const char *title)
{
    Window root = DefaultRootWindow(display), parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    XQueryTree(display, root, &root, &parent, &children, &count);
    for (unsigned i = 0; i < count && !found; ++i) {
        char *name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::string(name) == title)
                found = children[i];
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

TEST(SdlWindow, FirstShowingTellsTheProcedureItsSizeAtOnceWithTheContextCurrent)
{
    WindowHandle window = openWindow("Sized");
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

TEST(SdlWindow, WindowManagersCloseRequestBecomesCloseMessageNotQuit)
{
    WindowHandle window = openWindow("Closing");
    platform().showWindow(window, win::SW_SHOW);
    drain(window);

    Display *display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Window x11 = findX11Window(display, "Closing");
    ASSERT_NE(x11, 0u);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = x11;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, x11, False, NoEventMask, &event);
    XFlush(display);

    auto messages = drain(window);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, win::WM_CLOSE);
    EXPECT_EQ(messages[0].window, window);
    // Only the procedure decides to quit: nothing else is waiting, not even for other windows.
    Message message;
    EXPECT_FALSE(platform().peekMessage(message, nullptr, true));
    XCloseDisplay(display);
}

TEST(SdlWindow, KeysArriveAsVirtualKeyDownsAndUpsAndTranslateToCharacters)
{
    WindowHandle window = openWindow("Keys");
    platform().showWindow(window, win::SW_SHOW);
    platform().setForegroundWindow(window);
    platform().setFocus(window);
    drain(window);

    ASSERT_EQ(std::system("xdotool key --delay 30 Up Down Left Right Return space F1"), 0);
    auto messages = drain(window, 600);

    std::vector<std::pair<unsigned, uintptr_t>> got;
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

TEST(SdlWindow, SwapShowsTheClearedBackBufferInTheWindow)
{
    WindowHandle window = openWindow("Swapped");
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

} // namespace
