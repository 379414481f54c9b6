#include <gtest/gtest.h>
#include <string>
#include "common/ErrorLines.h"

namespace {

TEST(ErrorLines, ALineIsWrittenOnStandardErrorAndRememberedAsSaid)
{
    const std::string reason = "items/armor.txt:2: expected a number for evasion, found \"one\"";
    EXPECT_FALSE(ErrorLines::said(reason));
    ::testing::internal::CaptureStderr();
    ErrorLines::say(reason);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "battle: items/armor.txt:2: expected a number for evasion, found \"one\"\n");
    EXPECT_TRUE(ErrorLines::said(reason));
    // Only the whole reason: a part of it, or the line as written, was never said.
    EXPECT_FALSE(ErrorLines::said("items/armor.txt:2"));
    EXPECT_FALSE(ErrorLines::said("battle: " + reason));
}

} // namespace
