#pragma once
#include <string>

// A Wayland compositor of a test's own: Debian's weston, with its headless backend (no
// seat: no keyboard, no pointer) or its x11 backend (a window on the suite's X server,
// whose keys and pointer are its seat's), in a runtime folder of its own. Stopped, and
// the folder removed, when it goes.
class PrivateCompositor {
public:
    enum class Backend { headless,
                         x11 };
    PrivateCompositor(Backend backend, int width, int height);
    ~PrivateCompositor();
    PrivateCompositor(const PrivateCompositor &) = delete;
    PrivateCompositor &operator=(const PrivateCompositor &) = delete;

    // Launcher lines that give the game this compositor and no X display.
    std::string launchLines() const;

    static constexpr const char *socketName = "battle-wayland";
    std::string runtimeDir; // empty when weston did not start
    // The x11 backend's output, as its window is titled on the X server.
    static constexpr const char *outputTitle = "Weston Compositor - screen0";

private:
    int pid = -1;
};
