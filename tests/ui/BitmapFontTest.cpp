#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <cstdio>
#include <string>
#include "GlRecorder.h"
#include "UiTest.h"
#include "platform/Win.h"
#include "ui/BitmapFont.h"

namespace {

using BitmapFontTest = UiTest;

std::string handle(uintptr_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%p", reinterpret_cast<void *>(value)); // NOLINT(performance-no-int-to-ptr): printed, never followed
    return text;
}

TEST_F(BitmapFontTest, BuildsNinetySixListsFromTheFontSelectedIntoTheCurrentDc)
{
    GlRecorder::nextList = 1000;
    BitmapFont font("Courier", 16);

    // The fake's current DC is 0x3000 and its fonts are 0x6000.
    std::string dc = handle(0x3000), made = handle(0x6000);
    EXPECT_EQ(GlRecorder::line(), "getCurrentDC() = " + dc + " | glGenLists(96) | createFont(Courier) = " + made +
                                      " | selectObject(" + dc + "," + made + ") | useFontBitmaps(" + dc +
                                      ",32,96,1000)");
    EXPECT_EQ(font.getListBase(), 1000u);
    EXPECT_EQ(font.color[0], 1.0f);
    EXPECT_EQ(font.color[1], 1.0f);
    EXPECT_EQ(font.color[2], 1.0f);
    EXPECT_EQ(font.position[0], 0.0f);
    EXPECT_EQ(font.position[1], 0.0f);
    EXPECT_EQ(font.position[2], 0.0f);
}

struct RequestCase {
    const char *face;
    int height;
    unsigned charSet;
};
void PrintTo(const RequestCase &c, std::ostream *os) { *os << '"' << c.face << "\" " << c.height; }
class FontRequestFor : public BitmapFontTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(FontRequestFor, IsBoldAtTheAskedHeightWithSymbolCharsetOnlyForSymbol)
{
    auto [face, height, charSet] = GetParam();
    EXPECT_EQ(BitmapFont::charSetFor(face), charSet);
    BitmapFont font(face, height);

