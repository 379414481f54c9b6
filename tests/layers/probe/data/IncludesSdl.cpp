// Only platform/sdl speaks SDL.
#include <SDL.h>

int probe();
int probe() { return SDL_INIT_VIDEO; }
