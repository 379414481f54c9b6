#include "fx/Particle.h"

// Particle::advance is defined in the header: the emitter's update runs it for every
// living slot of its pool, and a call out of line per particle costs as much as its work.
