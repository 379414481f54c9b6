#include "e2e/PrivateServer.h"
#include "support/Waiting.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>

PrivateServer::PrivateServer(const std::string &serverArgs, const std::string &screen)
{
    int out[2], in[2];
    // Not inherited by the games started meanwhile, which would hold the server.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(in, O_CLOEXEC) != 0)
        return;
    pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        if (!screen.empty())
            setenv("WITH_XVFB_SCREEN", screen.c_str(), 1);
        const std::string script = std::string(BATTLE_SOURCE_DIR) + "/tests/with-xvfb";
        // The command names the display, then holds the server until its input closes.
        execl(script.c_str(), script.c_str(), "--server-args", serverArgs.c_str(), "bash", "-c",
              "echo \"$DISPLAY\"; exec cat >/dev/null", static_cast<char *>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    hold = in[1];
    pollfd ready{out[0], POLLIN, 0};
    std::string line;
    char c = 0;
    while (poll(&ready, 1, patienceMs) == 1 && read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(out[0]);
    display = line;
}

PrivateServer::~PrivateServer()
{
    if (hold >= 0)
        close(hold);
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

int PrivateServer::serverProcess() const
{
    if (pid <= 0 || display.empty())
        return -1;
    // The script's child named Xvfb.
    std::string self = std::to_string(pid);
    std::ifstream children("/proc/" + self + "/task/" + self + "/children");
    for (int child = 0; children >> child;) {
        std::ifstream comm("/proc/" + std::to_string(child) + "/comm");
        std::string name;
        std::getline(comm, name);
        if (name == "Xvfb")
            return child;
    }
    return -1;
}
