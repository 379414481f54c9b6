/*
 * Drives GlWindow's create and kill against a FakePlatform and checks the operations it asks for,
 * the messages it shows and what it leaves behind. The fake lists operations in calls and message
 * boxes in boxes, counts live windows, device contexts and contexts, and makes an operation fail
 * when its name is in failing. In each test the fake is installed before the window is used. Tests
 * of closing clear calls after create, so that the compared line holds kill's operations alone.
 */
#include <gtest/gtest.h>
#include "app/GlWindow.h"
#include "platform/Win.h"
#include "support/FakePlatform.h"

namespace {

// One creation step and the message its failure must produce. The step has to be spelled as the
// fake names the operation: a name that matches nothing would let create succeed, and the test
// would stop holding at its first expectation.
struct Failure {
    const char *step; // the platform operation that fails
    const char *text; // the message shown
};

class GlWindowFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(GlWindowFailure, ShowsItsMessageAndLeavesNothingBehind)
{
    auto [step, text] = GetParam();
    FakePlatform fake;
    // Locals are destroyed in reverse order, so the window declared below goes first, while the
    // fake is still installed.
    FakePlatform::Installed use(fake);
    fake.failing.insert(step);
    GlWindow window;

    EXPECT_FALSE(window.create("Skarnfold", 800, 600, 32, false));

