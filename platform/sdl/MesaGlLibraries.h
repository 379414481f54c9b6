#pragma once
#include <string>
#include <vector>
#include "platform/sdl/LibraryPreload.h"

// The files SDL's first GL window loads on an X display where Mesa draws, for SdlPlatform's
// LibraryPreload while SDL starts its video: libGL as SDL opens it, Mesa's GLX library as
// libglvnd opens it, and the DRI driver in Mesa's folder beside that, as Mesa's loader
// finds it (with LLVM under llvmpipe: most of what making the window costs). One file is
// every driver of a Mesa build (swrast_dri.so and a GPU's iris_dri.so or radeonsi_dri.so are
// links of it), so a GPU's driver is the same load. Nothing of Mesa is loaded where another
// vendor's GLX library is installed beside libGL (the X server may name that vendor), nor
// where the GL libraries' own settings choose other files.
class MesaGlLibraries {
public:
    static std::vector<LibraryPreload::Library> forX11();
    // Whether the folder holds a libGLX_<vendor>.so.0 of a vendor other than Mesa.
    static bool otherGlxVendorIn(const std::string &folder);
};
