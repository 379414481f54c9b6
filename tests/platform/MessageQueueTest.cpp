#include <gtest/gtest.h>
#include <vector>
#include "platform/queued/MessageQueue.h"
#include "platform/Win.h"

namespace {

WindowHandle windowA = reinterpret_cast<WindowHandle>(0x10);
WindowHandle windowB = reinterpret_cast<WindowHandle>(0x20);
WindowHandle unknown = reinterpret_cast<WindowHandle>(0x30);

// What the procedures of windows A and B were sent, in order; C has none.
std::vector<Message> received;

intptr_t record(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    received.push_back({window, message, wParam, lParam});
    return 7;
}

MessageQueue makeQueue()
{
    received.clear();
    return MessageQueue([](WindowHandle window) -> WindowProc {
        return window == windowA || window == windowB ? record : nullptr;
    });
}

// A, B, A in the queue; peeking with the filter takes the first of that window's.
struct FilterCase {
    WindowHandle filter;
    bool found;
    WindowHandle window;
    unsigned message;
};
class QueueFilter : public ::testing::TestWithParam<FilterCase> {};
TEST_P(QueueFilter, TakesTheFirstMessageOfTheFilteredWindow)
{
    auto [filter, found, window, message] = GetParam();
    MessageQueue queue = makeQueue();
    queue.post({windowA, win::WM_KEYDOWN, win::VK_LEFT, 1});
    queue.post({windowB, win::WM_SIZE, 0, 2});
    queue.post({windowA, win::WM_CLOSE, 0, 3});
    Message taken;
    ASSERT_EQ(queue.peek(taken, filter, true), found);
    if (!found)
        return;
    EXPECT_EQ(taken.window, window);
    EXPECT_EQ(taken.message, message);
}
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, QueueFilter, ::testing::Values(
    FilterCase{nullptr, true, windowA, win::WM_KEYDOWN},
    FilterCase{windowA, true, windowA, win::WM_KEYDOWN},
    FilterCase{windowB, true, windowB, win::WM_SIZE},
    FilterCase{unknown, false, nullptr, 0}));
// clang-format on

TEST(MessageQueue, PeekingWithoutRemovingLeavesTheMessageFirst)
{
    MessageQueue queue = makeQueue();
    queue.post({windowA, win::WM_KEYDOWN, win::VK_UP, 0});
    queue.post({windowA, win::WM_KEYUP, win::VK_UP, 0});
    Message taken;
    ASSERT_TRUE(queue.peek(taken, windowA, false));
    EXPECT_EQ(taken.message, win::WM_KEYDOWN);
    ASSERT_TRUE(queue.peek(taken, windowA, true));
    EXPECT_EQ(taken.message, win::WM_KEYDOWN);
    ASSERT_TRUE(queue.peek(taken, windowA, true));
    EXPECT_EQ(taken.message, win::WM_KEYUP);
    EXPECT_FALSE(queue.peek(taken, nullptr, true));
}

// The quit request reaches a loop filtering on any window, before the other window's
// messages and after the filtered window's earlier ones.
struct QuitCase {
    WindowHandle filter;
    std::vector<unsigned> taken; // messages in the order peek hands them out
};
class QuitRule : public ::testing::TestWithParam<QuitCase> {};
TEST_P(QuitRule, QuitIsAlwaysDeliveredWhateverTheFilter)
{
    auto [filter, expected] = GetParam();
    MessageQueue queue = makeQueue();
    queue.post({windowB, win::WM_SIZE, 0, 0});
    queue.post({windowA, win::WM_CLOSE, 0, 0});
    queue.postQuit(3);
    queue.post({windowA, win::WM_KEYDOWN, win::VK_RETURN, 0});
    std::vector<unsigned> taken;
    Message message;
    while (queue.peek(message, filter, true)) {
        taken.push_back(message.message);
        if (message.message == win::WM_QUIT) {
            EXPECT_EQ(message.window, nullptr);
            EXPECT_EQ(message.wParam, 3u);
        }
    }
    EXPECT_EQ(taken, expected);
}
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, QuitRule, ::testing::Values(
    QuitCase{nullptr, {win::WM_SIZE, win::WM_CLOSE, win::WM_QUIT, win::WM_KEYDOWN}},
    QuitCase{windowA, {win::WM_CLOSE, win::WM_QUIT, win::WM_KEYDOWN}},
    QuitCase{windowB, {win::WM_SIZE, win::WM_QUIT}},
    QuitCase{unknown, {win::WM_QUIT}}));
// clang-format on

