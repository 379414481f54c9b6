#include <gtest/gtest.h>
#include "platform/queued/KeyText.h"
#include "platform/Win.h"

namespace {

struct CharacterCase {
    unsigned vk;
    unsigned plain, shifted; // the character without and with Shift
};
class KeyCharacters : public ::testing::TestWithParam<CharacterCase> {};
TEST_P(KeyCharacters, AreWin32sTranslationWithAndWithoutShift)
{
    auto [vk, plain, shifted] = GetParam();
    EXPECT_EQ(KeyText::characterOf(vk, false), plain);
    EXPECT_EQ(KeyText::characterOf(vk, true), shifted);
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
