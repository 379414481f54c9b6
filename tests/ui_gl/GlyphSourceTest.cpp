#include <gtest/gtest.h>
#include <GL/gl.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>
#include <fontconfig/fontconfig.h>
#include <unistd.h>
#include <cstdlib>
#include "platform/Win.h"
#include "platform/fonts/FontSetup.h"
#include "platform/fonts/GlyphSource.h"
#include "support/GlTestWindow.h"
#include "support/TempFolder.h"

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

// What a request is answered with, as properties of the face rather than its name (the
// suite sees only the fonts scripts/setup installs: Liberation 2 and URW base 35).
struct MatchCase {
    const char *face;
    bool monospace;
    const char *fileHas; // part of the matched file's name, where that is the point
};
void PrintTo(const MatchCase &c, std::ostream *os) { *os << (c.face ? c.face : "(null)"); }
class FaceMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(FaceMatch, TakesTheFaceAtBoldWeightElseABoldMonospaceFace)
{
    auto [face, monospace, fileHas] = GetParam();
    GlyphSource *source = GlyphSource::create(boldRequest(face, 20));
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isBold()) << source->getFile();
    EXPECT_EQ(source->isMonospace(), monospace) << source->getFile();
    if (fileHas) {
        EXPECT_NE(std::strstr(source->getFile(), fileHas), nullptr) << source->getFile();
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Faces, FaceMatch, ::testing::Values(
    // Win32 answers Courier at TrueType precision with Courier New: the face with its metrics.
    MatchCase{"Courier", true, "LiberationMono-Bold"},
    MatchCase{"courier", true, "LiberationMono-Bold"},
    MatchCase{"Courier New", true, "LiberationMono-Bold"},
    MatchCase{"Liberation Sans", false, "LiberationSans-Bold"},
    MatchCase{"Nimbus Mono PS", true, "NimbusMonoPS-Bold"},
    MatchCase{"No Such Face Anywhere", true, nullptr},
    MatchCase{"", true, nullptr},
    MatchCase{nullptr, true, nullptr}));
// clang-format on

// Makes a fontconfig configuration of just the given font files (linked into a folder of
// its own) current for the test's life, and restores the suite's afterwards.
class OnlyFonts {
public:
    explicit OnlyFonts(const std::vector<std::string> &files) : folder("battle-fonts")
    {
        for (const std::string &file : files) {
            std::string link = folder.prefix() + file.substr(file.rfind('/') + 1);
            if (symlink(file.c_str(), link.c_str()) != 0)
                ADD_FAILURE() << "cannot link " << link << ": " << std::strerror(errno);
        }
        previous = FcConfigReference(nullptr);
        FcConfig *config = FcConfigCreate();
        FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8 *>(folder.path().c_str()));
        FcConfigSetCurrent(config);
        FcConfigDestroy(config);
    }
    ~OnlyFonts()
    {
        FcConfigSetCurrent(previous);
        FcConfigDestroy(previous);
    }

private:
    TempFolder folder; // removed with its links after the suite's configuration is back
    FcConfig *previous = nullptr;
};

// The folders the suite's fonts come from, as the machine's fontconfig lists them.
const std::string liberation = BATTLE_LIBERATION_DIR "/";
const std::string urw = BATTLE_URW_DIR "/";

