#include "platform/sdl/LibraryPreload.h"

#include <dlfcn.h>
#include <system_error>

namespace {

// The folder a loaded library came from, as the loader found it.
std::string folderOf(void *handle)
{
    char folder[4096] = "";
    return dlinfo(handle, RTLD_DI_ORIGIN, folder) == 0 ? std::string(folder) : std::string();
}

} // namespace

LibraryPreload::~LibraryPreload()
{
    finish();
}

void LibraryPreload::start(std::vector<Library> wanted)
{
    if (thread.joinable())
        return;
    libraries = std::move(wanted);
    handles.clear();
    try {
        thread = std::thread(&LibraryPreload::load, this);
    } catch (const std::system_error &) {
        // No thread to be had (a limit on processes): the real loads do it all, as before.
        libraries.clear();
    }
}

void LibraryPreload::load()
{
    std::string folder;
    for (const Library &library : libraries) {
        if (library.besideTheOneBefore && folder.empty())
            return;
        if (library.onlyIf && !library.onlyIf(folder))
            return;
        std::string name = library.besideTheOneBefore ? folder + "/" + library.name : library.name;
        void *handle = dlopen(name.c_str(), library.flags);
        if (!handle) {
            dlerror(); // this thread's own, and said by no one: the real load says why
            return;
        }
        handles.push_back(handle);
        folder = folderOf(handle);
    }
}

int LibraryPreload::finish()
{
    if (thread.joinable())
        thread.join();
    int loaded = static_cast<int>(handles.size());
    // The last first, as a library's own users are closed before it.
    for (auto handle = handles.rbegin(); handle != handles.rend(); ++handle)
        dlclose(*handle);
    handles.clear();
    libraries.clear();
    return loaded;
}
