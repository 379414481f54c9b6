#include <gtest/gtest.h>
#include "platform/queued/WindowClasses.h"
#include "platform/Win.h"

namespace {

intptr_t procedure(WindowHandle, unsigned, uintptr_t, intptr_t)
{
    return 0;
}

TEST(WindowClasses, RegisterOnceUnregisterOnceAndFindByName)
{
    WindowClasses classes;
    WindowClass windowClass;
    windowClass.className = "OpenGL";
    windowClass.proc = procedure;
    windowClass.style = win::CS_OWNDC;
    EXPECT_EQ(classes.find("OpenGL"), nullptr);
    EXPECT_TRUE(classes.add(windowClass));
    EXPECT_FALSE(classes.add(windowClass));
    const WindowClass *found = classes.find("OpenGL");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->proc, procedure);
    EXPECT_EQ(found->style, win::CS_OWNDC);
    EXPECT_EQ(classes.find("Other"), nullptr);
    EXPECT_EQ(classes.find(nullptr), nullptr);
    EXPECT_TRUE(classes.remove("OpenGL"));
    EXPECT_FALSE(classes.remove("OpenGL"));
    EXPECT_FALSE(classes.remove(nullptr));
    EXPECT_EQ(classes.find("OpenGL"), nullptr);
}

TEST(WindowClasses, AClassNeedsANameAndAProcedure)
{
    WindowClasses classes;
    WindowClass nameless;
    nameless.proc = procedure;
    WindowClass withoutProcedure;
    withoutProcedure.className = "OpenGL";
    EXPECT_FALSE(classes.add(nameless));
    EXPECT_FALSE(classes.add(withoutProcedure));
    EXPECT_EQ(classes.find("OpenGL"), nullptr);
}

} // namespace