// Where the face with Courier New's metrics is missing, Courier still gets a face: the
// PostScript Courier's clone, else a lighter monospace face made bold, else any face.
struct FallbackCase {
    const char *name;
    std::vector<std::string> files;
    const char *fileHas; // null: nothing can be made
    bool monospace;
};
void PrintTo(const FallbackCase &c, std::ostream *os) { *os << c.name; }
class CourierFallback : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(CourierFallback, StillGivesABoldFaceWhileAnyIsInstalled)
{
    const FallbackCase &c = GetParam();
    OnlyFonts only(c.files);
    GlyphSource *source = GlyphSource::create(boldRequest("Courier", 20));
    if (!c.fileHas) {
        EXPECT_EQ(source, nullptr);
        return;
    }
    ASSERT_NE(source, nullptr);
    EXPECT_NE(std::strstr(source->getFile(), c.fileHas), nullptr) << source->getFile();
    EXPECT_TRUE(source->isBold());
    EXPECT_EQ(source->isMonospace(), c.monospace);
    EXPECT_EQ(source->getCellHeight(), 20);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Fonts, CourierFallback, ::testing::Values(
    FallbackCase{"NimbusMonoPS", {urw + "NimbusMonoPS-Regular.otf", urw + "NimbusMonoPS-Bold.otf",
                                  urw + "NimbusSans-Bold.otf"}, "NimbusMonoPS-Bold", true},
    FallbackCase{"LighterMonospace", {liberation + "LiberationMono-Regular.ttf", liberation + "LiberationSans-Bold.ttf"},
                 "LiberationMono-Regular", true},
    FallbackCase{"AnyFace", {liberation + "LiberationSerif-Regular.ttf"}, "LiberationSerif-Regular", false},
    FallbackCase{"NoFontAtAll", {}, nullptr, false}),
    [](const ::testing::TestParamInfo<FallbackCase> &tested) { return std::string(tested.param.name); });
// clang-format on

// Draws glyph lists with one pixel per unit and reads what they left.
class GlyphLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GlTestWindow::open());
        GlTestWindow::pixelView();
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
        std::vector<int> rowWidths; // lit pixels per row, bottom row first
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

// clang-format off
INSTANTIATE_TEST_SUITE_P(Heights, GlyphCell, ::testing::Values(
    CellCase{"Courier", 16}, CellCase{"Courier", 20}, CellCase{"Courier", 32},
    CellCase{"Nimbus Mono PS", 16}, CellCase{"Nimbus Mono PS", 20}, CellCase{"Liberation Sans", 20}));
// clang-format on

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

// Courier New's metrics, in units of its 2048-unit em: every glyph's advance, and the cell
// (winAscent + winDescent) that a positive height asks for.
constexpr double courierNewAdvance = 1229.0, courierNewAscent = 1705.0, courierNewDescent = 615.0;

struct MetricsCase {
    int height;
};
void PrintTo(const MetricsCase &c, std::ostream *os) { *os << c.height; }
class CourierMetrics : public GlyphLists, public ::testing::WithParamInterface<MetricsCase> {};

TEST_P(CourierMetrics, AdvanceAndCellAreCourierNewsWithinAPixel)
{
    int height = GetParam().height;
    GlyphSource *source = GlyphSource::create(boldRequest("Courier", height));
    ASSERT_NE(source, nullptr);
    double em = height * 2048.0 / (courierNewAscent + courierNewDescent);
    EXPECT_EQ(source->getCellHeight(), height);
    EXPECT_NEAR(source->getAscent(), courierNewAscent * em / 2048.0, 1.0);
    GLuint base = listsOf(source);
    float advance = draw(base, 'M').advance;
    EXPECT_NEAR(advance, courierNewAdvance * em / 2048.0, 1.0);

    // Twelve characters span twelve advances: the raster position moves by exactly that,
    // and the ink fills the run from its first glyph to its last.
    const char *name = "Reru Vuvuzod";
    glClear(GL_COLOR_BUFFER_BIT);
    glRasterPos2f(100.0f, 300.0f);
    glListBase(base - 32);
    glCallLists(12, GL_UNSIGNED_BYTE, name);
    glListBase(0);
    GLfloat after[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, after);
    EXPECT_FLOAT_EQ(after[0] - 100.0f, 12 * advance);
    GlTestWindow::Pixels p = GlTestWindow::read();
    int left = INT_MAX, right = INT_MIN;
    for (int y = 300 - height; y < 300 + height; ++y)
        for (int x = 80; x < 400; ++x)
            if (p.at(x, y)[0]) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_LE(left, right);
    EXPECT_GT(right - left + 1, 11 * advance);
    EXPECT_LE(right - left + 1, 12 * advance);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Heights, CourierMetrics, ::testing::Values(MetricsCase{16}, MetricsCase{20}));
