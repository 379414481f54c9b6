#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "platform/Win.h"
#include "support/DrivenClockPlatform.h"
#include "support/FakePlatform.h"
#include "support/ForwardingPlatform.h"

namespace {

// A forwarding platform that changes nothing, over the recording fake.
class PassedOn : public ForwardingPlatform {
public:
    using ForwardingPlatform::ForwardingPlatform;
};

WindowHandle forwardedWindow = reinterpret_cast<WindowHandle>(uintptr_t{0x2000});
DeviceContext forwardedDc = reinterpret_cast<DeviceContext>(uintptr_t{0x3000});

// One operation through the forwarding platform: what the fake behind it records, and
// the answer that comes back (the fake's own, as an integer).
struct ForwardCase {
    const char *label;
    std::function<intptr_t(Platform &)> call;
    std::string recorded;
    intptr_t answer;
};
void PrintTo(const ForwardCase &c, std::ostream *out) { *out << c.label; }

class Forwarding : public ::testing::TestWithParam<ForwardCase> {};
TEST_P(Forwarding, PassesTheCallOnAndItsAnswerBack)
{
    const ForwardCase &c = GetParam();
    FakePlatform fake;
    fake.clock = 4242;
    fake.boxAnswer = 6;
    PassedOn forwarding(fake);
    EXPECT_EQ(c.call(forwarding), c.answer);
    EXPECT_EQ(fake.callLine(), c.recorded);
}
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, Forwarding, ::testing::Values(
    ForwardCase{"ModuleHandle", [](Platform &p) { return reinterpret_cast<intptr_t>(p.getModuleHandle()); },
                "getModuleHandle", 0x1000},
    ForwardCase{"Window", [](Platform &p) {
                    return reinterpret_cast<intptr_t>(p.createWindowEx(0, "C", "T", 0, 1, 2, 3, 4, nullptr, nullptr,
                                                                       nullptr, nullptr)); },
                "createWindowEx", 0x2000},
    ForwardCase{"DeviceContext", [](Platform &p) { return reinterpret_cast<intptr_t>(p.getDC(forwardedWindow)); },
                "getDC", 0x3000},
    ForwardCase{"PixelFormat", [](Platform &p) { return intptr_t{p.choosePixelFormat(forwardedDc, {})}; },
                "choosePixelFormat", 7},
    ForwardCase{"Context", [](Platform &p) { return reinterpret_cast<intptr_t>(p.createContext(forwardedDc)); },
                "createContext", 0x4000},
    ForwardCase{"MessageBox", [](Platform &p) { return intptr_t{p.messageBox(nullptr, "text", "caption", 4)}; },
                "messageBox", 6},
    ForwardCase{"HideCursor", [](Platform &p) { return intptr_t{p.showCursor(false)}; }, "hideCursor", -1},
    ForwardCase{"DefaultProcedure", [](Platform &p) { return p.defWindowProc(forwardedWindow, win::WM_SIZE, 0, 0); },
                "defWindowProc:5", 0x5eed},
    ForwardCase{"SwapInterval", [](Platform &p) { return intptr_t{p.setSwapInterval(0)}; },
                "setSwapInterval:0", 1},
    ForwardCase{"Clock", [](Platform &p) { return intptr_t{p.timeMs()}; }, "", 4242},
    ForwardCase{"Font", [](Platform &p) {
                    FontRequest request;
                    request.faceName = "Courier";
                    return reinterpret_cast<intptr_t>(p.createFont(request)); },
                "createFont", 0x6000},
    ForwardCase{"Quit", [](Platform &p) { p.postQuitMessage(3); return intptr_t{0}; }, "postQuitMessage", 0}),
    [](const ::testing::TestParamInfo<ForwardCase> &tested) { return std::string(tested.param.label); });
// clang-format on

TEST(DrivenClockPlatform, ReadsTheTestsClockAndPassesTheRestOn)
{
    FakePlatform fake;
    fake.clock = 4242;
    FakePlatform::Installed useFake(fake);
    DrivenClockPlatform driven;
    driven.clock = 16;
    {
        DrivenClockPlatform::Installed useDriven(driven);
        EXPECT_EQ(platform().timeMs(), 16u);
        driven.clock = 32;
        EXPECT_EQ(platform().timeMs(), 32u);
        EXPECT_EQ(platform().swapBuffers(nullptr), true);
        EXPECT_EQ(fake.callLine(), "swapBuffers");
    }
    // Out of its scope the platform before it is back.
    EXPECT_EQ(platform().timeMs(), 4242u);
}

} // namespace
