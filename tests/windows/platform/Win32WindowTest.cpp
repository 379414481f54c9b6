/*
 * Each test runs against a live window: the fixture creates it with its OpenGL context before the
 * test body and kills it afterwards. The tests then ask the system and OpenGL themselves what
 * resulted, through the window handle, the device context, class data, GL state and pixels read
 * back, and not through the window object's own word. The cursor's display count is shared by the
 * whole thread, so code that measures it puts it back. Tests that draw or query GL depend on the
 * context create left current on this thread.
 */
#include <gtest/gtest.h>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <GL/gl.h>
#include <chrono>
#include <cmath>
#include <vector>
#include "app/GlWindow.h"
#include "ui/BitmapFont.h"

namespace {

// The game's own window, made the way start-up makes it, on the real system; released
// after each test.
class GameWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ShowCursor returns the count after its change, so taking 1 off gives the count before
        // the call, and the FALSE call undoes the probe. It must run before create, or a change
        // made there would go unnoticed.
        cursorBefore = ShowCursor(TRUE) - 1;
        ShowCursor(FALSE);
        // A fatal failure here skips the test body, but googletest still runs TearDown, so kill
        // also follows a create that failed.
        ASSERT_TRUE(window.create("Skarnfold", 800, 600, 32, false));
        // A copy of the handle's value, which lets a test ask about the old window after kill has
        // cleared the object's own handle.
        hwnd = reinterpret_cast<HWND>(window.getWindowHandle());
    }
    void TearDown() override
    {
        window.kill();
    }

    // Red-ish and white-ish pixels of the back buffer in a box, bottom-left origin.
    int countPixels(int x0, int y0, int width, int height, bool red)
    {
        std::vector<unsigned char> rgb(static_cast<size_t>(width * height * 3));
        // The default alignment of 4 would space rows of 190 pixels (570 bytes) 572 bytes apart
        // and write past the end of the vector.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x0, y0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        int n = 0;
        for (size_t i = 0; i < rgb.size(); i += 3) {
            // The two tests exclude each other, and the gap between 60 and 160 leaves out half-lit
            // edge pixels of smoothed glyphs: (120, 0, 0) counts as neither.
            bool isRed = rgb[i] > 160 && rgb[i + 1] < 60 && rgb[i + 2] < 60;
            bool isWhite = rgb[i] > 160 && rgb[i + 1] > 160 && rgb[i + 2] > 160;
            n += (red ? isRed : isWhite) ? 1 : 0;
        }
        return n;
    }

    GlWindow window;
    HWND hwnd = nullptr;
    int cursorBefore = 0;
};

TEST_F(GameWindow, IsTitledWithTheClassOfTheGameAndAnExactClientArea)
{
    char title[64] = {};
    GetWindowTextA(hwnd, title, sizeof title);
    EXPECT_STREQ(title, "Skarnfold");
    char className[64] = {};
    GetClassNameA(hwnd, className, sizeof className);
    EXPECT_STREQ(className, "OpenGL");
    EXPECT_EQ(GetClassLongPtrA(hwnd, GCL_STYLE), static_cast<ULONG_PTR>(CS_HREDRAW | CS_VREDRAW | CS_OWNDC));
    // With a null instance these loads return shared system handles, so comparing handles is
    // enough to identify the icon and the cursor.
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrA(hwnd, GCLP_HICON)), LoadIconA(nullptr, IDI_WINLOGO));
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(hwnd, GCLP_HCURSOR)), LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(GetClassLongPtrA(hwnd, GCLP_HBRBACKGROUND), 0u);

    LONG style = GetWindowLongA(hwnd, GWL_STYLE);
    // The constant combines several style bits, so the masked value is compared with all of them;
    // a plain truth test would pass with a single bit set.
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    EXPECT_TRUE(style & WS_CLIPSIBLINGS);
    EXPECT_TRUE(style & WS_CLIPCHILDREN);
    EXPECT_TRUE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_APPWINDOW);

    RECT outer, client;
    GetWindowRect(hwnd, &outer);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);
    EXPECT_EQ(client.right - client.left, 800);
    EXPECT_EQ(client.bottom - client.top, 600);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_EQ(GetFocus(), hwnd);
    // Windowed: the cursor stays shown.
    EXPECT_EQ(ShowCursor(TRUE) - 1, cursorBefore);
    // Undoes the probe above, as the count outlives this window and would shift what later tests
    // see.
    ShowCursor(FALSE);
}

