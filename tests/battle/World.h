#pragma once
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include "support/TempFolder.h"

// The battle reads its moves from the process-wide catalogues, which load from the
// working directory. These tests run in a scratch copy of the shipped data with a few
// moves of their own added at the end of the move files, so the shipped fights play as
// shipped and the test fighters get moves whose numbers the tests fix:
//   attacks TestJab, TestTwin (cost 1), TestWhiff (never hits), TestHeavy (cost 7);
//   spells TestTwin (cost 9: same name as the attack), TestBolt (cost 4).
inline void enterTestWorld()
{
    static const TempFolder world("battle-world");
    static const bool filled = [] {
        world.copyIn(BATTLE_ASSETS);
        std::ofstream(world.path("moves/attack.txt"), std::ios::app)
            << "\nTestJab 9 1 1\nTestTwin 9 1 1\nTestWhiff 0.5 1 2\nTestHeavy 9 1 7\n";
        std::ofstream(world.path("moves/spell.txt"), std::ios::app) << "\nTestTwin 9 1 9 0\nTestBolt 9 2 4 0\n";
        return true;
    }();
    if (!filled || chdir(world.path().c_str()) != 0)
        std::abort();
}
