#pragma once
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Shared libraries loaded on a thread of its own while the main thread goes on, so that the
// real load of the same files later (by SDL, or by a library SDL loads) finds them in memory:
// the loader's work, mapping them, their relocations and constructors, is done beside the
// main thread's. Nothing of it is seen: a library that cannot be loaded, or whose condition
// does not hold, ends the loading without a word, and whoever loads it for real says why it
// cannot. SdlPlatform starts one for the GL driver while SDL starts its video.
class LibraryPreload {
public:
    // A condition on the folder of the library loaded before (empty for the first one).
    using Condition = std::function<bool(const std::string &folderBefore)>;
    struct Library {
        std::string name; // as dlopen takes it; with besideTheOneBefore, a path inside that one's folder
        int flags = 0;    // dlopen's flags, as the real load will give them
        bool besideTheOneBefore = false;
        Condition onlyIf; // none: always loaded
    };

    LibraryPreload() = default;
    LibraryPreload(const LibraryPreload &) = delete;
    LibraryPreload &operator=(const LibraryPreload &) = delete;
    ~LibraryPreload();

    // Starts loading the libraries in their order, each once the one before it has loaded;
    // does nothing while a loading has been started and not finished, nor when no thread can
    // be started.
    void start(std::vector<Library> libraries);
    // Waits for the loading to end and gives up this preload's hold on what it loaded: a
    // library nothing else has opened since is unloaded again, where the loader allows it.
    // Returns how many of the libraries had loaded.
    int finish();

private:
    void load();

    std::vector<Library> libraries;
    std::vector<void *> handles;
    std::thread thread;
};
