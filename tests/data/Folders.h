#pragma once
#include <unistd.h>
#include <cstdlib>
#include "support/TempFolder.h"

// The game reads its data relative to the working directory: tests that use the
// process-wide catalogues run from the shipped assets folder.
inline void enterGameFolder()
{
    if (chdir(BATTLE_ASSETS) != 0)
        std::abort();
}
