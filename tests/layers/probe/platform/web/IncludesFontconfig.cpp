// The page's glyphs are baked at build time: fontconfig is not the web backend's.
#include <fontconfig/fontconfig.h>

int probe();
int probe() { return FcTrue; }
