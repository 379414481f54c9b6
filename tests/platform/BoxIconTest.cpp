#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "platform/Win.h"
#include "platform/sdl/x11/BoxIcon.h"

namespace {

// The message boxes' icons: the one each box type asks for, its colours where its fill and
// its symbol are whole pixels, and what is under it left alone around it.

struct IconCase {
    const char *name;
    unsigned type;
    BoxIcon::Kind kind;
    uint32_t fill;   // at (8, 26): inside the shape, off the symbol
    uint32_t symbol; // at (16, 16): the cross, the mark's stem, the letter's stem
};

class BoxIconKinds : public ::testing::TestWithParam<IconCase> {};

TEST_P(BoxIconKinds, ComeFromTheBoxTypeAndDrawTheirFillAndSymbol)
{
    const IconCase &c = GetParam();
    EXPECT_EQ(BoxIcon::ofType(c.type), c.kind);
    constexpr uint32_t under = 0x808080;
    constexpr int side = 40; // the icon at (4, 4): a 4-pixel margin around it
    std::vector<uint32_t> pixels(std::size_t{side} * side, under);
    BoxIcon::draw(c.kind, pixels, side, 4, 4);
    auto at = [&pixels](int x, int y) { return pixels[static_cast<std::size_t>(y) * side + static_cast<std::size_t>(x)]; };
    EXPECT_EQ(at(4 + 8, 4 + 26), c.fill);
    EXPECT_EQ(at(4 + 16, 4 + 16), c.symbol);
    EXPECT_EQ(at(4, 4), under); // the square's corner is outside every icon's shape
    for (int i = 0; i < side; ++i) {
        EXPECT_EQ(at(i, 0), under);
        EXPECT_EQ(at(i, side - 1), under);
        EXPECT_EQ(at(0, i), under);
        EXPECT_EQ(at(side - 1, i), under);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, BoxIconKinds, ::testing::Values(
    IconCase{"Stop", win::MB_OK | win::MB_ICONSTOP, BoxIcon::Kind::stop, 0xE81123, 0xFFFFFF},
    IconCase{"Exclamation", win::MB_YESNO | win::MB_ICONEXCLAMATION, BoxIcon::Kind::exclamation, 0xFFB900, 0x000000},
    IconCase{"Information", win::MB_OK | win::MB_ICONINFORMATION, BoxIcon::Kind::information, 0x0063B1, 0xFFFFFF},
    IconCase{"None", win::MB_OK, BoxIcon::Kind::none, 0x808080, 0x808080}),
    [](const ::testing::TestParamInfo<IconCase> &param) { return std::string(param.param.name); });
// clang-format on

} // namespace
