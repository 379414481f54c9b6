// The glyph source is built for the web build's glyph tool too: no SDL.
#include <SDL2/SDL.h>

int probe();
int probe() { return SDL_INIT_VIDEO > 0; }
