#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include "platform/sdl/x11/DesktopScale.h"

namespace {

// The root window's resources as xrdb leaves them, and the whole factor a window is shown
// at: Xft.dpi in whole steps of 96, never below 1 nor above the largest factor.
struct ResourcesCase {
    const char *resources;
    int factor;
};

void PrintTo(const ResourcesCase &each, std::ostream *out)
{
    if (!each.resources) {
        *out << "no resources";
        return;
    }
    *out << '"';
    for (const char *c = each.resources; *c; ++c)
        *out << (*c == '\t' ? "\\t" : *c == '\n' ? "\\n"
                                                 : std::string(1, *c));
    *out << '"';
}

class DesktopScaleResources : public ::testing::TestWithParam<ResourcesCase> {};

TEST_P(DesktopScaleResources, GiveTheFactorInWholeStepsOf96Dpi)
{
    auto [resources, factor] = GetParam();
    EXPECT_EQ(DesktopScale::fromResources(resources), factor);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, DesktopScaleResources, ::testing::Values(
    ResourcesCase{nullptr, 1},
    ResourcesCase{"", 1},
    ResourcesCase{"Xft.antialias:\t1\nXft.hinting:\t1\n", 1},
    ResourcesCase{"Xft.dpi:\t96\n", 1},
    ResourcesCase{"Xft.dpi:\t144\n", 1},
    ResourcesCase{"Xft.dpi:\t191.9\n", 1},
    ResourcesCase{"Xft.dpi:\t192\n", 2},
    ResourcesCase{"Xft.dpi: 192.0 \n", 2},
    ResourcesCase{"Xcursor.size:\t48\nXft.dpi:\t240\nXft.rgba:\trgb\n", 2},
    ResourcesCase{"Xft.dpi:\t288\n", 3},
    ResourcesCase{"Xft.dpi:\t384\n", 4},
    ResourcesCase{"*dpi:\t192\n", 2},
    ResourcesCase{"Xft.dpi:\t768\n", DesktopScale::maxFactor},
    ResourcesCase{"Xft.dpi:\t1e300\n", DesktopScale::maxFactor},
    ResourcesCase{"Xft.dpi:\t-192\n", 1},
    ResourcesCase{"Xft.dpi:\t0\n", 1},
    ResourcesCase{"Xft.dpi:\tnan\n", 1},
    ResourcesCase{"Xft.dpi:\tinf\n", 1},
    ResourcesCase{"Xft.dpi:\t192dpi\n", 1},
    ResourcesCase{"Xft.dpi:\n", 1},
    ResourcesCase{"Xft.dpi:\t96\nXft.dpi:\t192\n", 2},
    // The same number however it is written: in hexadecimal, with a long tail of zeros,
    // or too large for a double however many digits it takes.
    ResourcesCase{"Xft.dpi:\t0xC0\n", 2},
    ResourcesCase{"Xft.dpi:\t192.000000000000000000000000000000000001\n", 2},
    ResourcesCase{"Xft.dpi:\t1e308\n", 8},
    ResourcesCase{"Xft.dpi:\t1e309\n", 8},
    ResourcesCase{"Xft.dpi:\t99999\n", 8},
    ResourcesCase{"Xft.dpi:\t1e-400\n", 1},
    ResourcesCase{"Xft.dpi:\t\\061\\071\\062\n", 2},   // octal escapes
    ResourcesCase{"Xft.dpi:\t1\\\n92\n", 2},              // a line continued
    // The resource manager's ranking: the full name before a loose one, a name before
    // a class, the later of two equals.
    ResourcesCase{"Xft.dpi:\t192\n*dpi:\t96\n", 2},
    ResourcesCase{"*dpi:\t96\nXft.Dpi:\t192\n", 2},
    ResourcesCase{"Xft.dpi:\t96\nXft.Dpi:\t192\n", 1},
    ResourcesCase{"Xft.?:\t192\n", 2},
    ResourcesCase{"Xft*dpi:\t192\n", 2},
    ResourcesCase{"Other.dpi:\t192\n", 1},
    ResourcesCase{"Xft.dpi.more:\t192\n", 1},
    ResourcesCase{"dpi:\t192\n", 1},
    ResourcesCase{"! Xft.dpi:\t192\n", 1},
    // Bytes Xlib's own resource manager reads past its buffer on.
    ResourcesCase{"Xft.\xff\xff\xff\x82\xff\xff\x82\xff\xff:\t\nXft.dpi:\t192\n", 2}));
// clang-format on

TEST(DesktopScaleResources, ANumberOfTenThousandNinesIsAsLargeAsAnyOther)
{
    std::string resources = "Xft.dpi:\t" + std::string(10240, '9') + "\n";
    EXPECT_EQ(DesktopScale::fromResources(resources.c_str()), 8);
}

// The desktop's factor brought down until the game's window fits the work area.
struct FitCase {
    int factor, width, height, areaWidth, areaHeight;
    int fitted;
};

void PrintTo(const FitCase &each, std::ostream *out)
{
    *out << "factor " << each.factor << ", " << each.width << "x" << each.height << " in " << each.areaWidth << "x"
         << each.areaHeight;
}

class DesktopScaleFitting : public ::testing::TestWithParam<FitCase> {};

TEST_P(DesktopScaleFitting, IsTheLargestFactorUpToTheDesktopsThatFits)
{
    const FitCase &c = GetParam();
    EXPECT_EQ(DesktopScale::fitting(c.factor, c.width, c.height, c.areaWidth, c.areaHeight), c.fitted);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, DesktopScaleFitting, ::testing::Values(
    FitCase{1, 800, 600, 1920, 1080, 1},
    FitCase{2, 800, 600, 1920, 1080, 1},  // 1200 rows on 1080
    FitCase{2, 800, 600, 1280, 1024, 1},
    FitCase{2, 800, 600, 3840, 2160, 2},
    FitCase{3, 800, 600, 3840, 2160, 3},  // 2400 x 1800
    FitCase{4, 800, 600, 3840, 2160, 3},  // 3200 x 2400 is too tall
    FitCase{8, 800, 600, 1024, 768, 1},
    FitCase{8, 800, 600, 6400, 4800, 8},
    FitCase{2, 800, 600, 1600, 1200, 2},  // exactly
    FitCase{2, 800, 600, 1599, 1200, 1},
    FitCase{2, 800, 600, 320, 240, 1}));  // not even at 1: never below it
// clang-format on

// The same with the window manager's frame, which the factor does not scale, around it.
struct FramedFitCase {
    int factor, width, height, areaWidth, areaHeight, frameWidth, frameHeight;
    int fitted;
};

void PrintTo(const FramedFitCase &each, std::ostream *out)
{
    *out << "factor " << each.factor << ", " << each.width << "x" << each.height << " and a frame of "
         << each.frameWidth << "x" << each.frameHeight << " in " << each.areaWidth << "x" << each.areaHeight;
}

class DesktopScaleFramedFitting : public ::testing::TestWithParam<FramedFitCase> {};

TEST_P(DesktopScaleFramedFitting, CountsTheFrameOnceAtAnyFactor)
{
    const FramedFitCase &c = GetParam();
    EXPECT_EQ(DesktopScale::fitting(c.factor, c.width, c.height, c.areaWidth, c.areaHeight, c.frameWidth,
                                    c.frameHeight),
              c.fitted);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, DesktopScaleFramedFitting, ::testing::Values(
    FramedFitCase{2, 800, 600, 1920, 1200, 2, 25, 1},   // 1225 rows on 1200
    FramedFitCase{2, 800, 600, 1920, 1200, 0, 0, 2},    // no frame: exactly
    FramedFitCase{2, 800, 600, 1920, 1232, 0, 32, 2},   // a 32-row title bar, exactly
    FramedFitCase{2, 800, 600, 1920, 1231, 0, 32, 1},
    FramedFitCase{2, 800, 600, 1601, 1300, 2, 25, 1},   // one column short
    FramedFitCase{3, 800, 600, 2560, 1920, 2, 25, 3},   // 2402 x 1825
    FramedFitCase{3, 800, 600, 2560, 1800, 2, 25, 2})); // 1825 rows on 1800; 1225 fit
// clang-format on

} // namespace
