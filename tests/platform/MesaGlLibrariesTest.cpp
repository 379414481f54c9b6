#include <gtest/gtest.h>
#include <dlfcn.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include "platform/sdl/MesaGlLibraries.h"
#include "support/TempFolder.h"

namespace {

struct VendorCase {
    const char *name;
    std::vector<std::string> files;
    bool other;
};

class GlxVendors : public ::testing::TestWithParam<VendorCase> {};

TEST_P(GlxVendors, AnotherVendorsGlxLibraryIsSeenBesideMesas)
{
    const VendorCase &c = GetParam();
    TempFolder folder("battle-glx");
    for (const std::string &file : c.files)
        std::ofstream(folder.path(file)) << "";
    EXPECT_EQ(MesaGlLibraries::otherGlxVendorIn(folder.path().string()), c.other) << c.name;
}

// The names libglvnd's vendors install (libGLX_<vendor>.so.0, and the indirect alias).
INSTANTIATE_TEST_SUITE_P(Cases, GlxVendors, ::testing::Values(
    VendorCase{"Mesa alone", {"libGL.so.1", "libGLX.so.0", "libGLX_mesa.so.0", "libGLX_mesa.so.0.0.0", "libGLX_indirect.so.0"}, false},
    VendorCase{"NVIDIA's beside Mesa's", {"libGLX_mesa.so.0", "libGLX_nvidia.so.0", "libGLX_nvidia.so.535.183.01"}, true},
    VendorCase{"NVIDIA's alone", {"libGLX_nvidia.so.0"}, true},
    VendorCase{"a vendor's versioned file without its .so.0", {"libGLX_mesa.so.0", "libGLX_nvidia.so.535.183.01"}, false},
    VendorCase{"no GLX library at all", {"libc.so.6"}, false},
    VendorCase{"libGLX_.so.0 names no vendor", {"libGLX_.so.0"}, false}));

TEST(GlxVendors, AFolderThatCannotBeListedCountsAsAnotherVendor)
{
    TempFolder folder("battle-glx");
    EXPECT_TRUE(MesaGlLibraries::otherGlxVendorIn(folder.path("no-such-folder").string()));
}

// Sets (or, with no value, unsets) an environment variable for as long as it lives.
class Setting {
public:
    Setting(const char *variable, const char *value) : name(variable)
    {
        const char *before = std::getenv(name);
        had = before != nullptr;
        if (had)
            old = before;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Setting()
    {
        if (had)
            setenv(name, old.c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char *name;
    bool had = false;
    std::string old;
};

TEST(MesaGlLibraries, AreLibGlAsSdlOpensItMesasGlxAsLibglvndOpensItAndTheDriverBesideIt)
{
    Setting sdl("SDL_OPENGL_LIBRARY", nullptr), vendor("__GLX_VENDOR_LIBRARY_NAME", nullptr),
        drivers("LIBGL_DRIVERS_PATH", nullptr), indirect("LIBGL_ALWAYS_INDIRECT", nullptr);
    std::vector<LibraryPreload::Library> libraries = MesaGlLibraries::forX11();
    ASSERT_EQ(libraries.size(), 3u);
    EXPECT_EQ(libraries[0].name, "libGL.so.1");
    EXPECT_EQ(libraries[0].flags, RTLD_NOW | RTLD_LOCAL);
    EXPECT_FALSE(libraries[0].besideTheOneBefore);
    EXPECT_EQ(libraries[1].name, "libGLX_mesa.so.0");
    EXPECT_EQ(libraries[1].flags, RTLD_LAZY);
    EXPECT_FALSE(libraries[1].besideTheOneBefore);
    ASSERT_TRUE(libraries[1].onlyIf);
    TempFolder nvidia("battle-glx");
    std::ofstream(nvidia.path("libGLX_nvidia.so.0")) << "";
    EXPECT_FALSE(libraries[1].onlyIf(nvidia.path().string()));
    TempFolder mesa("battle-glx");
    std::ofstream(mesa.path("libGLX_mesa.so.0")) << "";
    EXPECT_TRUE(libraries[1].onlyIf(mesa.path().string()));
    EXPECT_EQ(libraries[2].name, "dri/swrast_dri.so");
    EXPECT_EQ(libraries[2].flags, RTLD_NOW | RTLD_LOCAL);
    EXPECT_TRUE(libraries[2].besideTheOneBefore);
}

class ChosenFiles : public ::testing::TestWithParam<const char *> {};

TEST_P(ChosenFiles, NothingIsLoadedWhereTheGlLibrariesOwnSettingsChooseOtherFiles)
{
    Setting setting(GetParam(), "1");
    EXPECT_TRUE(MesaGlLibraries::forX11().empty()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Cases, ChosenFiles,
                         ::testing::Values("SDL_OPENGL_LIBRARY", "__GLX_VENDOR_LIBRARY_NAME", "LIBGL_DRIVERS_PATH",
                                           "LIBGL_ALWAYS_INDIRECT"));

} // namespace
