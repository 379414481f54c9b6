// Windows matches its own fonts: fontconfig is not the Win32 backend's.
#include <fontconfig/fontconfig.h>

int probe();
int probe() { return FC_MONO; }
