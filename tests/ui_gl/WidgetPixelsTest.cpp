#include <gtest/gtest.h>
#include <GL/gl.h>
#include <GL/glu.h>
#include <functional>
#include <ostream>
#include <string>
#include <vector>
#include "TextPicture.h"
#include "app/Frame.h"
#include "support/GlTestWindow.h"
#include "ui/BitmapFont.h"
#include "ui/CommandMenu.h"
#include "ui/MessageBanner.h"
#include "ui/Scene.h"
#include "ui/StatusPanel.h"

namespace {

using Text = TextPicture::Text;

class WidgetPixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GlTestWindow::open());
        // The game's GL state and projection for its 800 x 600 window.
        initGl();
        resizeGl(800, 600);
        static BitmapFont *made16 = new BitmapFont("Courier", 16);
        static BitmapFont *made20 = new BitmapFont("Courier", 20);
        courier16 = made16;
        courier20 = made20;
        // Spend whatever an earlier test left in the banner.
        MessageBanner::instance().show("", 0, 0, 0);
    }

    // One frame as the game draws it, up to the effects and without the swap, so the
    // back buffer can be read.
    static void drawFrame(Scene &scene)
    {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor3f(1.0f, 1.0f, 1.0f);
        gluLookAt(0.0, 0.0, 20.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
        scene.drawAll();
        MessageBanner::instance().draw();
    }

    static void expectSamePicture(const GlTestWindow::Pixels &seen, const std::vector<Text> &expected)
    {
        TextPicture::draw(expected);
        GlTestWindow::Pixels reference = GlTestWindow::read();
        std::string where;
        EXPECT_EQ(TextPicture::differences(seen, reference, where), 0) << "first at" << where;
        // The comparison is only worth something when there is ink to compare.
        EXPECT_GT(reference.countLit(0, 0, 800, 600, 0), 0);
    }

    BitmapFont *courier16 = nullptr;
    BitmapFont *courier20 = nullptr;
};

TEST_F(WidgetPixels, AFrameShowsTheMenuGridThePanelRowsAndTheBanner)
{
    CommandMenu menu(2, {"Slash", "CrossSlash", "Fire", "Ice", "Poison", "Charge AP"});
    for (int i = 0; i < 3; ++i)
        menu.moveRight();
    ASSERT_EQ(menu.selectedText(), "Ice");
    StatusPanel panel("Reru Vuvuzod", 150, 10, "Orc", 80, 20);
    Scene scene;
    scene.add(&menu);
    scene.add(&panel);
    const char *report = "Attack: Slash for 25 damage.  You got hit for 12 damage by CrossSlash.";
    MessageBanner::instance().show(report, 0, 400, 500);

    drawFrame(scene);
    GlTestWindow::Pixels seen = GlTestWindow::read();

    // Longest item 10 characters: columns at 0 and 150, rows at 100, 85, 70. The longer
    // name has 12 characters: numbers at 180.
    expectSamePicture(seen, {
                                {courier20, "Slash", 0, 100},
                                {courier20, "CrossSlash", 150, 100},
                                {courier20, "Fire", 0, 85},
                                {courier20, "Ice", 150, 85, 1.0f, 0.0f, 0.0f},
                                {courier20, "Poison", 0, 70},
                                {courier20, "Charge AP", 150, 70},
                                {courier20, "Reru Vuvuzod", 0, 550},
                                {courier20, "150 HP / 10 AP", 180, 550},
                                {courier20, "Orc", 0, 565},
                                {courier20, "80 HP / 20 AP", 180, 565},
                                {courier16, report, 0, 400},
                            });
    // The selected item is red and only red; its neighbours are white and only white.
    EXPECT_GT(TextPicture::count(seen, 150, 85, 200, 99, 255, 0, 0), 0);
    EXPECT_EQ(TextPicture::countOther(seen, 150, 85, 200, 99, 255, 0, 0), 0);
    EXPECT_GT(TextPicture::count(seen, 0, 85, 60, 99, 255, 255, 255), 0);
    EXPECT_EQ(TextPicture::countOther(seen, 0, 85, 60, 99, 255, 255, 255), 0);
    EXPECT_GT(TextPicture::count(seen, 150, 100, 300, 114, 255, 255, 255), 0);
    EXPECT_EQ(TextPicture::countOther(seen, 150, 100, 300, 114, 255, 255, 255), 0);
    // The player's row below the enemy's, the banner at y 400.
    EXPECT_GT(TextPicture::count(seen, 0, 550, 180, 562, 255, 255, 255), 0);
    EXPECT_GT(TextPicture::count(seen, 0, 565, 45, 578, 255, 255, 255), 0);
    EXPECT_GT(TextPicture::count(seen, 0, 400, 700, 411, 255, 255, 255), 0);
}

