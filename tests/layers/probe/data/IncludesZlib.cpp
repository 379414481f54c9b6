// A system header of a package the table does not know is allowed to no layer.
#include <zlib.h>

int probe();
int probe() { return Z_OK; }
