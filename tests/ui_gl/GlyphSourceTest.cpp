#include <gtest/gtest.h>
#include <GL/gl.h>
#include <algorithm>
#include <climits>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>
#include "platform/Win.h"
#include "platform/sdl/GlyphSource.h"
#include "support/GlTestWindow.h"

namespace {

FontRequest boldRequest(const char *face, int height)
{
    FontRequest request;
    request.height = height;
    request.weight = win::FW_BOLD;
    request.outPrecision = win::OUT_TT_PRECIS;
    request.quality = win::ANTIALIASED_QUALITY;
    request.faceName = face;
    return request;
}

struct MatchCase {
    const char *face;
    const char *family;     // what fontconfig matches it to with the fonts the game installs
    const char *fileHas;    // part of the matched file's name
};
void PrintTo(const MatchCase &c, std::ostream *os) { *os << (c.face ? c.face : "(null)"); }
class FaceMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(FaceMatch, TakesTheFaceAtBoldWeightElseABoldMonospaceFace)
{
    auto [face, family, fileHas] = GetParam();
    GlyphSource *source = GlyphSource::create(boldRequest(face, 20));
    ASSERT_NE(source, nullptr);
    EXPECT_STREQ(source->getFamily(), family);
    EXPECT_NE(std::strstr(source->getFile(), fileHas), nullptr) << source->getFile();
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceMatch, ::testing::Values(
    MatchCase{"Courier", "Nimbus Mono PS", "NimbusMonoPS-Bold"},
    MatchCase{"courier", "Nimbus Mono PS", "NimbusMonoPS-Bold"},
    MatchCase{"DejaVu Sans", "DejaVu Sans", "DejaVuSans-Bold"},
    MatchCase{"No Such Face Anywhere", "DejaVu Sans Mono", "DejaVuSansMono-Bold"},
    MatchCase{"", "DejaVu Sans Mono", "DejaVuSansMono-Bold"},
    MatchCase{nullptr, "DejaVu Sans Mono", "DejaVuSansMono-Bold"}));

// Draws glyph lists with one pixel per unit and reads what they left.
class GlyphLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GlTestWindow::open());
        glViewport(0, 0, 800, 600);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, 800.0, 0.0, 600.0, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glColor3f(1.0f, 1.0f, 1.0f);
    }

    // The source's lists for codes 32..127, made once per face and height.
    static GLuint listsOf(GlyphSource *source)
    {
        GLuint base = glGenLists(96);
        EXPECT_TRUE(source->buildLists(32, 96, base));
        return base;
    }

    // One glyph drawn with its baseline start at (100, 300): the ink's rows as offsets
    // from the baseline (bottom first) and the raster position's advance.
    struct Ink {
        int bottom = INT_MAX, top = INT_MIN, left = INT_MAX;
        std::vector<int> rowWidths;   // lit pixels per row, bottom row first
        float advance = 0.0f, rise = 0.0f;
    };
    static Ink draw(GLuint base, unsigned char code)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        glRasterPos2f(100.0f, 300.0f);
        glCallList(base + code - 32);
        GLfloat after[4];
        glGetFloatv(GL_CURRENT_RASTER_POSITION, after);
        GlTestWindow::Pixels p = GlTestWindow::read();
        Ink ink;
        ink.advance = after[0] - 100.0f;
        ink.rise = after[1] - 300.0f;
        for (int y = 250; y < 350; ++y) {
            int width = 0;
            for (int x = 60; x < 160; ++x)
                if (p.at(x, y)[0]) {
                    ++width;
                    ink.left = std::min(ink.left, x - 100);
                }
            if (width) {
                ink.bottom = std::min(ink.bottom, y - 300);
                ink.top = std::max(ink.top, y - 300);
            }
            if (width || !ink.rowWidths.empty())
                ink.rowWidths.push_back(width);
        }
        while (!ink.rowWidths.empty() && ink.rowWidths.back() == 0)
            ink.rowWidths.pop_back();
        return ink;
    }
};

