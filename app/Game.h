#pragma once
#include "app/Roster.h"

// The whole program: opens the window, builds the duel in its fixed order, runs the
// message loop and closes the window. Returns the exit status: 0 after a normal close,
// 1 when the window could not be made or a data file is unusable.
int runGame(RosterVariant variant);