struct PercentCase {
    const char *name;
    // Builds the widget(s) into the scene (or shows the banner) and names what must show.
    std::function<std::vector<Text>(Scene &, BitmapFont *courier16, BitmapFont *courier20)> build;
};
void PrintTo(const PercentCase &c, std::ostream *os) { *os << c.name; }
class PercentSign : public WidgetPixels, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(PercentSign, IsDrawnAsAPercentSignInEveryStoredText)
{
    Scene scene;
    std::vector<Text> expected = GetParam().build(scene, courier16, courier20);
    drawFrame(scene);
    expectSamePicture(GlTestWindow::read(), expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Widgets, PercentSign, ::testing::Values(
    PercentCase{"banner", [](Scene &, BitmapFont *f16, BitmapFont *) {
        MessageBanner::instance().show("100% sure %s %d %n", 0, 400, 3);
        return std::vector<Text>{{f16, "100% sure %s %d %n", 0, 400}};
    }},
    PercentCase{"menu", [](Scene &scene, BitmapFont *, BitmapFont *f20) {
        static CommandMenu menu(2, {"50%", "%s%s%s", "Charge AP"});
        scene.add(&menu);
        return std::vector<Text>{{f20, "50%", 0, 100, 1.0f, 0.0f, 0.0f}, {f20, "%s%s%s", 135, 100},
                                 {f20, "Charge AP", 0, 85}};
    }},
    PercentCase{"panel", [](Scene &scene, BitmapFont *, BitmapFont *f20) {
        static StatusPanel panel("Hero%", -7, 3, "%d%%", 0, 0);
        scene.add(&panel);
        return std::vector<Text>{{f20, "Hero%", 0, 550}, {f20, "-7 HP / 3 AP", 75, 550},
                                 {f20, "%d%%", 0, 565}, {f20, "0 HP / 0 AP", 75, 565}};
    }}),
    [](const ::testing::TestParamInfo<PercentCase> &tested) { return std::string(tested.param.name); });
// clang-format on

TEST_F(WidgetPixels, APrintedPercentSignIsThePercentGlyph)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    beginOverlay();
    courier20->position[0] = 100.0f;
    courier20->position[1] = 300.0f;
    courier20->printLiteral("100%");
    endOverlay();
    GlTestWindow::Pixels seen = GlTestWindow::read();
    expectSamePicture(seen, {{courier20, "100%", 100, 300}});

    // The last glyph adds ink of its own beyond the "100".
    TextPicture::draw({{courier20, "100", 100, 300}});
    int digits = GlTestWindow::read().countLit(0, 0, 800, 600, 0);
    TextPicture::draw({{courier20, "%", 100, 300}});
    int percent = GlTestWindow::read().countLit(0, 0, 800, 600, 0);
    EXPECT_GT(percent, 0);
    EXPECT_EQ(seen.countLit(0, 0, 800, 600, 0), digits + percent);
}

TEST_F(WidgetPixels, PrintRestoresListBaseAndMatricesButLeavesColourAndRasterPosition)
{
    GLdouble projectionBefore[16], modelviewBefore[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projectionBefore);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelviewBefore);
    glListBase(7);

    beginOverlay();
    courier20->color[1] = 0.0f;
    courier20->position[0] = 100.0f;
    courier20->position[1] = 200.0f;
    courier20->printLiteral("abc");
    courier20->color[1] = 1.0f;
    GLint listBase = 0;
    glGetIntegerv(GL_LIST_BASE, &listBase);
    GLfloat color[4], afterPrint[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    glGetFloatv(GL_CURRENT_RASTER_POSITION, afterPrint);
    endOverlay();

    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    GLdouble projectionAfter[16], modelviewAfter[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projectionAfter);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelviewAfter);
    EXPECT_EQ(listBase, 7);
    EXPECT_EQ(mode, GL_PROJECTION);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(projectionAfter[i], projectionBefore[i]);
        EXPECT_EQ(modelviewAfter[i], modelviewBefore[i]);
    }
    EXPECT_EQ(color[0], 1.0f);
    EXPECT_EQ(color[1], 0.0f);
    EXPECT_EQ(color[2], 1.0f);

    // Where the glyph lists themselves leave the raster position after the same three.
    TextPicture::draw({{courier20, "abc", 100, 200}});
    beginOverlay();
    glTranslatef(0.0f, 0.0f, -1.0f);
    glRasterPos3f(100.0f, 200.0f, 0.0f);
    glListBase(courier20->getListBase() - 32);
    glCallLists(3, GL_UNSIGNED_BYTE, "abc");
    GLfloat direct[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, direct);
    endOverlay();
    glListBase(0);
    EXPECT_EQ(afterPrint[0], direct[0]);
    EXPECT_EQ(afterPrint[1], direct[1]);
    EXPECT_GT(afterPrint[0], 100.0f);
}

} // namespace
