// Stands first on the include path of the layers that must not reach the system's
// drawing or windowing API (see cmake/Layers.cmake).
#error "<X11/Xlib.h> is out of this layer's reach: only platform/ may include it"