TEST_F(GameWindow, HasADoubleBufferedRgbaContextWithADepthBufferCurrentOnItsDeviceContext)
{
    HDC dc = reinterpret_cast<HDC>(window.getDeviceContext());
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(WindowFromDC(dc), hwnd);
    EXPECT_EQ(wglGetCurrentDC(), dc);
    EXPECT_NE(wglGetCurrentContext(), nullptr);
    PIXELFORMATDESCRIPTOR pfd{};
    // Pixel formats are numbered from 1 and 0 means failure, hence the fatal check before the
    // format is described.
    int format = GetPixelFormat(dc);
    ASSERT_GT(format, 0);
    ASSERT_NE(DescribePixelFormat(dc, format, sizeof pfd, &pfd), 0);
    EXPECT_TRUE(pfd.dwFlags & PFD_DOUBLEBUFFER);
    EXPECT_TRUE(pfd.dwFlags & PFD_SUPPORT_OPENGL);
    EXPECT_TRUE(pfd.dwFlags & PFD_DRAW_TO_WINDOW);
    EXPECT_EQ(pfd.iPixelType, PFD_TYPE_RGBA);
    EXPECT_GE(pfd.cDepthBits, 16);
    EXPECT_NE(glGetString(GL_VERSION), nullptr);
    EXPECT_TRUE(platform().swapBuffers(window.getDeviceContext()));
}

TEST_F(GameWindow, FirstSizeNotificationSetTheViewportAndPerspectiveBeforeCreateReturned)
{
    // Nothing has been dispatched by the test: the size arrived while the window was shown.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 600);
    GLfloat projection[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // The cotangent of half a 45 degree field of view, about 2.414. Divided by the 4:3 aspect it
    // gives about 1.811 for the x scale.
    float f = 1.0f / std::tan(22.5f * 3.14159265f / 180.0f);
    EXPECT_NEAR(projection[0], f / (800.0f / 600.0f), 1e-4);
    EXPECT_NEAR(projection[5], f, 1e-4);
    // The matrix is stored by columns: -1 here and 0 in the last element make w equal to -z, which
    // tells a perspective matrix from an orthographic one.
    EXPECT_FLOAT_EQ(projection[11], -1.0f);
    EXPECT_FLOAT_EQ(projection[15], 0.0f);
}

TEST_F(GameWindow, CloseRequestPostsTheQuitRequestAndKeepsTheWindow)
{
    // SendMessage returns once the window procedure has handled the message, so whatever that
    // posts is already queued when the loop starts.
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(hwnd));
    Message message;
    bool quit = false;
    while (platform().peekMessage(message, window.getWindowHandle(), true)) {
        if (message.message == WM_QUIT) {
            quit = true;
            EXPECT_EQ(message.wParam, 0u);
            break;
        }
        platform().dispatchMessage(message);
    }
    EXPECT_TRUE(quit);
}

TEST_F(GameWindow, KillReleasesContextWindowAndClassAndLeavesTheCursorAlone)
{
    window.kill();
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_FALSE(IsWindow(hwnd));
    WNDCLASSA info{};
    // The lookup fails once the class is unregistered. A class left behind would make registering
    // the same name again fail.
    EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), "OpenGL", &info));
    EXPECT_EQ(window.getWindowHandle(), nullptr);
    EXPECT_EQ(window.getDeviceContext(), nullptr);
    EXPECT_EQ(ShowCursor(TRUE) - 1, cursorBefore);
    ShowCursor(FALSE);
    // And the game can make its window again.
    ASSERT_TRUE(window.create("Skarnfold", 800, 600, 32, false));
    EXPECT_TRUE(IsWindow(reinterpret_cast<HWND>(window.getWindowHandle())));
}

