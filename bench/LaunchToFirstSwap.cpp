// Launch to the first frame swapped, for bench/run: starts each PROGRAM in FOLDER in turn
// (RUNS rounds, the programs alternating) with first_swap_probe preloaded, and prints the
// milliseconds from just before the fork until the program's first SDL_GL_SwapWindow has
// returned, which the probe reports through a pipe before it ends the program. The game and
// the bare window end at the same event, measured the same way, each started 300 ms after the
// one before ended.
//   launch_to_first_swap PROBE FOLDER RUNS PROGRAM...  -> "first-swap <index> <ms>" lines
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// The milliseconds to the program's first swap, or -1 when it ended or hung without one.
double launch(const char *probe, const char *folder, const char *program)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        if (chdir(folder) != 0 || !freopen("/dev/null", "w", stdout))
            _exit(126);
        setenv("LD_PRELOAD", probe, 1);
        setenv("FIRST_SWAP_FD", std::to_string(pipeEnds[1]).c_str(), 1);
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    double ms = -1;
    pollfd ready{pipeEnds[0], POLLIN, 0};
    int64_t swapped = 0;
    if (pid > 0 && poll(&ready, 1, 30000) == 1 && read(pipeEnds[0], &swapped, sizeof swapped) == sizeof swapped)
        ms = static_cast<double>(swapped - (static_cast<int64_t>(start.tv_sec) * 1000000000 + start.tv_nsec)) / 1e6;
    close(pipeEnds[0]);
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: launch_to_first_swap PROBE FOLDER RUNS PROGRAM...\n");
        return 2;
    }
    int runs = std::atoi(argv[3]);
    for (int run = 0; run < runs; ++run)
        for (int program = 4; program < argc; ++program) {
            double ms = launch(argv[1], argv[2], argv[program]);
            if (ms < 0) {
                std::fprintf(stderr, "launch_to_first_swap: no swap from %s\n", argv[program]);
                return 1;
            }
            std::printf("first-swap %d %.1f\n", program - 4, ms);
            std::fflush(stdout);
            // The X server and the system finish with the ended program before the next
            // starts, so that no program pays for the one before it.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    return 0;
}
