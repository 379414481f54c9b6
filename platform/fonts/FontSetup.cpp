#include "platform/fonts/FontSetup.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include <chrono>
#include <future>
#include <system_error>

namespace {

struct Libraries {
    bool fontconfig = false;
    FT_Library freeType = nullptr;
};

Libraries make()
{
    Libraries made;
    made.fontconfig = FcInit() == FcTrue;
    if (FT_Init_FreeType(&made.freeType) != 0)
        made.freeType = nullptr;
    if (made.freeType) {
        // The TrueType interpreter as Win32's rasteriser runs it for 1-bit glyphs (full
        // hinting in both directions), whatever FREETYPE_PROPERTIES says.
        FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
        FT_Property_Set(made.freeType, "truetype", "interpreter-version", &interpreter);
    }
    return made;
}

// Asked for on the platform's thread only; the work itself may run on another. Never
// destroyed: what it holds is given back by release(), or lives as long as the process.
std::shared_future<Libraries> &pending()
{
    static auto *libraries = new std::shared_future<Libraries>;
    return *libraries;
}

const Libraries &libraries()
{
    if (!pending().valid())
        pending() = std::async(std::launch::deferred, make).share();
    return pending().get();
}

} // namespace

void FontSetup::start()
{
    if (pending().valid())
        return;
    try {
        pending() = std::async(std::launch::async, make).share();
    } catch (const std::system_error &) {
        // No thread to be had: the first font does the set-up itself.
    }
}

bool FontSetup::fontconfigReady()
{
    return libraries().fontconfig;
}

FT_Library FontSetup::freeType()
{
    return libraries().freeType;
}

bool FontSetup::held()
{
    return pending().valid() && pending().wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void FontSetup::release(bool withFontconfig)
{
    if (!held())
        return;
    const Libraries &libraries = pending().get();
    if (libraries.freeType)
        FT_Done_FreeType(libraries.freeType);
    if (withFontconfig && libraries.fontconfig)
        FcFini();
    pending() = std::shared_future<Libraries>();
}
