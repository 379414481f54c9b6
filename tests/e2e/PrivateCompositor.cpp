#include "e2e/PrivateCompositor.h"
#include "e2e/Scratch.h"
#include "support/Waiting.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

PrivateCompositor::PrivateCompositor(Backend backend, int width, int height)
{
    std::string pattern = (fs::temp_directory_path() / "battle-wayland-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return;
    std::string dir = pattern;
    std::string log = dir + "/weston.log";
    pid = fork();
    if (pid == 0) {
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        std::string backendArg =
            std::string("--backend=") + (backend == Backend::headless ? "headless" : "x11") + "-backend.so";
        std::string socketArg = std::string("--socket=") + socketName;
        std::string widthArg = "--width=" + std::to_string(width), heightArg = "--height=" + std::to_string(height);
        execlp("weston", "weston", backendArg.c_str(), socketArg.c_str(), "--idle-time=0", widthArg.c_str(),
               heightArg.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    // Ready once its socket is there.
    bool exited = false;
    waitFor(
        patienceMs,
        [&] {
            int status = 0;
            exited = waitpid(pid, &status, WNOHANG) == pid;
            return exited || fs::exists(dir + "/" + socketName);
        },
        20);
    if (exited)
        pid = -1;
    if (!exited && fs::exists(dir + "/" + socketName))
        runtimeDir = dir;
    else
        fs::remove_all(dir);
}

PrivateCompositor::~PrivateCompositor()
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        int status = 0;
        if (!waitFor(
                patienceMs, [&] { return waitpid(pid, &status, WNOHANG) == pid; }, 20)) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }
    if (!runtimeDir.empty())
        fs::remove_all(runtimeDir);
}

std::string PrivateCompositor::launchLines() const
{
    return "unset DISPLAY\nexport XDG_RUNTIME_DIR=" + Scratch::quoted(runtimeDir) + " WAYLAND_DISPLAY=" + socketName + "\n";
}
