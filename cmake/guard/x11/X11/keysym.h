// Stands first on the include path of the layers that must not reach this part of the
// system (see cmake/Layers.cmake).
#error "<X11/keysym.h> is out of this layer's reach: only platform/sdl/ and its x11/ may include it"
