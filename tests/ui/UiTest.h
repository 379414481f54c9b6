#pragma once
#include <gtest/gtest.h>
#include "FontPlatform.h"
#include "GlRecorder.h"

// The ui suite's fixture: each test starts with an empty GL log and the fake platform that
// writes the font operations into it installed, for the test's life.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override { GlRecorder::clear(); }

    FontPlatform fake;
    FakePlatform::Installed use{fake};
};
