// Loaded into a program by launch_to_first_swap (LD_PRELOAD): when the program's first
// SDL_GL_SwapWindow returns, writes the monotonic clock's nanoseconds to the pipe named by
// FIRST_SWAP_FD and ends the program at once. SDL's own swap is called through; nothing
// else of the program is touched.
#include <dlfcn.h>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

struct SDL_Window;

extern "C" void SDL_GL_SwapWindow(SDL_Window *window)
{
    using Swap = void (*)(SDL_Window *);
    static auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    real(window);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    int64_t ns = static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    if (const char *fd = std::getenv("FIRST_SWAP_FD"))
        if (write(std::atoi(fd), &ns, sizeof ns) != sizeof ns)
            _exit(3);
    _exit(0);
}