TEST_F(GameWindow, FontBuildsNinetySixGlyphListsFromTheSystemFont)
{
    BitmapFont font("Courier", 20);
    GLuint base = font.getListBase();
    ASSERT_NE(base, 0u);
    // List i belongs to character 32 + i, so the range covers codes 32 to 127.
    for (GLuint i = 0; i < 96; ++i)
        EXPECT_TRUE(glIsList(base + i)) << "glyph " << i + 32;
    // The face the system matched is bold, as asked.
    TEXTMETRICA metrics{};
    // This measures whichever font is selected into the device context, so the check counts on the
    // new font still being selected there.
    GetTextMetricsA(wglGetCurrentDC(), &metrics);
    EXPECT_GE(metrics.tmWeight, FW_BOLD);
    EXPECT_GT(metrics.tmHeight, 10);
    EXPECT_LT(metrics.tmHeight, 30);
}

TEST_F(GameWindow, SpaceMovesTheRasterPositionLikeAGlyph)
{
    BitmapFont font("Courier", 20);
    // Prints from x = 0 and returns the raster x afterwards, in window coordinates, which is the
    // width of the text. The raster position is no part of the matrix stacks, so it can be read
    // after the overlay has ended.
    auto endOf = [&font](const char *text) {
        beginOverlay();
        font.position[0] = 0.0f;
        font.position[1] = 10.0f;
        font.printLiteral(text);
        endOverlay();
        GLfloat position[4];
        glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
        glMatrixMode(GL_MODELVIEW);
        return position[0];
    };
    float one = endOf("A"), two = endOf("AA"), spaced = endOf("A A"), space = endOf(" ");
    EXPECT_GT(one, 0.0f);
    EXPECT_FLOAT_EQ(two, 2 * one);
    EXPECT_GT(space, 0.0f);
    // If a letter and a space both advance by 12, then "AA" ends at 24 and "A A" at 36.
    EXPECT_FLOAT_EQ(spaced, two + space);
}

TEST_F(GameWindow, EachTextIsDrawnInItsOwnColour)
{
    BitmapFont font("Courier", 20);
    glClearColor(0, 0, 0, 0);
    // The second frame starts from the state the first one left, so a colour that only works in a
    // fresh context is caught.
    for (int frame = 0; frame < 2; ++frame) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        beginOverlay();
        // The value in other goes to both green and blue: 1 and 0 give red, 1 and 1 give white.
        // Red, white, red exposes a colour carried over in either direction.
        const struct {
            float x, red, other;
        } texts[] = {{0.0f, 1.0f, 0.0f}, {200.0f, 1.0f, 1.0f}, {400.0f, 1.0f, 0.0f}};
        for (const auto &t : texts) {
            font.color[0] = t.red;
            font.color[1] = t.other;
            font.color[2] = t.other;
            font.position[0] = t.x;
            font.position[1] = 100.0f;
            font.printLiteral("Charge AP");
        }
        endOverlay();
        glMatrixMode(GL_MODELVIEW);
        glFinish();
        // The boxes start 200 apart and are 190 wide, so they don't overlap. They begin 5 pixels
        // under the text position to take in descenders.
        EXPECT_GT(countPixels(0, 95, 190, 30, true), 50) << "frame " << frame;
        EXPECT_EQ(countPixels(0, 95, 190, 30, false), 0) << "frame " << frame;
        EXPECT_GT(countPixels(200, 95, 190, 30, false), 50) << "frame " << frame;
        EXPECT_EQ(countPixels(200, 95, 190, 30, true), 0) << "frame " << frame;
        EXPECT_GT(countPixels(400, 95, 190, 30, true), 50) << "frame " << frame;
        // Swapped after counting, because the back buffer's contents are undefined after a swap.
        platform().swapBuffers(window.getDeviceContext());
    }
}

// Under Wine on a private X server no swap waits for a refresh: the backend holds them to
// it (60 Hz, the rate unknown), judging a granted swap interval by 32 swaps first. Only a
// lower bound is checked, which a busy machine cannot break.
TEST_F(GameWindow, SwapsTakeAtLeastOneRefreshEachOnceJudged)
{
    using namespace std::chrono;
    auto start = steady_clock::now();
    for (int i = 0; i < 100; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(platform().swapBuffers(window.getDeviceContext()));
    }
    auto took = duration_cast<milliseconds>(steady_clock::now() - start).count();
    // Of the 100 swaps 34 are let off, the 32 judged ones and two spare. The other 66 count 16 ms
    // each, rounded down from 16.67, which makes 1056 ms.
    EXPECT_GE(took, (100 - 34) * 16) << "100 swaps in " << took << " ms";
}

} // namespace
