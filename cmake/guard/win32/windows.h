// Stands first on the include path of the layers that must not reach this part of the
// system (see cmake/Layers.cmake).
#error "<windows.h> is out of this layer's reach: only the Win32 backend (platform/win32/) may include it"