    ASSERT_EQ(fake.requests.size(), 1u);
    const FontRequest &r = fake.requests[0];
    EXPECT_EQ(r.height, height);
    EXPECT_EQ(r.width, 0);
    EXPECT_EQ(r.escapement, 0);
    EXPECT_EQ(r.orientation, 0);
    EXPECT_EQ(r.weight, win::FW_BOLD);
    EXPECT_FALSE(r.italic);
    EXPECT_FALSE(r.underline);
    EXPECT_FALSE(r.strikeOut);
    EXPECT_EQ(r.charSet, charSet);
    EXPECT_EQ(r.outPrecision, win::OUT_TT_PRECIS);
    EXPECT_EQ(r.clipPrecision, win::CLIP_DEFAULT_PRECIS);
    EXPECT_EQ(r.quality, win::ANTIALIASED_QUALITY);
    EXPECT_EQ(r.pitchAndFamily, 0u);
    EXPECT_STREQ(r.faceName, face);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Faces, FontRequestFor, ::testing::Values(
    RequestCase{"Courier", 16, win::ANSI_CHARSET}, RequestCase{"Courier", 20, win::ANSI_CHARSET},
    RequestCase{"symbol", 20, win::SYMBOL_CHARSET}, RequestCase{"SYMBOL", 20, win::SYMBOL_CHARSET},
    RequestCase{"Symbol", 12, win::SYMBOL_CHARSET}, RequestCase{"sYmBoL", 16, win::SYMBOL_CHARSET},
    RequestCase{"symbols", 20, win::ANSI_CHARSET}, RequestCase{"symbo", 20, win::ANSI_CHARSET},
    RequestCase{" symbol", 20, win::ANSI_CHARSET}, RequestCase{"", 20, win::ANSI_CHARSET}));
// clang-format on

// The whole print: model-view push, text at depth -1, list base for this font, colour
// before raster position, then both pops.
std::string printed(const std::string &color, const std::string &position, const std::string &text)
{
    return "glPushMatrix() | glLoadIdentity() | glTranslatef(0,0,-1) | glPushAttrib(GL_LIST_BIT) | glColor3f(" +
           color + ") | glRasterPos3f(" + position + ") | glListBase(968) | glCallLists(" +
           std::to_string(text.size()) + ",GL_UNSIGNED_BYTE,\"" + text + "\") | glPopAttrib() | glPopMatrix()";
}

TEST_F(BitmapFontTest, PrintDrawsTheFormattedTextInItsColourAtItsPosition)
{
    GlRecorder::nextList = 1000;
    BitmapFont font("Courier", 20);
    font.color[1] = 0.0f;
    font.color[2] = 0.5f;
    font.position[0] = 180.0f;
    font.position[1] = 550.0f;
    GlRecorder::clear();

    font.print("%d HP / %d AP", -7, 3);

    EXPECT_EQ(GlRecorder::line(), printed("1,0,0.5", "180,550,0", "-7 HP / 3 AP"));
}

TEST_F(BitmapFontTest, PrintOfANullFormatTouchesNoGlState)
{
    BitmapFont font("Courier", 20);
    GlRecorder::clear();
    font.print(nullptr);
    EXPECT_EQ(GlRecorder::line(), "");
}

const std::string longText = std::string(200, 'a') + std::string(100, 'b');
const std::string cutText = std::string(200, 'a') + std::string(55, 'b');

struct TextCase {
    std::string text;
    std::string drawn;
};
void PrintTo(const TextCase &c, std::ostream *os) { *os << ::testing::PrintToString(c.text); }
class PrintedText : public BitmapFontTest, public ::testing::WithParamInterface<TextCase> {
protected:
    void SetUp() override
    {
        GlRecorder::nextList = 1000;
        font = std::make_unique<BitmapFont>("Courier", 20);
        GlRecorder::clear();
    }
    std::unique_ptr<BitmapFont> font;
};

TEST_P(PrintedText, AsAFormatArgumentKeepsOnlyCodes32To127AndAtMost255Characters)
{
    auto [text, drawn] = GetParam();
    font->print("%s", text.c_str());
    EXPECT_EQ(GlRecorder::line(), printed("1,1,1", "0,0,0", drawn));
}

TEST_P(PrintedText, LiterallyKeepsOnlyCodes32To127AndAtMost255Characters)
{
    auto [text, drawn] = GetParam();
    font->printLiteral(text);
    EXPECT_EQ(GlRecorder::line(), printed("1,1,1", "0,0,0", drawn));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, PrintedText, ::testing::Values(
    TextCase{"", ""}, TextCase{"Charge AP", "Charge AP"}, TextCase{" ~\x7f", " ~\x7f"},
    TextCase{"tab\there", "tabhere"}, TextCase{"caf\xc3\xa9!", "caf!"}, TextCase{"\x1f\x80\xff", ""},
    TextCase{longText, cutText}, TextCase{std::string(255, 'z'), std::string(255, 'z')}));
// clang-format on

class LiteralText : public PrintedText {};

TEST_P(LiteralText, IsNeverTakenAsAFormat)
{
    auto [text, drawn] = GetParam();
    font->printLiteral(text);
    EXPECT_EQ(GlRecorder::line(), printed("1,1,1", "0,0,0", drawn));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, LiteralText, ::testing::Values(
    TextCase{"100%", "100%"}, TextCase{"%d%s%n%%", "%d%s%n%%"}, TextCase{"50% Orc", "50% Orc"},
    // A byte the text holds after a zero is still text; the zero itself has no glyph.
    TextCase{std::string("a\0b", 3), "ab"}));
// clang-format on

TEST_F(BitmapFontTest, PercentInAFormatIsTheFormatsBusiness)
{
    GlRecorder::nextList = 1000;
    BitmapFont font("Courier", 20);
    GlRecorder::clear();
    font.print("100%% %s", "sure");
    EXPECT_EQ(GlRecorder::line(), printed("1,1,1", "0,0,0", "100% sure"));
}

TEST_F(BitmapFontTest, TwoFontsCallTheirOwnLists)
{
    GlRecorder::nextList = 1000;
    BitmapFont first("Courier", 20);
    BitmapFont second("Courier", 20);
    EXPECT_EQ(first.getListBase(), 1000u);
    EXPECT_EQ(second.getListBase(), 1096u);
    GlRecorder::clear();
    second.printLiteral("x");
    EXPECT_NE(GlRecorder::line().find("glListBase(1064)"), std::string::npos) << GlRecorder::line();
}

TEST_F(BitmapFontTest, OverlayIsAnOrthographic800By600SpaceOverBothMatrices)
{
    beginOverlay();
    EXPECT_EQ(GlRecorder::line(), "glMatrixMode(GL_PROJECTION) | glPushMatrix() | glLoadIdentity() | "
                                  "glOrtho(0,800,0,600,-2,2) | glMatrixMode(GL_MODELVIEW) | glPushMatrix() | "
                                  "glLoadIdentity()");
    GlRecorder::clear();
    endOverlay();
    EXPECT_EQ(GlRecorder::line(), "glPopMatrix() | glMatrixMode(GL_PROJECTION) | glPopMatrix()");
}

} // namespace
