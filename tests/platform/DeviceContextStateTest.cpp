#include <gtest/gtest.h>
#include "platform/queued/DeviceContextState.h"
#include "platform/Win.h"

namespace {

struct FormatCase {
    uint32_t flags;
    uint8_t pixelType, depthBits;
    int chosen;
};
class PixelFormatChoice : public ::testing::TestWithParam<FormatCase> {};
TEST_P(PixelFormatChoice, IsTheOneFormatWhenTheRequestFits)
{
    auto [flags, pixelType, depthBits, chosen] = GetParam();
    PixelFormatDescriptor pfd;
    pfd.flags = flags;
    pfd.pixelType = pixelType;
    pfd.depthBits = depthBits;
    EXPECT_EQ(DeviceContextState::choosePixelFormat(pfd), chosen);
}
constexpr uint32_t windowGl = win::PFD_DRAW_TO_WINDOW | win::PFD_SUPPORT_OPENGL;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, PixelFormatChoice, ::testing::Values(
    FormatCase{windowGl | win::PFD_DOUBLEBUFFER, win::PFD_TYPE_RGBA, 16, 1},
    FormatCase{windowGl, win::PFD_TYPE_RGBA, 24, 1},
    FormatCase{windowGl, win::PFD_TYPE_RGBA, 0, 1},
    FormatCase{windowGl, win::PFD_TYPE_RGBA, 32, 0},
    FormatCase{windowGl, 1, 16, 0},
    FormatCase{win::PFD_DRAW_TO_WINDOW, win::PFD_TYPE_RGBA, 16, 0},
    FormatCase{win::PFD_SUPPORT_OPENGL, win::PFD_TYPE_RGBA, 16, 0}));
// clang-format on

TEST(DeviceContextState, PixelFormatIsSetOnceAndOnlyTheOne)
{
    DeviceContextState state;
    EXPECT_FALSE(state.hasPixelFormat());
    EXPECT_FALSE(state.setPixelFormat(2));
    EXPECT_FALSE(state.setPixelFormat(0));
    EXPECT_FALSE(state.hasPixelFormat());
    EXPECT_TRUE(state.setPixelFormat(1));
    EXPECT_TRUE(state.hasPixelFormat());
    EXPECT_FALSE(state.setPixelFormat(1));
}

TEST(DeviceContextState, ReleasedOnlyAfterBeingHandedOut)
{
    DeviceContextState state;
    EXPECT_FALSE(state.release());
    state.handOut();
    state.handOut();
    EXPECT_TRUE(state.release());
    EXPECT_FALSE(state.release());
}

} // namespace
