// The Win32 backend is the system's own calls, not SDL's.
#include <SDL2/SDL.h>

int probe();
int probe() { return SDL_INIT_VIDEO > 0; }
