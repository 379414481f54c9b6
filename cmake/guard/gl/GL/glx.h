// Stands first on the include path of the layers that must not reach this part of the
// system (see cmake/Layers.cmake).
#error "<GL/glx.h> is out of this layer's reach: only ui/, fx/, app/ and platform/ may include it"