TEST(MessageQueue, ForgettingAWindowDropsItsMessagesButNotQuit)
{
    MessageQueue queue = makeQueue();
    queue.post({windowA, win::WM_SIZE, 0, 0});
    queue.post({windowB, win::WM_SIZE, 0, 0});
    queue.postQuit(0);
    queue.forget(windowA);
    Message message;
    ASSERT_TRUE(queue.peek(message, nullptr, true));
    EXPECT_EQ(message.window, windowB);
    ASSERT_TRUE(queue.peek(message, nullptr, true));
    EXPECT_EQ(message.message, win::WM_QUIT);
    EXPECT_FALSE(queue.peek(message, nullptr, true));
}

TEST(MessageQueue, DispatchSendsToTheWindowsProcedureAndNeverTheQuit)
{
    MessageQueue queue = makeQueue();
    EXPECT_EQ(queue.dispatch({windowB, win::WM_KEYDOWN, win::VK_F1, 9}), 7);
    EXPECT_EQ(queue.dispatch({nullptr, win::WM_QUIT, 0, 0}), 0);
    EXPECT_EQ(queue.dispatch({unknown, win::WM_KEYDOWN, win::VK_F1, 9}), 0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].window, windowB);
    EXPECT_EQ(received[0].message, win::WM_KEYDOWN);
    EXPECT_EQ(received[0].wParam, win::VK_F1);
    EXPECT_EQ(received[0].lParam, 9);
}

TEST(MessageQueue, AMessagePostedFirstIsTheNextTaken)
{
    MessageQueue queue = makeQueue();
    queue.post({windowA, win::WM_KEYDOWN, 'Q', 1});
    queue.post({windowA, win::WM_KEYUP, 'Q', 0});
    queue.postFirst({windowA, win::WM_CHAR, 'q', 1});
    const unsigned expected[] = {win::WM_CHAR, win::WM_KEYDOWN, win::WM_KEYUP};
    for (unsigned message : expected) {
        Message taken;
        ASSERT_TRUE(queue.peek(taken, nullptr, true));
        EXPECT_EQ(taken.message, message);
    }
    Message none;
    EXPECT_FALSE(queue.peek(none, nullptr, true));
}

TEST(MessageQueue, AltF4PostsTheCloseCommandWhichSendsClose)
{
    MessageQueue queue = makeQueue();
    const intptr_t alt = 0x203E0001; // Alt held, F4's scan code, one stroke
    EXPECT_EQ(queue.defWindowProc(windowA, win::WM_SYSKEYDOWN, win::VK_F4, alt), 0);
    EXPECT_TRUE(received.empty());
    Message message;
    ASSERT_TRUE(queue.peek(message, windowA, true));
    EXPECT_EQ(message.window, windowA);
    EXPECT_EQ(message.message, win::WM_SYSCOMMAND);
    EXPECT_EQ(message.wParam, win::SC_CLOSE);
    EXPECT_FALSE(queue.peek(message, nullptr, true));

    // The command's low four bits are the system's own and do not change it.
    EXPECT_EQ(queue.defWindowProc(windowA, message.message, message.wParam | 0x2, 0), 7);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].window, windowA);
    EXPECT_EQ(received[0].message, win::WM_CLOSE);
}

// What the default procedure leaves alone: F4 without Alt, Alt with another key, other
// system commands, other messages.
struct IgnoredCase {
    unsigned message;
    uintptr_t wParam;
    intptr_t lParam;
};
class DefaultProcedure : public ::testing::TestWithParam<IgnoredCase> {};
TEST_P(DefaultProcedure, DoesNothingElse)
{
    auto [message, wParam, lParam] = GetParam();
    MessageQueue queue = makeQueue();
    EXPECT_EQ(queue.defWindowProc(windowA, message, wParam, lParam), 0);
    Message taken;
    EXPECT_FALSE(queue.peek(taken, nullptr, true));
    EXPECT_TRUE(received.empty());
}
constexpr intptr_t altDown = 0x20000001; // Alt held, one stroke
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, DefaultProcedure, ::testing::Values(
    IgnoredCase{win::WM_SYSKEYDOWN, win::VK_F4, 1},
    IgnoredCase{win::WM_KEYDOWN, win::VK_F4, altDown},
    IgnoredCase{win::WM_SYSKEYDOWN, win::VK_RETURN, altDown},
    IgnoredCase{win::WM_SYSKEYUP, win::VK_F4, altDown},
    IgnoredCase{win::WM_SYSCOMMAND, 0xF140, 0},
    IgnoredCase{win::WM_SYSCHAR, ' ', altDown},
    IgnoredCase{win::WM_SIZE, 0, 0}));
// clang-format on

} // namespace
