#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "platform/Win.h"
#include "platform/sdl/x11/BoxFace.h"
#include "platform/sdl/x11/BoxPicture.h"

namespace {

// What a message box shows, laid out with the face the tests' fonts give (this suite
// sees only the fonts scripts/setup installs).

struct DecodeCase {
    const char *name;
    std::string bytes;
    std::u32string characters;
};

class BoxFaceDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(BoxFaceDecode, KeepsEveryByteAsUtf8OrAsItself)
{
    EXPECT_EQ(BoxFace::decode(GetParam().bytes), GetParam().characters);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, BoxFaceDecode, ::testing::Values(
    DecodeCase{"Ascii", "ERROR", U"ERROR"},
    DecodeCase{"TwoBytes", "caf\xC3\xA9", U"caf\u00E9"},
    DecodeCase{"ByteOrderMark", "\xEF\xBB\xBF" "Bash", U"\uFEFF" "Bash"},
    DecodeCase{"FourBytes", "\xF0\x9F\x97\xA1", U"\U0001F5E1"},
    DecodeCase{"LoneHighByte", "a\xFFz", U"a\u00FFz"},
    DecodeCase{"Overlong", "\xC0\x80", U"\u00C0\u0080"},
    DecodeCase{"Truncated", "\xE2\x82", U"\u00E2\u0082"},
    DecodeCase{"Surrogate", "\xED\xA0\x80", U"\u00ED\u00A0\u0080"},
    DecodeCase{"BeyondUnicode", "\xF4\x90\x80\x80", U"\u00F4\u0090\u0080\u0080"}),
    [](const ::testing::TestParamInfo<DecodeCase> &param) { return std::string(param.param.name); });
// clang-format on

std::unique_ptr<BoxPicture> picture(const std::string &text, bool question,
                                    BoxIcon::Kind icon = BoxIcon::Kind::none, int fitWidth = 0, int fitHeight = 0)
{
    auto face = BoxFace::open(BoxPicture::textPixels);
    EXPECT_NE(face, nullptr);
    if (!face)
        return nullptr;
    std::vector<BoxPicture::Button> buttons;
    if (question)
        buttons = {{win::IDYES, "Yes"}, {win::IDNO, "No"}};
    else
        buttons = {{win::IDOK, "OK"}};
    return std::make_unique<BoxPicture>(std::move(face), text, icon, std::move(buttons), 1, fitWidth, fitHeight);
}

std::u32string joined(const std::vector<std::u32string> &lines, char32_t between)
{
    std::u32string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += (i ? std::u32string(1, between) : U"") + lines[i];
    return out;
}

TEST(BoxPicture, ShowsTheTextsOwnLinesAndTheButtonsAtTheRightOfTheStrip)
{
    auto box = picture("The Requested Fullscreen Mode Is Not Supported By\n"
                       "Your Video Card. Use Windowed Mode Instead?",
                       true);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLines(), (std::vector<std::u32string>{U"The Requested Fullscreen Mode Is Not Supported By",
                                                            U"Your Video Card. Use Windowed Mode Instead?"}));
    const auto &buttons = box->getButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].answer, win::IDYES);
    EXPECT_EQ(buttons[1].answer, win::IDNO);
    // Yes, then No, the same size, the last one 12 pixels from the right, in the strip below.
    EXPECT_EQ(buttons[0].width, buttons[1].width);
    EXPECT_GE(buttons[0].width, 75);
    EXPECT_EQ(buttons[0].height, 23);
    EXPECT_EQ(buttons[1].x, buttons[0].x + buttons[0].width + 8);
    EXPECT_EQ(buttons[1].x + buttons[1].width, box->getWidth() - 12);
    EXPECT_EQ(buttons[0].y, buttons[1].y);
    EXPECT_EQ(buttons[0].y + buttons[0].height + 10, box->getHeight());
    for (std::size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(box->buttonAt(buttons[i].x + buttons[i].width / 2, buttons[i].y + buttons[i].height / 2),
                  static_cast<int>(i));
    EXPECT_EQ(box->buttonAt(buttons[0].x - 1, buttons[0].y), -1);
    EXPECT_EQ(box->buttonAt(buttons[1].x + buttons[1].width, buttons[1].y), -1);
}

TEST(BoxPicture, WrapsALongLineAtItsSpacesAndAWordTooLongInside)
{
    std::string words;
    for (int i = 0; i < 40; ++i)
        words += (i ? " " : "") + std::string("moves/spell.txt");
    auto box = picture(words, false);
    ASSERT_NE(box, nullptr);
    auto face = BoxFace::open(BoxPicture::textPixels);
    ASSERT_NE(face, nullptr);
    const auto &lines = box->getLines();
    EXPECT_GT(lines.size(), 1u);
    for (const std::u32string &line : lines) {
        EXPECT_LE(face->width(line), BoxPicture::maxTextWidth);
        EXPECT_FALSE(line.empty());
    }
    EXPECT_EQ(joined(lines, U' '), BoxFace::decode(words));

    std::string word(200, 'W');
    auto unbroken = picture(word, false);
    ASSERT_NE(unbroken, nullptr);
    EXPECT_GT(unbroken->getLines().size(), 1u);
    for (const std::u32string &line : unbroken->getLines())
        EXPECT_LE(face->width(line), BoxPicture::maxTextWidth);
    std::u32string rejoined;
    for (const std::u32string &line : unbroken->getLines())
        rejoined += line;
    EXPECT_EQ(rejoined, BoxFace::decode(word));
}