TEST_F(GlyphLists, WithoutListsToFillNothingIsBuilt)
{
    GlyphSource *source = GlyphSource::create(boldRequest("Courier", 20));
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->buildLists(32, 96, 0));
}

struct CellCase {
    const char *face;
    int height;
};
void PrintTo(const CellCase &c, std::ostream *os) { *os << c.face << " " << c.height; }
class GlyphCell : public GlyphLists, public ::testing::WithParamInterface<CellCase> {};

TEST_P(GlyphCell, EveryGlyphsInkLiesInACellOfTheAskedHeightAroundTheBaseline)
{
    auto [face, height] = GetParam();
    GlyphSource *source = GlyphSource::create(boldRequest(face, height));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->getCellHeight(), height);
    GLuint base = listsOf(source);
    int ascent = source->getAscent(), descent = height - ascent;
    int top = INT_MIN, bottom = INT_MAX;
    for (unsigned code = 33; code < 127; ++code) {
        Ink ink = draw(base, static_cast<unsigned char>(code));
        if (ink.rowWidths.empty())
            continue;
        top = std::max(top, ink.top);
        bottom = std::min(bottom, ink.bottom);
        EXPECT_LT(ink.top, ascent) << "'" << static_cast<char>(code) << "'";
        EXPECT_GE(ink.bottom, -descent) << "'" << static_cast<char>(code) << "'";
    }
    // The glyphs are scaled to the cell, not merely inside it.
    EXPECT_GT(top - bottom + 1, height / 2) << top << " " << bottom << " " << ascent;
}

INSTANTIATE_TEST_SUITE_P(Heights, GlyphCell, ::testing::Values(
    CellCase{"Courier", 16}, CellCase{"Courier", 20}, CellCase{"Courier", 32},
    CellCase{"DejaVu Sans Mono", 20}));

TEST_F(GlyphLists, GlyphsStandUprightOnTheBaselineAndAdvanceByOneCell)
{
    GlyphSource *source = GlyphSource::create(boldRequest("Courier", 20));
    ASSERT_NE(source, nullptr);
    GLuint base = listsOf(source);

    Ink h = draw(base, 'H'), t = draw(base, 'T'), l = draw(base, 'L'), g = draw(base, 'g');
    Ink space = draw(base, ' '), underscore = draw(base, '_'), quote = draw(base, '\'');
    // Letters without descenders sit on the baseline row; g goes below it.
    EXPECT_EQ(h.bottom, 0);
    EXPECT_EQ(t.bottom, 0);
    EXPECT_EQ(l.bottom, 0);
    EXPECT_LT(g.bottom, 0);
    // The bar of a T is its top row, the foot of an L its bottom row: not upside down.
    ASSERT_FALSE(t.rowWidths.empty());
    ASSERT_FALSE(l.rowWidths.empty());
    EXPECT_EQ(*std::max_element(t.rowWidths.begin(), t.rowWidths.end()), t.rowWidths.back());
    EXPECT_GT(t.rowWidths.back(), t.rowWidths.front());
    EXPECT_EQ(*std::max_element(l.rowWidths.begin(), l.rowWidths.end()), l.rowWidths.front());
    EXPECT_GT(l.rowWidths.front(), l.rowWidths.back());
    EXPECT_LT(underscore.top, h.bottom + 1);
    EXPECT_GT(quote.bottom, h.top / 2);
    // A space draws nothing and moves like any other glyph of a monospace face.
    EXPECT_TRUE(space.rowWidths.empty());
    EXPECT_GT(space.advance, 0.0f);
    for (unsigned char code = 33; code < 127; ++code) {
        Ink ink = draw(base, code);
        EXPECT_EQ(ink.advance, space.advance) << "'" << code << "'";
        EXPECT_EQ(ink.rise, 0.0f) << "'" << code << "'";
    }
}

} // namespace