    // An ASSERT rather than an EXPECT, because boxes[0] is read next and must exist. On a mismatch
    // the recorded calls are printed to show how far create came.
    ASSERT_EQ(fake.boxes.size(), 1u) << fake.callLine();
    EXPECT_EQ(fake.boxes[0].text, text);
    EXPECT_EQ(fake.boxes[0].caption, "ERROR");
    EXPECT_EQ(fake.boxes[0].type, win::MB_OK | win::MB_ICONEXCLAMATION);
    // What was acquired before the failing step has to be given back. With "setPixelFormat"
    // failing, for instance, the class, the window and the device context already exist, and all
    // of them must be gone again.
    EXPECT_FALSE(fake.classRegistered);
    EXPECT_EQ(fake.windows, 0);
    EXPECT_EQ(fake.deviceContexts, 0);
    EXPECT_EQ(fake.contexts, 0);
    EXPECT_FALSE(fake.contextCurrent);
    EXPECT_EQ(window.getWindowHandle(), nullptr);
    EXPECT_EQ(window.getDeviceContext(), nullptr);
    // Everything is undone before the message is shown.
    EXPECT_EQ(fake.calls.back(), "messageBox");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Steps, GlWindowFailure, ::testing::Values(
    Failure{"registerClass", "Failed To Register The Window Class."},
    Failure{"createWindowEx", "Window Creation Error."},
    Failure{"getDC", "Can't Create A GL Device Context."},
    Failure{"choosePixelFormat", "Can't Find A Suitable PixelFormat."},
    Failure{"setPixelFormat", "Can't Set The PixelFormat."},
    Failure{"createContext", "Can't Create A GL Rendering Context."},
    Failure{"makeCurrent", "Can't Activate The GL Rendering Context."}));
// clang-format on

TEST(GlWindow, WindowedCreateMakesTheExactClientAreaAtTheCorner)
{
    FakePlatform fake;
    FakePlatform::Installed use(fake);
    GlWindow window;

    ASSERT_TRUE(window.create("Skarnfold", 800, 600, 32, false));

    // The whole sequence is compared as one string, so an extra, missing or reordered operation
    // fails the test. The rectangle is adjusted before the window is created because its result
    // supplies the outer size checked below.
    EXPECT_EQ(fake.callLine(),
              "getModuleHandle,registerClass,adjustWindowRectEx,createWindowEx,getDC,choosePixelFormat,"
              "setPixelFormat,createContext,makeCurrent,showWindow,setForegroundWindow,setFocus");
    EXPECT_STREQ(fake.registered.className, "OpenGL");
    EXPECT_EQ(fake.registered.style, 0x23u);
    EXPECT_EQ(fake.registered.icon, win::IDI_WINLOGO);
    EXPECT_EQ(fake.registered.cursor, win::IDC_ARROW);
    EXPECT_EQ(fake.lastExStyle, win::WS_EX_APPWINDOW | win::WS_EX_WINDOWEDGE);
    EXPECT_EQ(fake.lastStyle, win::WS_OVERLAPPEDWINDOW | win::WS_CLIPSIBLINGS | win::WS_CLIPCHILDREN);
    EXPECT_EQ(fake.windowTitle, "Skarnfold");
    EXPECT_EQ(fake.windowX, 0);
    EXPECT_EQ(fake.windowY, 0);
    // The frame the fake adds on each side is part of the outer size, so the client stays 800 x 600.
    EXPECT_EQ(fake.windowWidth, 800 + 2 * fake.frame);
    // The caption adds to the height alone, and once, while the frame counts twice in both
    // directions.
    EXPECT_EQ(fake.windowHeight, 600 + 2 * fake.frame + fake.caption);
    EXPECT_TRUE(fake.contextCurrent);
    EXPECT_FALSE(fake.modeChanged);
    // The cursor's show count is untouched in a window; the fullscreen test below expects -1 at
    // this point.
    EXPECT_EQ(fake.cursorCount, 0);
    EXPECT_TRUE(fake.boxes.empty());

    const PixelFormatDescriptor &pfd = fake.lastPfd;
    EXPECT_EQ(pfd.size, 40);
    EXPECT_EQ(pfd.version, 1);
    EXPECT_EQ(pfd.flags, 0x25u);
    EXPECT_EQ(pfd.pixelType, win::PFD_TYPE_RGBA);
    EXPECT_EQ(pfd.colorBits, 32);
    EXPECT_EQ(pfd.depthBits, 16);
    EXPECT_EQ(pfd.stencilBits, 0);
    EXPECT_EQ(pfd.accumBits, 0);
    EXPECT_EQ(pfd.layerType, win::PFD_MAIN_PLANE);
}

TEST(GlWindow, KillAfterAWindowedRunReleasesInOrderAndLeavesDisplayAndCursor)
{
    FakePlatform fake;
    FakePlatform::Installed use(fake);
    GlWindow window;
    ASSERT_TRUE(window.create("Skarnfold", 800, 600, 32, false));
    fake.calls.clear();

    window.kill();

    // Each release comes before that of the thing it depends on: the context stops being current
    // before it is deleted, the device context is returned while its window exists, and the class
    // goes last because Windows refuses to unregister a class that still has windows.
    EXPECT_EQ(fake.callLine(), "makeNoneCurrent,deleteContext,releaseDC,destroyWindow,unregisterClass");
    EXPECT_TRUE(fake.boxes.empty());
    EXPECT_FALSE(fake.classRegistered);
    EXPECT_EQ(fake.windows + fake.deviceContexts + fake.contexts, 0);
    EXPECT_EQ(fake.cursorCount, 0);
}

// One release step of kill and the message its failure must produce, the step again spelled as the
// fake names it.
struct KillFailure {
    const char *step;
    const char *text;
};
class GlWindowKill : public ::testing::TestWithParam<KillFailure> {};

TEST_P(GlWindowKill, ReportsAFailingStepAndStillRunsTheLaterOnes)
{
    auto [step, text] = GetParam();
    FakePlatform fake;
    FakePlatform::Installed use(fake);
    GlWindow window;
    ASSERT_TRUE(window.create("Skarnfold", 800, 600, 32, false));
    fake.calls.clear();
    // Set only after create has succeeded, so the failure is met by kill and not by the set-up.
    fake.failing.insert(step);

    window.kill();

    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.boxes[0].text, text);
    EXPECT_EQ(fake.boxes[0].caption, "SHUTDOWN ERROR");
    EXPECT_EQ(fake.boxes[0].type, win::MB_OK | win::MB_ICONINFORMATION);
    // Every release step ran, the message right after the one that failed.
    std::string expected;
    // Builds the expected line for this case. For "releaseDC" it becomes
    // makeNoneCurrent,deleteContext,releaseDC,messageBox,destroyWindow,unregisterClass.
    for (std::string s : {"makeNoneCurrent", "deleteContext", "releaseDC", "destroyWindow", "unregisterClass"}) {
        expected += (expected.empty() ? "" : ",") + s;
        // The loop variable is a std::string, so this compares the text and not two pointers.
        if (s == step)
            expected += ",messageBox";
    }
    EXPECT_EQ(fake.callLine(), expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Steps, GlWindowKill, ::testing::Values(
    KillFailure{"makeNoneCurrent", "Release Of DC And RC Failed."},
    KillFailure{"deleteContext", "Release Rendering Context Failed."},
    KillFailure{"releaseDC", "Release Device Context Failed."},
    KillFailure{"destroyWindow", "Could Not Release hWnd."},
    KillFailure{"unregisterClass", "Could Not Unregister Class."}));
// clang-format on

TEST(GlWindow, RefusedFullscreenAnsweredYesGoesOnWindowed)
{
    FakePlatform fake;
    FakePlatform::Installed use(fake);
    fake.failing.insert("changeDisplaySettings");
    // The answer has to be in place beforehand, since the question is asked and answered inside
    // create.
    fake.boxAnswer = win::IDYES;
    GlWindow window;

    ASSERT_TRUE(window.create("Skarnfold", 800, 600, 32, true));

    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.boxes[0].text,
              "The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?");
    EXPECT_EQ(fake.boxes[0].caption, "Vek");
    EXPECT_EQ(fake.boxes[0].type, 0x34u);
    // The request was for fullscreen, but the window must now report what it really became.
    EXPECT_FALSE(window.isFullscreen());
    EXPECT_EQ(fake.lastStyle, win::WS_OVERLAPPEDWINDOW | win::WS_CLIPSIBLINGS | win::WS_CLIPCHILDREN);
    EXPECT_EQ(fake.cursorCount, 0);
    // The fake keeps the requested mode even though it refused it, so the request itself can still
    // be checked.
    EXPECT_EQ(fake.lastMode.size, 156u);
    EXPECT_EQ(fake.lastMode.pelsWidth, 800u);
    EXPECT_EQ(fake.lastMode.pelsHeight, 600u);
    EXPECT_EQ(fake.lastMode.bitsPerPel, 32u);
    EXPECT_EQ(fake.lastMode.fields, win::DM_BITSPERPEL | win::DM_PELSWIDTH | win::DM_PELSHEIGHT);

