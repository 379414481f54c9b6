// The page's glyphs are baked at build time: FreeType is not the web backend's.
#include <ft2build.h>

int probe();
int probe() { return 0; }