TEST(BoxPicture, PutsTheIconAtTheLeftAndTheTextBesideItCentredOnIt)
{
    auto plain = picture("Program Will Now Close.", false);
    auto stop = picture("Program Will Now Close.", false, BoxIcon::Kind::stop);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(plain->getTextLeft(), 24);
    EXPECT_EQ(plain->getTextTop(), 24);
    EXPECT_EQ(stop->getIconLeft(), 24);
    EXPECT_EQ(stop->getIconTop(), 24);
    EXPECT_EQ(stop->getTextLeft(), 24 + 32 + 12);
    auto face = BoxFace::open(BoxPicture::textPixels);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(stop->getTextTop(), 24 + (32 - face->lineHeight()) / 2);
    EXPECT_EQ(stop->getWidth(), plain->getWidth() + 32 + 12);
    EXPECT_EQ(stop->getHeight(), 24 + 32 + 24 + 43);
    // The icon is drawn: the disc's red left of the middle of its square.
    std::vector<uint32_t> pixels = stop->draw(0, -1);
    auto width = static_cast<std::size_t>(stop->getWidth());
    EXPECT_EQ(pixels[static_cast<std::size_t>(24 + 26) * width + 24 + 8], 0xE81123u);
}

TEST(BoxPicture, FramesTheFocusedButtonAndDrawsTheTextInBlack)
{
    auto box = picture("Program Will Now Close.", false);
    ASSERT_NE(box, nullptr);
    std::vector<uint32_t> pixels = box->draw(0, -1);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(box->getWidth()) * static_cast<std::size_t>(box->getHeight()));
    const BoxPicture::Button &ok = box->getButtons()[0];
    auto width = static_cast<std::size_t>(box->getWidth());
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)]; };
    // The default button's two-pixel blue frame; the panel white at its corner.
    EXPECT_EQ(at(ok.x, ok.y), 0x0078D7u);
    EXPECT_EQ(at(ok.x + 1, ok.y + ok.height - 2), 0x0078D7u);
    EXPECT_EQ(at(0, 0), 0xFFFFFFu);
    int dark = 0;
    for (uint32_t p : pixels)
        dark += p == 0x000000u ? 1 : 0;
    EXPECT_GT(dark, 50) << "no text drawn";
    // Unfocused (as the other button of a question is), the frame is grey.
    std::vector<uint32_t> plain = box->draw(-1, -1);
    EXPECT_EQ(plain[static_cast<std::size_t>(ok.y) * width + static_cast<std::size_t>(ok.x)], 0xADADADu);
}

} // namespace

namespace {

// On a 320 x 240 screen the box of a long message stays inside it: the text wrapped to
// the width left beside the icon, the lines that would push the buttons off cut, the last
// one shown ending in "...", and the OK button inside the box.
TEST(BoxPicture, FitsASmallScreenByWrappingNarrowerAndCuttingWhatIsTooTall)
{
    std::string words;
    for (int i = 0; i < 60; ++i)
        words += (i ? " " : "") + std::string("moves/spell.txt");
    auto box = picture(words, false, BoxIcon::Kind::exclamation, 320, 240);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->fits());
    EXPECT_LE(box->getWidth(), 320);
    EXPECT_LE(box->getHeight(), 240);
    auto face = BoxFace::open(BoxPicture::textPixels);
    ASSERT_NE(face, nullptr);
    const auto &lines = box->getLines();
    ASSERT_GT(lines.size(), 1u);
    // 24 + 32 + 12 pixels left of the text, 24 right of it.
    for (const std::u32string &line : lines)
        EXPECT_LE(face->width(line), 320 - 24 - 32 - 12 - 24);
    EXPECT_EQ(lines.back().substr(lines.back().size() - 3), U"...");
    // What is shown is the text's start, cut.
    std::u32string shown = joined(lines, U' ');
    shown.resize(shown.size() - 3);
    EXPECT_EQ(BoxFace::decode(words).rfind(shown, 0), 0u);
    EXPECT_LT(shown.size(), words.size());
    const BoxPicture::Button &ok = box->getButtons().at(0);
    EXPECT_GE(ok.x, 0);
    EXPECT_LE(ok.x + ok.width, box->getWidth());
    EXPECT_LE(ok.y + ok.height, box->getHeight());
}

// A megabyte of text, one word of it or many, makes a box no larger than its screen.
TEST(BoxPicture, AMegabyteOfTextMakesABoxNoLargerThanItsScreen)
{
    std::string words;
    while (words.size() < (1u << 20))
        words += "Poison ";
    for (const std::string &text : {words, std::string(1u << 20, 'W')}) {
        auto box = picture(text, true, BoxIcon::Kind::stop, 1024, 768);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->fits());
        EXPECT_LE(box->getWidth(), 1024);
        EXPECT_LE(box->getHeight(), 768);
        EXPECT_LT(box->getLines().size(), 768u / 10);
    }
}

} // namespace
