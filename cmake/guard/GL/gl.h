// Stands first on the include path of the layers that must not reach the system's
// drawing or windowing API (see cmake/Layers.cmake).
#error "<GL/gl.h> is out of this layer's reach: only ui/, fx/, app/ and platform/ may include it"