// clang-format on

// Background pixels of a drawn glyph that a flood fill from outside its box cannot reach:
// the enclosed counters.
int enclosedBackground(const GlTestWindow::Pixels &p, int x0, int y0, int x1, int y1)
{
    int w = x1 - x0, h = y1 - y0;
    std::vector<char> reached(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    auto index = [w](int x, int y) { return static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x); };
    std::vector<std::pair<int, int>> todo;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h || reached[index(x, y)] || p.at(x0 + x, y0 + y)[0])
            return;
        reached[index(x, y)] = 1;
        todo.push_back({x, y});
    };
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        visit(x + 1, y);
        visit(x - 1, y);
        visit(x, y + 1);
        visit(x, y - 1);
    }
    int enclosed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!reached[index(x, y)] && !p.at(x0 + x, y0 + y)[0])
                ++enclosed;
    return enclosed;
}

struct CounterCase {
    char glyph;
    int height;
    bool enclosed; // a closed counter (a, e, o); s has none, its openings stay open
};
void PrintTo(const CounterCase &c, std::ostream *os) { *os << c.glyph << " " << c.height; }
class Counters : public GlyphLists, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(Counters, StayOpenAtTheGamesHeights)
{
    auto [glyph, height, enclosed] = GetParam();
    GlyphSource *source = GlyphSource::create(boldRequest("Courier", height));
    ASSERT_NE(source, nullptr);
    GLuint base = listsOf(source);
    Ink ink = draw(base, static_cast<unsigned char>(glyph));
    ASSERT_FALSE(ink.rowWidths.empty());
    GlTestWindow::Pixels p = GlTestWindow::read();
    int found = enclosedBackground(p, 100 - height, 300 - height, 100 + 2 * height, 300 + 2 * height);
    if (enclosed)
        EXPECT_GT(found, 0) << glyph << " at " << height << ": its counter is filled in";
    else
        EXPECT_EQ(found, 0) << glyph << " at " << height << ": an opening is closed";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Glyphs, Counters, ::testing::Values(
    CounterCase{'e', 16, true}, CounterCase{'e', 20, true}, CounterCase{'a', 16, true}, CounterCase{'a', 20, true},
    CounterCase{'o', 16, true}, CounterCase{'o', 20, true}, CounterCase{'s', 16, false}, CounterCase{'s', 20, false}));
// clang-format on

// A glyph with no ink (the space, which FreeType gives as one blank pixel, or a glyph
// with no bitmap at all, as a bitmap face's space) draws nothing and moves the raster
// position by its advance, as any glyph does; building its list raises no GL error.
struct BlankCase {
    const char *name;
    std::vector<std::string> files; // empty: the suite's fonts
    const char *face;
    int height;
    unsigned char code;
    float advance;
};
void PrintTo(const BlankCase &c, std::ostream *os) { *os << c.name; }
class BlankGlyph : public GlyphLists, public ::testing::WithParamInterface<BlankCase> {};

