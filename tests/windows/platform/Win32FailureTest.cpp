// The calls the game's start-up makes, failing on the real system: each says on standard
// error which call failed and the system's text for the error it left.
#include <gtest/gtest.h>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <functional>
#include <string>
#include "platform/Platform.h"

namespace {

// What the line says of an error: the system's own text for it (FormatMessage, without
// its line end) and its number.
std::string reasonFor(DWORD error)
{
    std::string reason = error == 0 ? "the system gave no reason" : "the system has no text for it";
    char *text = nullptr;
    if (error != 0 &&
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<char *>(&text), 0, nullptr) != 0 &&
        text) {
        reason = text;
        reason.erase(reason.find_last_not_of(" \r\n") + 1);
    }
    if (text)
        LocalFree(text);
    return reason + " (error " + std::to_string(error) + ")";
}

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

struct FailureCase {
    const char *label;
    std::function<bool(Stage &)> failingCall; // through the platform; true when it reported the failure
    std::function<void(Stage &)> systemCall;  // the same call straight to the system, for its error
    std::string said;                         // what the line says failed
};
void PrintTo(const FailureCase &c, std::ostream *out) { *out << c.label; }

class StartupCallFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StartupCallFailure, SaysOnStandardErrorWhichCallFailedAndTheSystemsReason)
{
    const FailureCase &c = GetParam();
    Stage stage;
    ASSERT_TRUE(stage.registered);
    ASSERT_NE(stage.dc, nullptr);
    // The error the system leaves for this failure, here and now: Windows and Wine give
    // different ones for some calls.
    SetLastError(0);
    c.systemCall(stage);
    DWORD error = GetLastError();
    ::testing::internal::CaptureStderr();
    bool failed = c.failingCall(stage);
    std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(failed);
    EXPECT_EQ(written, "battle: " + c.said + ": " + reasonFor(error) + "\n");
    std::printf("[ says why ] %s: %s", c.label, written.c_str());
}

HDC hdcOf(const Stage &s) { return reinterpret_cast<HDC>(s.dc); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, StartupCallFailure, ::testing::Values(
    FailureCase{"ClassRegisteredTwice",
                [](Stage &s) { return !platform().registerClass(s.windowClass); },
                [](Stage &s) {
                    WNDCLASSA wc{};
                    wc.lpfnWndProc = DefWindowProcA;
                    wc.hInstance = reinterpret_cast<HINSTANCE>(s.windowClass.instance);
                    wc.lpszClassName = "Failures";
                    RegisterClassA(&wc);
                },
                "cannot register the window class"},
    FailureCase{"WindowOfAnUnknownClass",
                [](Stage &s) {
                    return !platform().createWindowEx(0, "NoSuchClass", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                                      nullptr, nullptr, s.windowClass.instance, nullptr);
                },
                [](Stage &s) {
                    CreateWindowExA(0, "NoSuchClass", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                    reinterpret_cast<HINSTANCE>(s.windowClass.instance), nullptr);
                },
                "cannot create the window"},
    FailureCase{"DeviceContextOfNoWindow",
                [](Stage &) { return !platform().getDC(reinterpret_cast<WindowHandle>(uintptr_t{0x7ff0})); },
                [](Stage &) { GetDC(reinterpret_cast<HWND>(uintptr_t{0x7ff0})); },
                "cannot get the window's device context"},
    FailureCase{"PixelFormatThatDoesNotExist",
                [](Stage &s) { return !platform().setPixelFormat(s.dc, 9999, s.descriptor); },
                [](Stage &s) {
                    PIXELFORMATDESCRIPTOR d{};
                    SetPixelFormat(hdcOf(s), 9999, &d);
                },
                "cannot set the pixel format"},
    FailureCase{"ContextBeforeAPixelFormat",
                [](Stage &s) { return !platform().createContext(s.dc); },
                [](Stage &s) { wglCreateContext(hdcOf(s)); },
                "cannot create the GL context"},
    FailureCase{"ContextDeletedBeforeItIsMadeCurrent",
                [](Stage &s) { return s.deletedContext() && !platform().makeCurrent(s.dc, s.deletedContext()); },
                [](Stage &s) {
                    GlContext context = s.deletedContext();
                    SetLastError(0);
                    wglMakeCurrent(hdcOf(s), reinterpret_cast<HGLRC>(context));
                },
                "cannot make the GL context current"}),
    [](const ::testing::TestParamInfo<FailureCase> &tested) { return std::string(tested.param.label); });
// clang-format on

} // namespace
