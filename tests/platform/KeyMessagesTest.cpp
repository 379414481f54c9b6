#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "platform/queued/KeyMessages.h"
#include "platform/Win.h"

namespace {

WindowHandle window = reinterpret_cast<WindowHandle>(0x40);

using Stroke = KeyMessages::Stroke;

Stroke press(unsigned vk, bool alt = false, bool ctrl = false)
{
    Stroke stroke;
    stroke.vk = vk;
    stroke.down = true;
    stroke.alt = alt;
    stroke.ctrl = ctrl;
    return stroke;
}

Stroke release(unsigned vk, bool alt = false, bool ctrl = false)
{
    Stroke stroke = press(vk, alt, ctrl);
    stroke.down = false;
    return stroke;
}

// One stroke on a fresh KeyMessages: the message it makes and its lParam.
struct StrokeCase {
    Stroke stroke;
    unsigned message;
    uint32_t lParam;
};
class KeyStroke : public ::testing::TestWithParam<StrokeCase> {};
TEST_P(KeyStroke, MakesWin32sMessageAndBits)
{
    auto [stroke, expectedMessage, expectedBits] = GetParam();
    KeyMessages keys;
    Message message;
    ASSERT_TRUE(keys.make(window, stroke, message));
    EXPECT_EQ(message.window, window);
    EXPECT_EQ(message.message, expectedMessage);
    EXPECT_EQ(message.wParam, stroke.vk);
    EXPECT_EQ(static_cast<uint32_t>(message.lParam), expectedBits);
}
Stroke repeated(Stroke stroke)
{
    stroke.repeat = true;
    return stroke;
}
Stroke withScanCode(Stroke stroke, unsigned scanCode, bool extended)
{
    stroke.scanCode = scanCode;
    stroke.extended = extended;
    return stroke;
}
// The lParam as Windows documents it, bit for bit: the repeat count of 1 in bits 0-15, the
// scan code in 16-23, 0x01000000 an extended key, 0x20000000 Alt held, 0x40000000 the key
// already down and 0x80000000 its release (a release has both of the last two).
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, KeyStroke, ::testing::Values(
    StrokeCase{press(win::VK_RETURN), win::WM_KEYDOWN, 0x00000001},
    StrokeCase{release(win::VK_RETURN), win::WM_KEYUP, 0xC0000001},
    StrokeCase{repeated(press(win::VK_DOWN)), win::WM_KEYDOWN, 0x40000001},
    StrokeCase{withScanCode(press(win::VK_LEFT), 80, true), win::WM_KEYDOWN, 0x01500001},
    StrokeCase{withScanCode(press(win::VK_RETURN), 0x158, false), win::WM_KEYDOWN, 0x00580001},
    StrokeCase{withScanCode(press(win::VK_F4, true), 0x3E, false), win::WM_SYSKEYDOWN, 0x203E0001},
    StrokeCase{press(win::VK_F4, true), win::WM_SYSKEYDOWN, 0x20000001},
    StrokeCase{release(win::VK_F4, true), win::WM_SYSKEYUP, 0xE0000001},
    StrokeCase{press(win::VK_RETURN, true, true), win::WM_KEYDOWN, 0x20000001},
    StrokeCase{press(win::VK_F10), win::WM_SYSKEYDOWN, 0x00000001},
    StrokeCase{release(win::VK_F10), win::WM_SYSKEYUP, 0xC0000001},
    StrokeCase{press(win::VK_F10, false, true), win::WM_KEYDOWN, 0x00000001},
    StrokeCase{press(win::VK_MENU, true), win::WM_SYSKEYDOWN, 0x20000001},
    StrokeCase{release(win::VK_MENU), win::WM_KEYUP, 0xC0000001}));
// clang-format on

TEST(KeyMessages, AKeyWithoutACodeMakesNoMessage)
{
    KeyMessages keys;
    Message message{window, 99, 5, 6};
    EXPECT_FALSE(keys.make(window, press(0), message));
    EXPECT_FALSE(keys.make(window, release(0), message));
    EXPECT_EQ(message.message, 99u);
}

// Releasing Alt is a system key only when no other key came since it went down (an
// auto-repeat of Alt itself keeps it alone).
struct AltCase {
    std::vector<Stroke> before; // strokes between Alt's press and its release
    unsigned release;
};
class LoneAlt : public ::testing::TestWithParam<AltCase> {};
TEST_P(LoneAlt, ReleaseIsASystemKeyOnlyWhenAlone)
{
    auto [between, expected] = GetParam();
    KeyMessages keys;
    Message message;
    ASSERT_TRUE(keys.make(window, press(win::VK_MENU, true), message));
    for (const Stroke &stroke : between)
        keys.make(window, stroke, message);
    ASSERT_TRUE(keys.make(window, release(win::VK_MENU), message));
    EXPECT_EQ(message.message, expected);
    // Once released, Alt is alone no more.
    Message again;
    ASSERT_TRUE(keys.make(window, release(win::VK_MENU), again));
    EXPECT_EQ(again.message, win::WM_KEYUP);
}
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, LoneAlt, ::testing::Values(
    AltCase{{}, win::WM_SYSKEYUP},
    AltCase{{repeated(press(win::VK_MENU, true))}, win::WM_SYSKEYUP},
    AltCase{{release(win::VK_F4, true)}, win::WM_SYSKEYUP},
    AltCase{{press(win::VK_F4, true)}, win::WM_KEYUP},
    AltCase{{press(win::VK_RETURN, true), release(win::VK_RETURN, true)}, win::WM_KEYUP},
    AltCase{{press(0, true)}, win::WM_KEYUP}));
// clang-format on

} // namespace
