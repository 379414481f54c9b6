#include <gtest/gtest.h>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <cstdio>
#include <string>
#include <vector>
#include "platform/Platform.h"

namespace {

TEST(Win32Platform, ClockNeverReadsZeroAndKeepsMillisecondsAsFloatSeconds)
{
    // Milliseconds, neither more nor fewer: read between two readings of the performance
    // counter, whatever time a loaded machine lets pass between them.
    LARGE_INTEGER frequency, before, after;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&before);
    uint32_t first = platform().timeMs();
    EXPECT_GT(first, 0u);
    Sleep(30);
    uint32_t second = platform().timeMs();
    QueryPerformanceCounter(&after);
    EXPECT_GE(second - first, 29u); // the multimedia timer at 1 ms resolution
    EXPECT_LE(second - first, (after.QuadPart - before.QuadPart) * 1000 / frequency.QuadPart + 2);
    // Counted from the start of the process, not of the machine: a float of seconds still
    // tells consecutive milliseconds apart.
    EXPECT_NE(static_cast<float>(second) * 0.001f, static_cast<float>(second + 1) * 0.001f);
    EXPECT_LT(second, 60u * 1000u);
}

TEST(Win32Platform, ClockStepsByOneMillisecond)
{
    // Changes between two readings of a single millisecond: the resolution asked for at the
    // first reading is in force (the system's default steps by 15 or 16). Longer steps are
    // the thread being put aside, more of them on a loaded machine, so the single steps
    // are counted until fifty have come, within a generous bound.
    int steps = 0, single = 0;
    uint32_t previous = platform().timeMs();
    for (uint32_t start = previous; single < 50 && previous - start < 30000;) {
        uint32_t now = platform().timeMs();
        if (now != previous) {
            ++steps;
            single += now - previous == 1 ? 1 : 0;
        }
        previous = now;
    }
    EXPECT_GE(single, 50) << single << " of " << steps;
}

TEST(Win32Platform, MessageBoxThatCannotBeShownWritesCaptionAndTextToStandardError)
{
    // An owner that is no window: the system refuses the box.
    auto *noWindow = reinterpret_cast<WindowHandle>(static_cast<uintptr_t>(0x7ff0));
    ::testing::internal::CaptureStderr();
    int answer = platform().messageBox(noWindow, "moves/spell.txt:3: expected a number", "ERROR", MB_OK | MB_ICONEXCLAMATION);
    std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, 0);
    EXPECT_NE(written.find("ERROR: moves/spell.txt:3: expected a number\n"), std::string::npos) << written;
}

TEST(Win32Platform, WindowClassesRegisterOnceAndUnregisterOnce)
{
    WindowClass windowClass;
    windowClass.className = "OnceOnly";
    windowClass.proc = [](WindowHandle, unsigned, uintptr_t, intptr_t) -> intptr_t { return 0; };
    ModuleHandle module = platform().getModuleHandle();
    windowClass.instance = module;
    EXPECT_EQ(module, reinterpret_cast<ModuleHandle>(GetModuleHandleA(nullptr)));
    EXPECT_TRUE(platform().registerClass(windowClass));
    EXPECT_FALSE(platform().registerClass(windowClass));
    WNDCLASSA info{};
    EXPECT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), "OnceOnly", &info));
    EXPECT_TRUE(platform().unregisterClass("OnceOnly", module));
    EXPECT_FALSE(platform().unregisterClass("OnceOnly", module));
    EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), "OnceOnly", &info));
}

