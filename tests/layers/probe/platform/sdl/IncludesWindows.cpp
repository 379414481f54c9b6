// The SDL backend is not the Win32 one.
#include <windows.h>

int probe();
int probe() { return 0; }
