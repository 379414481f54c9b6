#include <gtest/gtest.h>
#include <fontconfig/fontconfig.h>
#include <memory>
#include "platform/Win.h"
#include "platform/fonts/FontFile.h"
#include "platform/fonts/FontSetup.h"
#include "platform/fonts/GlyphSource.h"

namespace {

// The set-up started on its thread (as the platform does while the window is made) is the
// one every font is made in, however often it is asked for: one fontconfig set-up and one
// FreeType library a process.
TEST(FontSetup, StartedOnItsThreadIsTheOneSetUpEveryFontWaitsFor)
{
    FontSetup::start();
    EXPECT_TRUE(FontSetup::fontconfigReady());
    FT_LibraryRec_ *library = FontSetup::freeType();
    ASSERT_NE(library, nullptr);
    FontSetup::start();
    EXPECT_EQ(FontSetup::freeType(), library);

    FontRequest request;
    request.height = 16;
    request.faceName = "Courier New";
    std::unique_ptr<GlyphSource> font(GlyphSource::create(request));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(FontSetup::freeType(), library);
}

// Given back once the fonts are made, the set-up is made again for whoever asks next (the
// message box's face, a font made later), and what it finds is what it found before.
TEST(FontSetup, GivenBackItIsSetUpAgainForTheNextToAsk)
{
    EXPECT_TRUE(FontSetup::fontconfigReady());
    ASSERT_TRUE(FontSetup::held());
    FontFile before;
    ASSERT_TRUE(FontFile::matching("monospace:bold", before));
    // A match another library of the process holds (as the Wayland window's decorations
    // hold theirs) outlives the fonts' release: fontconfig stays set up under it.
    FcPattern *asked = FcNameParse(reinterpret_cast<const FcChar8 *>("monospace"));
    ASSERT_NE(asked, nullptr);
    FcConfigSubstitute(nullptr, asked, FcMatchPattern);
    FcDefaultSubstitute(asked);
    FcResult result = FcResultNoMatch;
    FcPattern *held = FcFontMatch(nullptr, asked, &result);
    FcPatternDestroy(asked);
    ASSERT_NE(held, nullptr);

    // As the platform gives it back: the fonts' faces first, then the libraries.
    GlyphSource::releaseFaces(false);
    EXPECT_FALSE(FontSetup::held());
    GlyphSource::releaseFaces(false); // nothing held: nothing to do
    EXPECT_FALSE(FontSetup::held());
    FcChar8 *file = nullptr;
    EXPECT_EQ(FcPatternGetString(held, FC_FILE, 0, &file), FcResultMatch);
    FcPatternDestroy(held);

    FontFile after;
    ASSERT_TRUE(FontFile::matching("monospace:bold", after));
    EXPECT_TRUE(FontSetup::held());
    EXPECT_EQ(after.path, before.path);
    EXPECT_EQ(after.family, before.family);
    EXPECT_NE(FontSetup::freeType(), nullptr);
}

} // namespace