TEST(Win32Platform, QuitRequestIsDeliveredWhateverTheWindowFilter)
{
    // A window of this thread to filter on, as the game's loop filters on its own.
    WindowClass windowClass;
    windowClass.className = "QuitFilter";
    windowClass.proc = [](WindowHandle w, unsigned m, uintptr_t wp, intptr_t lp) -> intptr_t {
        return platform().defWindowProc(w, m, wp, lp);
    };
    windowClass.instance = platform().getModuleHandle();
    ASSERT_TRUE(platform().registerClass(windowClass));
    WindowHandle window = platform().createWindowEx(0, "QuitFilter", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                                    nullptr, nullptr, windowClass.instance, nullptr);
    ASSERT_NE(window, nullptr);

    platform().postQuitMessage(5);
    Message message;
    bool quit = false;
    while (!quit && platform().peekMessage(message, window, true)) {
        if (message.message == WM_QUIT)
            quit = true;
        else
            platform().dispatchMessage(message);
    }
    EXPECT_TRUE(quit);
    EXPECT_EQ(message.wParam, 5u);
    EXPECT_FALSE(platform().peekMessage(message, nullptr, true) && message.message == WM_QUIT);
    EXPECT_TRUE(platform().destroyWindow(window));
    EXPECT_TRUE(platform().unregisterClass("QuitFilter", windowClass.instance));
}

TEST(Win32Platform, MessagesReachTheProcedureOfTheirClassWithTheirParameters)
{
    struct Seen {
        unsigned message;
        uintptr_t wParam;
        intptr_t lParam;
    };
    static std::vector<Seen> seen;
    seen.clear();
    WindowClass windowClass;
    windowClass.className = "Recording";
    windowClass.proc = [](WindowHandle w, unsigned m, uintptr_t wp, intptr_t lp) -> intptr_t {
        if (m == WM_KEYDOWN || m == WM_CHAR || m == WM_USER)
            seen.push_back({m, wp, lp});
        return m == WM_USER ? 42 : platform().defWindowProc(w, m, wp, lp);
    };
    windowClass.instance = platform().getModuleHandle();
    ASSERT_TRUE(platform().registerClass(windowClass));
    WindowHandle window = platform().createWindowEx(0, "Recording", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                                    nullptr, nullptr, windowClass.instance, nullptr);
    ASSERT_NE(window, nullptr);
    HWND hwnd = reinterpret_cast<HWND>(window);

    EXPECT_EQ(SendMessageA(hwnd, WM_USER, 7, -9), 42);
    // A key press posted as the system posts it, taken by the loop's three calls: the key
    // comes through, and translating it adds its character.
    PostMessageA(hwnd, WM_KEYDOWN, 'A', 0x001E0001);
    Message message;
    while (platform().peekMessage(message, window, true)) {
        platform().translateMessage(message);
        platform().dispatchMessage(message);
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].message, static_cast<unsigned>(WM_USER));
    EXPECT_EQ(seen[0].wParam, 7u);
    EXPECT_EQ(seen[0].lParam, -9);
    EXPECT_EQ(seen[1].message, static_cast<unsigned>(WM_KEYDOWN));
    EXPECT_EQ(seen[1].wParam, static_cast<uintptr_t>('A'));
    EXPECT_EQ(seen[1].lParam, 0x001E0001);
    EXPECT_EQ(seen[2].message, static_cast<unsigned>(WM_CHAR));
    EXPECT_EQ(seen[2].wParam, static_cast<uintptr_t>('a'));
    EXPECT_TRUE(platform().destroyWindow(window));
    EXPECT_TRUE(platform().unregisterClass("Recording", windowClass.instance));
}

TEST(Win32Platform, AdjustedRectangleHoldsTheClientAreaOfTheGameStyle)
{
    Rect rect{0, 0, 800, 600};
    ASSERT_TRUE(platform().adjustWindowRectEx(rect, WS_OVERLAPPEDWINDOW, false, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE));
    RECT expected{0, 0, 800, 600};
    AdjustWindowRectEx(&expected, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE);
    EXPECT_EQ(rect.left, expected.left);
    EXPECT_EQ(rect.top, expected.top);
    EXPECT_EQ(rect.right, expected.right);
    EXPECT_EQ(rect.bottom, expected.bottom);
    // The frame and title bar lie outside the client area.
    EXPECT_LT(rect.left, 0);
    EXPECT_LT(rect.top, 0);
    EXPECT_GT(rect.right, 800);
    EXPECT_GT(rect.bottom, 600);
}

TEST(Win32Platform, DesktopModeRestoreNeedsNoRecord)
{
    EXPECT_EQ(platform().changeDisplaySettings(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
}

} // namespace
