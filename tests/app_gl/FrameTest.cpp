#include <gtest/gtest.h>
#include <GL/gl.h>
#include <cmath>
#include "app/Frame.h"
#include "app/GlWindow.h"
#include "app/Statics.h"
#include "app/WindowProc.h"
#include "platform/Win.h"
#include "support/DrivenClockPlatform.h"
#include "support/GlTestWindow.h"
#include "ui/MessageBanner.h"

namespace {

struct SizeCase {
    uint32_t width, height; // as the size notification carries them
    int viewportHeight;
};
class ResizeGl : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ResizeGl, SetsViewportAndPerspectiveFromTheSizeNotification)
{
    ASSERT_TRUE(GlTestWindow::open());
    auto [width, height, viewportHeight] = GetParam();
    intptr_t lParam = static_cast<intptr_t>((height << 16) | width);
    EXPECT_EQ(windowProc(GlWindow::instance().getWindowHandle(), win::WM_SIZE, 0, lParam), 0);

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], static_cast<GLint>(width));
    EXPECT_EQ(viewport[3], viewportHeight);

    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // gluPerspective(45, aspect, 0.1f, 100): f = cot(22.5 degrees).
    double f = 1.0 / std::tan(45.0 / 2.0 * M_PI / 180.0);
    double aspect = static_cast<double>(width) / viewportHeight;
    double zNear = static_cast<double>(0.1f), zFar = 100.0;
    EXPECT_NEAR(projection[0], f / aspect, 1e-6);
    EXPECT_NEAR(projection[5], f, 1e-6);
    EXPECT_NEAR(projection[10], (zFar + zNear) / (zNear - zFar), 1e-6);
    EXPECT_NEAR(projection[14], 2 * zFar * zNear / (zNear - zFar), 1e-6);
    EXPECT_DOUBLE_EQ(projection[11], -1.0);

    GLint mode;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLdouble modelview[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(modelview[i], i % 5 == 0 ? 1.0 : 0.0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sizes, ResizeGl, ::testing::Values(
    SizeCase{800, 600, 600}, SizeCase{1600, 1200, 1200}, SizeCase{640, 0, 1}, SizeCase{2000, 0, 1}));
// clang-format on

TEST(InitGl, ClearsToBlackWithDepthTestAndPlacesTheCamera)
{
    ASSERT_TRUE(GlTestWindow::open());
    initGl();
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0] + clear[1] + clear[2] + clear[3], 0.0f);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(camera.getEye()[2], 20.0f);
    EXPECT_EQ(camera.getTarget()[0] + camera.getTarget()[1] + camera.getTarget()[2], 0.0f);
    EXPECT_EQ(camera.getUp()[1], 1.0f);

    GLint depthBits = 0, doubleBuffer = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_DOUBLEBUFFER, &doubleBuffer);
    EXPECT_GE(depthBits, 16);
    EXPECT_TRUE(doubleBuffer);
}

TEST(Camera, AppliesALookAtFromTheEyeTowardsTheTarget)
{
    ASSERT_TRUE(GlTestWindow::open());
    initGl();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    camera.apply();
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // Looking down -z from z = 20: only a translation by -20 along z.
    EXPECT_DOUBLE_EQ(m[14], -20.0);
    EXPECT_DOUBLE_EQ(m[0], 1.0);
    EXPECT_DOUBLE_EQ(m[5], 1.0);
    EXPECT_DOUBLE_EQ(m[10], 1.0);
}

// The game's own frame, read back before any swap: it clears whatever was there, draws the
// banner at overlay y 400 while its frames last, and the burst on top around the centre.
// The effects' clock is the test's, long past the plume's two seconds and stepped by 16 ms
// a frame as on a 60 Hz display, so the burst's particles are where three such frames put
// them however long the frames take to draw here.
TEST(DrawFrame, ClearsThenDrawsTheBannerAndTheBurstIntoTheBackBuffer)
{
    ASSERT_TRUE(GlTestWindow::open());
    DrivenClockPlatform driven;
    DrivenClockPlatform::Installed use(driven);
    driven.clock = 10000;
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    initGl();
    resizeGl(800, 600);
    MessageBanner::instance().show("WWWWWWWWWWWWWWWWWWWW", 0, 400, 3);
    burstEffect.advance(); // frees the pool's first slots
    burstEffect.burst(1000);

    drawFrame();
    GlTestWindow::Pixels first = GlTestWindow::read();
    EXPECT_GT(first.countLit(0, 398, 200, 416), 200) << "the banner";
    EXPECT_EQ(first.countLit(0, 420, 800, 600), 0) << "nothing above the banner";
    EXPECT_EQ(first.at(5, 5), (std::array<uint8_t, 3>{0, 0, 0})) << "cleared to black";
    auto centre = first.at(400, 300);
    EXPECT_GT(centre[0], 128) << "the burst's red particles";
    EXPECT_EQ(burstEffect.getEmitter().getLiveCount(), 1000);
    EXPECT_EQ(plumeEffect.getEmitter().getLiveCount(), 0) << "the plume's time is over";

    driven.clock += 16;
    drawFrame();
    driven.clock += 16;
    drawFrame();
    GlTestWindow::Pixels third = GlTestWindow::read();
    EXPECT_EQ(third.countLit(0, 398, 200, 416), 0) << "the banner's 3 frames are over";
    EXPECT_EQ(third.countLit(0, 420, 800, 600), 0) << "the burst, 32 ms on, is still around the centre";
    EXPECT_GT(third.at(400, 300)[0], 128) << "the burst's red particles";
    EXPECT_EQ(burstEffect.getEmitter().getLiveCount(), 1000);
}

} // namespace
