/*
 * Checks how many frames a message banner shows, what it draws and how a new message replaces the
 * old one. The banner is a single object shared by the whole process, so a global environment
 * captures its font request before the tests run. The fixture then resets it before each of its
 * tests by showing an empty message with a count of 0. Whether a frame was drawn is judged by the
 * growth of GlRecorder's log.
 */
#include <gtest/gtest.h>
#include <ostream>
#include <climits>
#include <string>
#include "FontPlatform.h"
#include "GlRecorder.h"
#include "ui/MessageBanner.h"

namespace {

// The banner is made once per process; its font request is caught here, before any test.
FontRequest bannerFont;
// Kept as a string of its own, because the name pointer inside bannerFont refers to a platform
// that is destroyed when SetUp returns.
std::string bannerFace;
unsigned bannerLists = 0;

class BannerFirstUse : public ::testing::Environment {
public:
    void SetUp() override
    {
        FontPlatform fake;
        FakePlatform::Installed use(fake);
        // Read before the first instance() call, since making the banner's font takes its lists
        // from this number on.
        bannerLists = GlRecorder::nextList;
        MessageBanner::instance();
        // If no request was made, the globals keep their defaults and the font test fails, instead
        // of an empty container being indexed here.
        if (!fake.requests.empty()) {
            bannerFont = fake.requests[0];
            bannerFace = fake.faces[0];
        }
    }
};
::testing::Environment *const firstUse = ::testing::AddGlobalTestEnvironment(new BannerFirstUse);

TEST(MessageBannerFont, IsCourierAtHeight16)
{
    EXPECT_EQ(bannerFace, "Courier");
    EXPECT_EQ(bannerFont.height, 16);
}

class MessageBannerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Spend whatever an earlier test left showing.
        banner.show("", 0, 0, 0);
        GlRecorder::clear();
    }

    // One frame: "x" when the banner printed, "-" when it drew nothing.
    std::string frames(int count)
    {
        std::string seen;
        for (int i = 0; i < count; ++i) {
            // A frame without a message logs nothing, so any growth of the log means the banner
            // printed.
            std::size_t before = GlRecorder::log().size();
            banner.draw();
            seen += GlRecorder::log().size() > before ? "x" : "-";
        }
        return seen;
    }

    MessageBanner &banner = MessageBanner::instance();
};

struct CountCase {
    int count;
    std::string frames; // the next frames, drawn or not
    int framesLeft;     // after those frames
};
void PrintTo(const CountCase &c, std::ostream *os) { *os << "count " << c.count; }
class BannerCount : public MessageBannerTest, public ::testing::WithParamInterface<CountCase> {};

// A count of 5 prints in four frames and ends at 0, while a count of 1 prints in none and also
// ends at 0. Negative counts print nothing and stay as they were; counting down from INT_MIN would
// overflow.
TEST_P(BannerCount, ShowsInOneFrameFewerThanTheCount)
{
    auto [count, expected, framesLeft] = GetParam();
    banner.show("Slain...", 0, 400, count);
    EXPECT_EQ(banner.getFramesLeft(), count);
    EXPECT_EQ(frames(static_cast<int>(expected.size())), expected);
    EXPECT_EQ(banner.getFramesLeft(), framesLeft);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Counts, BannerCount, ::testing::Values(
    CountCase{2, "x---", 0}, CountCase{1, "----", 0}, CountCase{0, "----", 0},
    CountCase{-1, "----", -1}, CountCase{-500, "----", -500}, CountCase{5, "xxxx--", 0},
    CountCase{INT_MIN, "----", INT_MIN}, CountCase{INT_MIN + 1, "----", INT_MIN + 1}));
// clang-format on

TEST_F(MessageBannerTest, DrawsTheTextLiterallyAtItsPositionInWhite)
{
    banner.show("100% sure", 30, 400, 3);
    frames(1);
    // The list base is 32 below the banner's first list because glCallLists adds each character
    // code to it: a space, code 32, then selects the first list. The 9 is the length of "100%
    // sure".
    EXPECT_EQ(GlRecorder::line(),
              "glMatrixMode(GL_PROJECTION) | glPushMatrix() | glLoadIdentity() | glOrtho(0,800,0,600,-2,2) | "
              "glMatrixMode(GL_MODELVIEW) | glPushMatrix() | glLoadIdentity() | "
              "glPushMatrix() | glLoadIdentity() | glTranslatef(0,0,-1) | glPushAttrib(GL_LIST_BIT) | "
              "glColor3f(1,1,1) | glRasterPos3f(30,400,0) | glListBase(" +
                  std::to_string(bannerLists - 32) +
                  ") | glCallLists(9,GL_UNSIGNED_BYTE,\"100% sure\") | glPopAttrib() | glPopMatrix() | "
                  "glPopMatrix() | glMatrixMode(GL_PROJECTION) | glPopMatrix()");
}

TEST_F(MessageBannerTest, ANewMessageReplacesTheShownOneFromTheNextFrame)
{
    banner.show("Attack: Slash for 25 damage.  The Orc misses you.", 0, 400, 500);
    EXPECT_EQ(frames(3), "xxx");
    // Drops the old message's prints, so that the ones read below can come only from its
    // replacement.
    GlRecorder::clear();
    banner.show("Slain...", 40, 200, 3);
    EXPECT_EQ(frames(3), "xx-");
    auto prints = GlRecorder::prints();
    ASSERT_EQ(prints.size(), 2u);
    for (const auto &p : prints) {
        EXPECT_EQ(p.text, "Slain...");
        EXPECT_EQ(p.position, "40,200,0");
    }
}

TEST_F(MessageBannerTest, OfTwoShowsBetweenFramesOnlyTheSecondIsSeen)
{
    // Its count of 500 must vanish with its text: after the second show, a count of 2 leaves a
    // single printed frame.
    banner.show("first", 0, 400, 500);
    banner.show("second", 10, 300, 2);
    EXPECT_EQ(frames(3), "x--");
    auto prints = GlRecorder::prints();
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].text, "second");
    EXPECT_EQ(prints[0].position, "10,300,0");
}

TEST_F(MessageBannerTest, ASpentMessageNeverComesBackHoweverManyFrames)
{
    banner.show("old news", 0, 400, 2);
    EXPECT_EQ(frames(1), "x");
    // Each of these draws must leave the count at 0 and log nothing, which is why one print is
    // still the total at the end.
    for (int i = 0; i < 5'000'000; ++i)
        banner.draw();
    EXPECT_EQ(banner.getFramesLeft(), 0);
    EXPECT_EQ(frames(3), "---");
    EXPECT_EQ(GlRecorder::prints().size(), 1u);
}

} // namespace
