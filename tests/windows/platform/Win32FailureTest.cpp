// The calls the game's start-up makes, failing on the real system: each says on standard
// error which call failed and the system's text for the error it left.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include "platform/Platform.h"

namespace {

// A window of a class of its own with its device context, for the calls to fail on.
struct Stage {
    Stage()
    {
        windowClass.className = "Failures";
        windowClass.proc = [](WindowHandle w, unsigned m, uintptr_t wp, intptr_t lp) -> intptr_t {
            return platform().defWindowProc(w, m, wp, lp);
        };
        windowClass.instance = platform().getModuleHandle();
        registered = platform().registerClass(windowClass);
        window = platform().createWindowEx(0, "Failures", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                           windowClass.instance, nullptr);
        dc = window ? platform().getDC(window) : nullptr;
        descriptor.size = sizeof(PIXELFORMATDESCRIPTOR);
        descriptor.version = 1;
        descriptor.flags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        descriptor.pixelType = PFD_TYPE_RGBA;
        descriptor.colorBits = 32;
        descriptor.depthBits = 16;
    }
    // A context of the stage's DC, deleted again: a handle that names no context any more.
    GlContext deletedContext()
    {
        if (!deleted) {
            int format = platform().choosePixelFormat(dc, descriptor);
            if (format && platform().setPixelFormat(dc, format, descriptor))
                deleted = platform().createContext(dc);
            if (deleted)
                platform().deleteContext(deleted);
        }
        return deleted;
    }
    ~Stage()
    {
        if (dc)
            platform().releaseDC(window, dc);
        if (window)
            platform().destroyWindow(window);
        if (registered)
            platform().unregisterClass("Failures", windowClass.instance);
    }

    WindowClass windowClass;
    bool registered = false;
    WindowHandle window = nullptr;
    DeviceContext dc = nullptr;
    PixelFormatDescriptor descriptor;
    GlContext deleted = nullptr;
};

// The line each failure may leave: the call that failed, then the system's own text for
// the error it left and the error's number, as Windows gives them and as Wine 8 does
// where it differs (another error for a window of an unknown class, no error for a pixel
// format that does not exist, no text for an invalid pixel format, another wording of an
// invalid handle).
struct FailureCase {
    const char *label;
    std::function<bool(Stage &)> failingCall; // through the platform; true when it reported the failure
    std::vector<std::string> lines;           // what standard error may read, one of these
};
void PrintTo(const FailureCase &c, std::ostream *out) { *out << c.label; }

class StartupCallFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StartupCallFailure, SaysOnStandardErrorWhichCallFailedAndTheSystemsReason)
{
    const FailureCase &c = GetParam();
    Stage stage;
    ASSERT_TRUE(stage.registered);
    ASSERT_NE(stage.dc, nullptr);
    ::testing::internal::CaptureStderr();
    bool failed = c.failingCall(stage);
    std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(failed);
    EXPECT_THAT(c.lines, ::testing::Contains(written));
    std::printf("[ says why ] %s: %s", c.label, written.c_str());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, StartupCallFailure, ::testing::Values(
    FailureCase{"ClassRegisteredTwice",
                [](Stage &s) { return !platform().registerClass(s.windowClass); },
                {"battle: cannot register the window class: Class already exists. (error 1410)\n"}},
    FailureCase{"WindowOfAnUnknownClass",
                [](Stage &s) {
                    return !platform().createWindowEx(0, "NoSuchClass", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                                      nullptr, nullptr, s.windowClass.instance, nullptr);
                },
                {"battle: cannot create the window: Cannot find window class. (error 1407)\n",
                 "battle: cannot create the window: Class does not exist. (error 1411)\n"}},
    FailureCase{"DeviceContextOfNoWindow",
                [](Stage &) { return !platform().getDC(reinterpret_cast<WindowHandle>(uintptr_t{0x7ff0})); },
                {"battle: cannot get the window's device context: Invalid window handle. (error 1400)\n"}},
    FailureCase{"PixelFormatThatDoesNotExist",
                [](Stage &s) { return !platform().setPixelFormat(s.dc, 9999, s.descriptor); },
                {"battle: cannot set the pixel format: The pixel format is invalid. (error 2000)\n",
                 "battle: cannot set the pixel format: the system gave no reason (error 0)\n"}},
    FailureCase{"ContextBeforeAPixelFormat",
                [](Stage &s) { return !platform().createContext(s.dc); },
                {"battle: cannot create the GL context: The pixel format is invalid. (error 2000)\n",
                 "battle: cannot create the GL context: the system has no text for it (error 2000)\n"}},
    FailureCase{"ContextDeletedBeforeItIsMadeCurrent",
                [](Stage &s) { return s.deletedContext() && !platform().makeCurrent(s.dc, s.deletedContext()); },
                {"battle: cannot make the GL context current: The handle is invalid. (error 6)\n",
                 "battle: cannot make the GL context current: Invalid handle. (error 6)\n"}}),
    [](const ::testing::TestParamInfo<FailureCase> &tested) { return std::string(tested.param.label); });
// clang-format on

} // namespace