TEST_P(BlankGlyph, DrawsNothingAndAdvances)
{
    const BlankCase &c = GetParam();
    std::unique_ptr<OnlyFonts> only;
    if (!c.files.empty())
        only = std::make_unique<OnlyFonts>(c.files);
    GlyphSource *source = GlyphSource::create(boldRequest(c.face, c.height));
    ASSERT_NE(source, nullptr);
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint base = listsOf(source);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    Ink ink = draw(base, c.code);
    EXPECT_TRUE(ink.rowWidths.empty());
    EXPECT_EQ(ink.advance, c.advance);
    EXPECT_EQ(ink.rise, 0.0f);
    // In a run, the glyph moves the next one along by its advance.
    Ink h = draw(base, 'H');
    ASSERT_FALSE(h.rowWidths.empty());
    const char run[] = {'H', static_cast<char>(c.code), 'H'};
    glClear(GL_COLOR_BUFFER_BIT);
    glRasterPos2f(100.0f, 300.0f);
    glListBase(base - 32);
    glCallLists(3, GL_UNSIGNED_BYTE, run);
    glListBase(0);
    GLfloat after[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, after);
    EXPECT_EQ(after[0] - 100.0f, 2.0f * h.advance + c.advance);
    GlTestWindow::Pixels p = GlTestWindow::read();
    int secondLeft = INT_MAX;
    for (int y = 250; y < 350; ++y)
        for (int x = static_cast<int>(100.0f + h.advance + c.advance); x < 400; ++x)
            if (p.at(x, y)[0])
                secondLeft = std::min(secondLeft, x);
    EXPECT_EQ(secondLeft, 100 + h.left + static_cast<int>(h.advance + c.advance));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Faces, BlankGlyph, ::testing::Values(
    BlankCase{"CourierSpace16", {}, "Courier", 16, ' ', 8.0f},
    BlankCase{"CourierSpace20", {}, "Courier", 20, ' ', 11.0f},
    BlankCase{"NimbusMonoSpace20", {}, "Nimbus Mono PS", 20, ' ', 9.0f},
    BlankCase{"SpaceWithoutBitmap", {BATTLE_SOURCE_DIR "/tests/ui_gl/blank-space.bdf"}, "Blank", 8, ' ', 8.0f}),
    [](const ::testing::TestParamInfo<BlankCase> &tested) { return std::string(tested.param.name); });
// clang-format on

// A 1-bit picture (PBM, P4) as lit pixels, rows from the top; empty when it is none.
struct Picture {
    int width = 0, height = 0;
    std::vector<bool> lit;
    bool at(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && lit[static_cast<size_t>(y * width + x)];
    }
};
Picture parsePbm(const std::string &bytes)
{
    Picture picture;
    std::istringstream in(bytes);
    std::string magic;
    in >> magic >> picture.width >> picture.height;
    in.get();
    if (magic != "P4" || !in || picture.width <= 0 || picture.height <= 0)
        return {};
    size_t stride = static_cast<size_t>(picture.width + 7) / 8;
    std::string bits(stride * static_cast<size_t>(picture.height), '\0');
    if (!in.read(bits.data(), static_cast<std::streamsize>(bits.size())))
        return {};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.lit.push_back(static_cast<unsigned char>(bits[static_cast<size_t>(y) * stride + static_cast<size_t>(x / 8)]) &
                                  (0x80u >> (x % 8)));
    return picture;
}

// The glyphs' pixels as the lists drew them when this picture was taken: every printable
// character of the game's two fonts, two lines each, as a 1-bit picture of the lit pixels
// (PBM). FreeType's releases hint a stroke's edge a pixel apart here and there (2.13.3
// moves one pixel of Debian 12's 2.12.1 picture), so the drawing holds to the picture
// within that: a handful of pixels may differ, each beside ink the other picture has at
// that place. A glyph missing, misplaced or of another face or size changes hundreds.
// A run that differs writes what it saw into the working directory beside it. The fonts
// draw the same whether their faces are still open when the lists are built or were given
// back in between (as the platform does once a frame is shown) and opened again.
class PrintableGlyphs : public GlyphLists, public ::testing::WithParamInterface<bool> {};

