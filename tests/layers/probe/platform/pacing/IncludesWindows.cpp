// The swap pacer is plain C++ for the SDL and Win32 backends alike.
#include <windows.h>

int probe();
int probe() { return 0; }
