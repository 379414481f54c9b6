#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "platform/queued/KeyMessages.h"
#include "platform/Win.h"

namespace {

WindowHandle keyWindow = reinterpret_cast<WindowHandle>(0x40);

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
    ASSERT_TRUE(keys.make(keyWindow, stroke, message));
    EXPECT_EQ(message.window, keyWindow);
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
    Message message{keyWindow, 99, 5, 6};
    EXPECT_FALSE(keys.make(keyWindow, press(0), message));
    EXPECT_FALSE(keys.make(keyWindow, release(0), message));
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
    ASSERT_TRUE(keys.make(keyWindow, press(win::VK_MENU, true), message));
    for (const Stroke &stroke : between)
        keys.make(keyWindow, stroke, message);
    ASSERT_TRUE(keys.make(keyWindow, release(win::VK_MENU), message));
    EXPECT_EQ(message.message, expected);
    // Once released, Alt is alone no more.
    Message again;
    ASSERT_TRUE(keys.make(keyWindow, release(win::VK_MENU), again));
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

// A translated key-down's character message: WM_CHAR, or WM_SYSCHAR for a system key,
// for the same window and with the same lParam; none for key-ups and keys without one.
struct TranslateCase {
    Message keyDown;
    bool shift;
    bool makes;
    unsigned message;
    uintptr_t character;
};
class Translation : public ::testing::TestWithParam<TranslateCase> {};
TEST_P(Translation, MakesTheCharacterMessageOfAKeyDown)
{
    auto [keyDown, shift, makes, expectedMessage, expectedCharacter] = GetParam();
    Message made{nullptr, 99, 5, 6};
    ASSERT_EQ(KeyMessages::character(keyDown, shift, made), makes);
    if (!makes) {
        EXPECT_EQ(made.message, 99u);
        return;
    }
    EXPECT_EQ(made.window, keyWindow);
    EXPECT_EQ(made.message, expectedMessage);
    EXPECT_EQ(made.wParam, expectedCharacter);
    EXPECT_EQ(made.lParam, keyDown.lParam);
}
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, Translation, ::testing::Values(
    TranslateCase{{keyWindow, win::WM_KEYDOWN, 'Q', 0x00100001}, false, true, win::WM_CHAR, 'q'},
    TranslateCase{{keyWindow, win::WM_KEYDOWN, 'Q', 0x00100001}, true, true, win::WM_CHAR, 'Q'},
    TranslateCase{{keyWindow, win::WM_SYSKEYDOWN, 'Q', 0x20100001}, true, true, win::WM_SYSCHAR, 'Q'},
    TranslateCase{{keyWindow, win::WM_KEYDOWN, win::VK_RETURN, 0x001C0001}, false, true, win::WM_CHAR, '\r'},
    TranslateCase{{keyWindow, win::WM_KEYUP, 'Q', static_cast<intptr_t>(0xC0100001u)}, false, false, 0, 0},
    TranslateCase{{keyWindow, win::WM_SYSKEYUP, 'Q', static_cast<intptr_t>(0xE0100001u)}, false, false, 0, 0},
    TranslateCase{{keyWindow, win::WM_KEYDOWN, win::VK_LEFT, 0x014B0001}, false, false, 0, 0},
    TranslateCase{{keyWindow, win::WM_CHAR, 'q', 0x00100001}, false, false, 0, 0}));
// clang-format on

struct CharacterCase {
    unsigned vk;
    unsigned plain, shifted; // the character without and with Shift
};
class KeyCharacters : public ::testing::TestWithParam<CharacterCase> {};
TEST_P(KeyCharacters, AreWin32sTranslationWithAndWithoutShift)
{
    auto [vk, plain, shifted] = GetParam();
    EXPECT_EQ(KeyMessages::characterOf(vk, false), plain);
    EXPECT_EQ(KeyMessages::characterOf(vk, true), shifted);
}
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, KeyCharacters, ::testing::Values(
    CharacterCase{'A', 'a', 'A'},
    CharacterCase{'Q', 'q', 'Q'},
    CharacterCase{'Z', 'z', 'Z'},
    CharacterCase{'0', '0', '0'},
    CharacterCase{'9', '9', '9'},
    CharacterCase{win::VK_NUMPAD0, '0', '0'},
    CharacterCase{win::VK_NUMPAD0 + 7, '7', '7'},
    CharacterCase{win::VK_NUMPAD0 + 9, '9', '9'},
    CharacterCase{win::VK_MULTIPLY, '*', '*'},
    CharacterCase{win::VK_ADD, '+', '+'},
    CharacterCase{win::VK_SUBTRACT, '-', '-'},
    CharacterCase{win::VK_DECIMAL, '.', '.'},
    CharacterCase{win::VK_DIVIDE, '/', '/'},
    CharacterCase{win::VK_SPACE, ' ', ' '},
    CharacterCase{win::VK_RETURN, '\r', '\r'},
    CharacterCase{win::VK_BACK, '\b', '\b'},
    CharacterCase{win::VK_TAB, '\t', '\t'},
    CharacterCase{win::VK_ESCAPE, 0x1B, 0x1B},
    CharacterCase{win::VK_LEFT, 0, 0},
    CharacterCase{win::VK_DOWN, 0, 0},
    CharacterCase{win::VK_F1, 0, 0},
    CharacterCase{win::VK_F4, 0, 0},
    CharacterCase{win::VK_SHIFT, 0, 0},
    CharacterCase{win::VK_MENU, 0, 0},
    CharacterCase{win::VK_NUMLOCK, 0, 0},
    CharacterCase{win::VK_DELETE, 0, 0},
    CharacterCase{'@', 0, 0},
    CharacterCase{'[', 0, 0}));
// clang-format on

} // namespace