TEST_P(PrintableGlyphs, DrawTheirRecordedPixels)
{
    const bool facesGivenBack = GetParam();
    const std::string printable = [] {
        std::string text;
        for (char c = ' '; c < 127; ++c)
            text += c;
        return text;
    }();
    glClear(GL_COLOR_BUFFER_BIT);
    float y = 560.0f;
    GlyphSource *sources[] = {GlyphSource::create(boldRequest("Courier", 16)),
                              GlyphSource::create(boldRequest("Courier", 20))};
    ASSERT_NE(sources[0], nullptr);
    ASSERT_NE(sources[1], nullptr);
    if (facesGivenBack) {
        // fontconfig's set-up with them, as on X11: the next font made sets it up again.
        GlyphSource::releaseFaces(true);
        ASSERT_FALSE(FontSetup::held());
    }
    for (GlyphSource *source : sources) {
        int height = source == sources[0] ? 16 : 20;
        GLuint base = listsOf(source);
        glListBase(base - 32);
        for (size_t start : {size_t{0}, size_t{48}}) {
            std::string line = printable.substr(start, 48);
            glRasterPos2f(8.0f, y);
            glCallLists(static_cast<GLsizei>(line.size()), GL_UNSIGNED_BYTE, line.data());
            y -= static_cast<float>(height + 4);
        }
        glListBase(0);
    }
    GlTestWindow::Pixels p = GlTestWindow::read();
    // Rows from the top of the picture, 600 - 128 up to the top of the window.
    constexpr int width = 800, rows = 128;
    std::string seen = "P4\n" + std::to_string(width) + " " + std::to_string(rows) + "\n";
    for (int row = 0; row < rows; ++row)
        for (int x = 0; x < width; x += 8) {
            unsigned char bits = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (p.at(x + bit, 599 - row)[0])
                    bits |= static_cast<unsigned char>(0x80u >> bit);
            seen += static_cast<char>(bits);
        }
    std::ifstream file(BATTLE_SOURCE_DIR "/tests/ui_gl/printable-glyphs.pbm", std::ios::binary);
    std::string recorded((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_GT(p.countLit(0, 600 - rows, 800, 600, 0), 2000);
    Picture was = parsePbm(recorded), is = parsePbm(seen);
    ASSERT_EQ(was.width, width) << "tests/ui_gl/printable-glyphs.pbm is no 800 x 128 PBM";
    ASSERT_EQ(was.height, rows) << "tests/ui_gl/printable-glyphs.pbm is no 800 x 128 PBM";
    // Within a pixel: lit in one picture, with ink of the other in its 3 x 3 neighbourhood.
    auto besideInk = [](const Picture &other, int column, int row) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (other.at(column + dx, row + dy))
                    return true;
        return false;
    };
    int differing = 0, astray = 0;
    for (int row = 0; row < rows; ++row)
        for (int x = 0; x < width; ++x)
            if (was.at(x, row) != is.at(x, row)) {
                ++differing;
                const Picture &other = was.at(x, row) ? is : was;
                if (!besideInk(other, x, row))
                    ++astray;
            }
    if (differing > 8 || astray > 0) {
        std::ofstream("printable-glyphs-seen.pbm", std::ios::binary) << seen;
        ADD_FAILURE() << differing << " pixels differ from tests/ui_gl/printable-glyphs.pbm (at most 8 may), " << astray
                      << " of them away from the other's ink: see printable-glyphs-seen.pbm";
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, PrintableGlyphs, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &tested) {
                             return std::string(tested.param ? "GivenBackAndOpenedAgain" : "OpenSinceMade");
                         });

TEST_F(GlyphLists, FontsMadeFromOneFileKeepTheirOwnSizes)
{
    // The three fonts of the game share one face; each renders at its own height whatever
    // was made or drawn in between.
    GlyphSource *twenty = GlyphSource::create(boldRequest("Courier", 20));
    GlyphSource *sixteen = GlyphSource::create(boldRequest("Courier", 16));
    ASSERT_NE(twenty, nullptr);
    ASSERT_NE(sixteen, nullptr);
    EXPECT_STREQ(twenty->getFile(), sixteen->getFile());
    GLuint base20 = listsOf(twenty);
    GLuint base16 = listsOf(sixteen);
    Ink big = draw(base20, 'H'), small = draw(base16, 'H');
    EXPECT_GT(big.advance, small.advance);
    EXPECT_GT(big.top, small.top);
    // Made again after the other, the same height gives the same glyphs.
    GLuint again = listsOf(twenty);
    Ink bigAgain = draw(again, 'H');
    EXPECT_EQ(bigAgain.advance, big.advance);
    EXPECT_EQ(bigAgain.rowWidths, big.rowWidths);
}

} // namespace
