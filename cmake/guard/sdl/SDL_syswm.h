// Stands first on the include path of the layers that must not reach this part of the
// system (see cmake/Layers.cmake).
#error "<SDL_syswm.h> is out of this layer's reach: only the SDL backend (platform/sdl/) may include it"
