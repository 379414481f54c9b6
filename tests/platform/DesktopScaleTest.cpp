#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include "platform/sdl/DesktopScale.h"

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
    ResourcesCase{"Xft.dpi:\t96\nXft.dpi:\t192\n", 2}));
// clang-format on

} // namespace
