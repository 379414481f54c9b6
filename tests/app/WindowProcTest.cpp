#include <gtest/gtest.h>
#include "app/MessageLoop.h"
#include "app/WindowProc.h"
#include "platform/Win.h"
#include "support/FakePlatform.h"
#include "ui/CommandMenu.h"

namespace {

WindowHandle const window = reinterpret_cast<WindowHandle>(0x2000);

class WindowProcTest : public ::testing::Test {
protected:
    FakePlatform fake;
    FakePlatform::Installed use{fake};
};

TEST_F(WindowProcTest, CloseRequestPostsQuitWithStatusZeroAndDestroysNothing)
{
    EXPECT_EQ(windowProc(window, win::WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(fake.callLine(), "postQuitMessage");
    EXPECT_EQ(fake.quitStatus, 0);
}

struct DefaultCase {
    unsigned message;
    uintptr_t wParam;
};
class ToDefaultProcedure : public WindowProcTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(ToDefaultProcedure, PassesTheMessageOnAndReturnsItsResult)
{
    auto [message, wParam] = GetParam();
    EXPECT_EQ(windowProc(window, message, wParam, 0), 0x5eed);
    EXPECT_EQ(fake.callLine(), "defWindowProc:" + std::to_string(message));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, ToDefaultProcedure, ::testing::Values(
    DefaultCase{win::WM_KEYUP, win::VK_RETURN}, DefaultCase{win::WM_KEYUP, win::VK_F1},
    DefaultCase{win::WM_CHAR, ' '}, DefaultCase{win::WM_CHAR, '\r'},
    DefaultCase{0x0002 /* destroy */, 0}, DefaultCase{0x000F /* paint */, 0},
    // System keys (Alt held, or F10) are the default procedure's, whatever the key.
    DefaultCase{win::WM_SYSKEYDOWN, win::VK_RETURN}, DefaultCase{win::WM_SYSKEYDOWN, win::VK_RIGHT},
    DefaultCase{win::WM_SYSKEYDOWN, win::VK_SPACE}, DefaultCase{win::WM_SYSKEYDOWN, win::VK_F10},
    DefaultCase{win::WM_SYSKEYDOWN, win::VK_F1}, DefaultCase{win::WM_SYSKEYUP, win::VK_MENU},
    DefaultCase{win::WM_SYSCHAR, '\r'}, DefaultCase{win::WM_SYSCOMMAND, win::SC_CLOSE}));
// clang-format on

TEST_F(WindowProcTest, SystemKeysMoveNothingAndConfirmNothing)
{
    CommandMenu menu(2, {"Slash", "CrossSlash", "Poison", "TrueDart", "Charge AP"});
    theCommandMenu = &menu;
    fake.calls.clear();
    for (unsigned key : {win::VK_RIGHT, win::VK_DOWN, win::VK_RETURN, win::VK_SPACE, win::VK_F1})
        windowProc(window, win::WM_SYSKEYDOWN, key, intptr_t{0x20000001});
    EXPECT_EQ(menu.getSelectedIndex(), 0);
    EXPECT_EQ(fake.callLine(), "defWindowProc:260,defWindowProc:260,defWindowProc:260,defWindowProc:260,"
                               "defWindowProc:260");
    theCommandMenu = nullptr;
}

struct KeyCase {
    unsigned key;
    int from;
    int expected; // selected index after the key, in a 5-item, 2-column menu
};
class KeyDown : public WindowProcTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyDown, MovesTheMenuAndIsConsumed)
{
    auto [key, from, expected] = GetParam();
    CommandMenu menu(2, {"Slash", "CrossSlash", "Poison", "TrueDart", "Charge AP"});
    theCommandMenu = &menu;
    // Walk to the starting item with Right, which steps one item in reading order.
    for (int i = 0; i < from; ++i)
        windowProc(window, win::WM_KEYDOWN, win::VK_RIGHT, 0);
    ASSERT_EQ(menu.getSelectedIndex(), from);
    fake.calls.clear();

    EXPECT_EQ(windowProc(window, win::WM_KEYDOWN, key, 0), 0);

    EXPECT_EQ(menu.getSelectedIndex(), expected);
    EXPECT_EQ(fake.callLine(), "");
    theCommandMenu = nullptr;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, KeyDown, ::testing::Values(
    KeyCase{win::VK_UP, 3, 1}, KeyCase{win::VK_DOWN, 1, 3}, KeyCase{win::VK_LEFT, 2, 1},
    KeyCase{win::VK_RIGHT, 1, 2}, KeyCase{win::VK_DOWN, 3, 4},
    // Keys the game has no use for do nothing, and still never reach the default procedure.
    KeyCase{'A', 2, 2}, KeyCase{win::VK_ESCAPE, 2, 2}, KeyCase{0x71 /* F2 */, 2, 2},
    // The keypad's digits with NumLock on are keys of their own, not the arrows.
    KeyCase{win::VK_NUMPAD0 + 6, 2, 2}, KeyCase{win::VK_NUMPAD0 + 2, 2, 2}, KeyCase{win::VK_HOME, 2, 2}));
// clang-format on

TEST_F(WindowProcTest, LoopHandlesEveryQueuedMessageBeforeAFrameAndEndsOnQuit)
{
    static std::vector<std::string> *log;
    std::vector<std::string> events;
    log = &events;
    fake.registered.proc = [](WindowHandle, unsigned message, uintptr_t, intptr_t) -> intptr_t {
        log->push_back("message " + std::to_string(message));
        if (message == win::WM_CLOSE)
            platform().postQuitMessage(0);
        return 0;
    };
    fake.queue.push_back({window, win::WM_KEYDOWN, win::VK_LEFT, 0});
    fake.queue.push_back({window, win::WM_KEYUP, win::VK_LEFT, 0});

    static int frames;
    frames = 0;
    int status = runMessageLoop(window, [] {
        log->push_back("frame");
        // After two frames the window is closed while key presses are queued around the close.
        if (++frames == 2) {
            FakePlatform &f = static_cast<FakePlatform &>(platform());
            f.queue.push_back({window, win::WM_KEYDOWN, win::VK_UP, 0});
            f.queue.push_back({window, win::WM_CLOSE, 0, 0});
            f.queue.push_back({window, win::WM_KEYDOWN, win::VK_DOWN, 0});
        }
    });

    EXPECT_EQ(status, 0);
    // The key queued ahead of the quit request is still handled, with no frame in between.
    std::vector<std::string> expected = {"message 256", "message 257", "frame", "frame", "message 256",
                                         "message 16", "message 256"};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(fake.queue.empty());
}

TEST_F(WindowProcTest, LoopReturnsTheQuitRequestsStatus)
{
    fake.postQuitMessage(3);
    EXPECT_EQ(runMessageLoop(window, [] { FAIL() << "no frame is drawn before the quit request"; }), 3);
}

} // namespace
