#include <gtest/gtest.h>
#include <dlfcn.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "platform/sdl/LibraryPreload.h"

namespace {

const std::string firstLibrary = BATTLE_PRELOAD_FIRST;
const std::string secondLibrary = std::string(BATTLE_PRELOAD_FIRST).substr(0, firstLibrary.rfind('/') + 1) + BATTLE_PRELOAD_SECOND_NAME;
const std::string missing = "/nonexistent/libbattle_missing.so";

bool isLoaded(const std::string &path)
{
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// The libraries' constructors' record of their loads in this process, cleared for each test.
std::string loads()
{
    const char *said = std::getenv("PRELOAD_TARGET_LOADS");
    return said ? said : "";
}

using Library = LibraryPreload::Library;
const LibraryPreload::Condition never = [](const std::string &) { return false; };

struct PreloadCase {
    const char *name;
    std::vector<Library> libraries;
    int loaded;          // what finish() says
    const char *loads;   // the constructors that ran, in order
};

class Preloads : public ::testing::TestWithParam<PreloadCase> {
protected:
    void SetUp() override { unsetenv("PRELOAD_TARGET_LOADS"); }
};

TEST_P(Preloads, LoadsInOrderUntilOneFailsSilentlyAndLetsGoWhenFinished)
{
    const PreloadCase &c = GetParam();
    ASSERT_FALSE(isLoaded(firstLibrary));
    ASSERT_FALSE(isLoaded(secondLibrary));
    dlerror();
    testing::internal::CaptureStderr();
    LibraryPreload preload;
    preload.start(c.libraries);
    EXPECT_EQ(preload.finish(), c.loaded) << c.name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
    EXPECT_EQ(loads(), c.loads) << c.name;
    // Nothing else holds them: they are unloaded again, and this thread's dlerror() is
    // not the loading thread's.
    EXPECT_FALSE(isLoaded(firstLibrary)) << c.name;
    EXPECT_FALSE(isLoaded(secondLibrary)) << c.name;
    EXPECT_EQ(dlerror(), nullptr) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Preloads, ::testing::Values(
    PreloadCase{"both, the second beside the first",
                {{firstLibrary, RTLD_NOW | RTLD_LOCAL, false, nullptr}, {BATTLE_PRELOAD_SECOND_NAME, RTLD_NOW | RTLD_LOCAL, true, nullptr}},
                2, "first second"},
    PreloadCase{"a missing library ends the loading",
                {{missing, RTLD_NOW, false, nullptr}, {firstLibrary, RTLD_NOW, false, nullptr}}, 0, ""},
    PreloadCase{"a missing file beside the one before",
                {{firstLibrary, RTLD_LAZY, false, nullptr}, {"libbattle_missing.so", RTLD_NOW, true, nullptr},
                 {secondLibrary, RTLD_NOW, false, nullptr}},
                1, "first"},
    PreloadCase{"beside nothing: the first library cannot be beside one",
                {{BATTLE_PRELOAD_SECOND_NAME, RTLD_NOW, true, nullptr}}, 0, ""},
    PreloadCase{"a condition that does not hold ends the loading",
                {{firstLibrary, RTLD_NOW, false, nullptr}, {secondLibrary, RTLD_NOW, false, never}}, 1, "first"},
    PreloadCase{"nothing to load", {}, 0, ""}));

TEST(LibraryPreload, TheConditionSeesTheFolderOfTheLibraryBefore)
{
    std::vector<std::string> seen;
    auto record = [&](const std::string &folder) {
        seen.push_back(folder);
        return true;
    };
    LibraryPreload preload;
    preload.start({{firstLibrary, RTLD_NOW, false, record}, {secondLibrary, RTLD_NOW, false, record}});
    EXPECT_EQ(preload.finish(), 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"", firstLibrary.substr(0, firstLibrary.rfind('/'))}));
}

TEST(LibraryPreload, ALibraryTheProgramHoldsStaysLoadedAfterTheFinish)
{
    void *held = dlopen(firstLibrary.c_str(), RTLD_NOW);
    ASSERT_NE(held, nullptr) << dlerror();
    LibraryPreload preload;
    preload.start({{firstLibrary, RTLD_NOW, false, nullptr}, {secondLibrary, RTLD_NOW, false, nullptr}});
    EXPECT_EQ(preload.finish(), 2);
    EXPECT_TRUE(isLoaded(firstLibrary));
    EXPECT_FALSE(isLoaded(secondLibrary));
    dlclose(held);
    EXPECT_FALSE(isLoaded(firstLibrary));
}

TEST(LibraryPreload, FinishWithoutAStartOrTwiceDoesNothing)
{
    LibraryPreload preload;
    EXPECT_EQ(preload.finish(), 0);
    preload.start({{firstLibrary, RTLD_NOW, false, nullptr}});
    EXPECT_EQ(preload.finish(), 1);
    EXPECT_EQ(preload.finish(), 0);
    EXPECT_FALSE(isLoaded(firstLibrary));
}

TEST(LibraryPreload, AStartBeforeTheFinishIsIgnoredAndTheDestructorFinishes)
{
    unsetenv("PRELOAD_TARGET_LOADS");
    {
        LibraryPreload preload;
        preload.start({{firstLibrary, RTLD_NOW, false, nullptr}});
        preload.start({{secondLibrary, RTLD_NOW, false, nullptr}});
    }
    EXPECT_EQ(loads(), "first");
    EXPECT_FALSE(isLoaded(firstLibrary));
    EXPECT_FALSE(isLoaded(secondLibrary));
}

} // namespace
