#include "platform/sdl/MesaGlLibraries.h"

#include <dirent.h>
#include <dlfcn.h>
#include <cstdlib>

std::vector<LibraryPreload::Library> MesaGlLibraries::forX11()
{
    // SDL's GL library named by the player, libglvnd's vendor, Mesa's driver folder, or
    // no driver at all (an indirect context).
    for (const char *setting : {"SDL_OPENGL_LIBRARY", "__GLX_VENDOR_LIBRARY_NAME", "LIBGL_DRIVERS_PATH",
                                "LIBGL_ALWAYS_INDIRECT"})
        if (std::getenv(setting))
            return {};
    return {{"libGL.so.1", RTLD_NOW | RTLD_LOCAL, false, nullptr},
            {"libGLX_mesa.so.0", RTLD_LAZY | RTLD_LOCAL, false,
             [](const std::string &folder) { return !otherGlxVendorIn(folder); }},
            // Mesa's loader opens it global; this preload keeps it local, so that nothing
            // of it would be seen by another library if Mesa did not draw after all.
            {"dri/swrast_dri.so", RTLD_NOW | RTLD_LOCAL, true, nullptr}};
}

bool MesaGlLibraries::otherGlxVendorIn(const std::string &folder)
{
    DIR *listed = opendir(folder.c_str());
    if (!listed)
        return true; // unknown, so no guess at what the server will name
    const std::string prefix = "libGLX_", suffix = ".so.0";
    bool other = false;
    while (dirent *entry = readdir(listed)) {
        std::string name = entry->d_name;
        bool glx = name.size() > prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
                   name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        // libglvnd's libGLX_indirect is Mesa's under another name.
        if (glx && name != "libGLX_mesa.so.0" && name != "libGLX_indirect.so.0")
            other = true;
    }
    closedir(listed);
    return other;
}