    // Windowed now, so closing it touches neither the display mode nor the cursor.
    fake.calls.clear();
    window.kill();
    EXPECT_EQ(fake.callLine(), "makeNoneCurrent,deleteContext,releaseDC,destroyWindow,unregisterClass");
}

TEST(GlWindow, RefusedFullscreenAnsweredNoClosesAndKeepsTheClass)
{
    // Win32's MessageBox returns 0 when it fails, and that must end the same way as a plain No. A
    // new fake in each turn keeps boxes and calls from carrying over.
    for (int answer : {win::IDNO, 0}) {
        FakePlatform fake;
        FakePlatform::Installed use(fake);
        fake.failing.insert("changeDisplaySettings");
        fake.boxAnswer = answer;
        GlWindow window;

        EXPECT_FALSE(window.create("Skarnfold", 800, 600, 32, true));

        // The first box is the question about windowed mode, the second the closing notice checked
        // here.
        ASSERT_EQ(fake.boxes.size(), 2u);
        EXPECT_EQ(fake.boxes[1].text, "Program Will Now Close.");
        EXPECT_EQ(fake.boxes[1].caption, "ERROR");
        EXPECT_EQ(fake.boxes[1].type, win::MB_OK | win::MB_ICONSTOP);
        // Unlike the failures in GlWindowFailure, this refusal leaves the class registered, though
        // no window remains.
        EXPECT_TRUE(fake.classRegistered);
        EXPECT_EQ(fake.windows, 0);
    }
}

TEST(GlWindow, GrantedFullscreenUsesAPopupHidesTheCursorAndRestoresBoth)
{
    FakePlatform fake;
    FakePlatform::Installed use(fake);
    GlWindow window;

    ASSERT_TRUE(window.create("Skarnfold", 800, 600, 32, true));
    EXPECT_TRUE(window.isFullscreen());
    EXPECT_EQ(fake.lastStyle, win::WS_POPUP | win::WS_CLIPSIBLINGS | win::WS_CLIPCHILDREN);
    EXPECT_EQ(fake.lastExStyle, win::WS_EX_APPWINDOW);
    // A popup has no frame or caption, so the outer size equals the requested one, without the
    // additions of the windowed case.
    EXPECT_EQ(fake.windowWidth, 800);
    EXPECT_EQ(fake.windowHeight, 600);
    // Windows shows the cursor while its show count is 0 or more, so a single hide, from 0 to -1,
    // is enough.
    EXPECT_EQ(fake.cursorCount, -1);
    EXPECT_TRUE(fake.modeChanged);

    fake.calls.clear();
    window.kill();
    // The display mode and the cursor are restored before the context and window are released.
    EXPECT_EQ(fake.callLine(),
              "restoreDisplaySettings,showCursor,makeNoneCurrent,deleteContext,releaseDC,destroyWindow,unregisterClass");
    EXPECT_FALSE(fake.modeChanged);
    // Back at exactly 0: the one hide is matched by one show.
    EXPECT_EQ(fake.cursorCount, 0);
}

} // namespace
