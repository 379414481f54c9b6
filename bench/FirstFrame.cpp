// The native game's launch to its first frame, for bench/run beside the browser build's
// navigation to its first frame: starts PROGRAM in FOLDER on a bare X server (its window
// at the screen's corner), watches the screen where the status panel is drawn, and prints
// the milliseconds from the start until the panel shows, then ends the program.
//   first_frame FOLDER PROGRAM [RUNS]   -> one "first-frame <ms>" line per run
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// White pixels in the panel's rows (15 to 57 from the top) of the screen's top-left 800 x 600.
int panelPixels(Display *display)
{
    XImage *image = XGetImage(display, DefaultRootWindow(display), 0, 15, 800, 42, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    int white = 0;
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 800; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            if (((p >> 16) & 0xff) > 160 && ((p >> 8) & 0xff) > 160 && (p & 0xff) > 160)
                ++white;
        }
    XDestroyImage(image);
    return white;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: first_frame FOLDER PROGRAM [RUNS]\n");
        return 2;
    }
    int runs = argc > 3 ? std::atoi(argv[3]) : 5;
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_frame: no X display\n");
        return 1;
    }
    for (int run = 0; run < runs; ++run) {
        if (panelPixels(display) != 0) {
            std::fprintf(stderr, "first_frame: the screen already shows a panel\n");
            return 1;
        }
        auto start = std::chrono::steady_clock::now();
        pid_t pid = fork();
        if (pid == 0) {
            if (chdir(argv[1]) != 0)
                _exit(126);
            if (!freopen("/dev/null", "w", stdout))
                _exit(126);
            execl(argv[2], argv[2], static_cast<char *>(nullptr));
            _exit(127);
        }
        double ms = -1;
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
            if (panelPixels(display) > 100) {
                ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                break;
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;
                break;
            }
        }
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (ms < 0) {
            std::fprintf(stderr, "first_frame: no panel from %s\n", argv[2]);
            return 1;
        }
        std::printf("first-frame %.1f\n", ms);
        std::fflush(stdout);
        // The next run starts on a screen without the window.
        while (panelPixels(display) != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XCloseDisplay(display);
    return 0;
}
