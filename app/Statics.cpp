#include "app/Statics.h"

#include "app/StandardStreams.h"

// Before any of the objects below (the effects open flare.tga while they are built), and
// before every other static object of the program: closed standard descriptors are put
// back on the null device so that no file opened from now on can take their numbers.
__attribute__((constructor(101))) static void standardStreamsFirst()
{
    reopenClosedStandardStreams();
}

// Defined together so that their construction order is the order written here.
Camera camera;
PlumeEffect plumeEffect(3.0f, 0.0f, 0.0f, 300, 2.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.55f, 0.1f);
BurstEffect burstEffect(0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.55f, 0.1f);
