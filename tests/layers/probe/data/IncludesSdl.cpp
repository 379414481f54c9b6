// Only platform/sdl speaks SDL.
#include <SDL2/SDL_events.h>

int probe();
int probe() { return SDL_KEYDOWN; }
