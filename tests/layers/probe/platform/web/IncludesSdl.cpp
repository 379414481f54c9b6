// The web backend is the page's own, not SDL's.
#include <SDL2/SDL.h>

int probe();
int probe() { return SDL_INIT_VIDEO > 0; }
