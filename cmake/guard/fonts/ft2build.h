// Stands first on the include path of the layers that must not reach this part of the
// system (see cmake/Layers.cmake).
#error "<ft2build.h> is out of this layer's reach: only the glyph source (platform/fonts/) and the SDL backend (platform/sdl/) may include it"
