#include <gtest/gtest.h>
#include <memory>
#include "platform/Win.h"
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

} // namespace
