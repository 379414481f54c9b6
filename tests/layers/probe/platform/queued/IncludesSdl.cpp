// What the queued backends share is plain C++: SDL is the SDL backend's.
#include <SDL2/SDL.h>

int probe();
int probe() { return SDL_INIT_VIDEO > 0; }
