#pragma once
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The battle reads its moves from the process-wide catalogues, which load from the
// working directory. These tests run in a scratch copy of the shipped data with a few
// moves of their own added at the end of the move files, so the shipped fights play as
// shipped and the test fighters get moves whose numbers the tests fix:
//   attacks TestJab, TestTwin (cost 1), TestWhiff (never hits), TestHeavy (cost 7);
//   spells TestTwin (cost 9: same name as the attack), TestBolt (cost 4).
inline void enterTestWorld()
{
    static const std::filesystem::path root = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "battle-world-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        std::filesystem::path dir = pattern;
        std::filesystem::copy(BATTLE_ASSETS, dir, std::filesystem::copy_options::recursive);
        std::ofstream(dir / "moves" / "attack.txt", std::ios::app)
            << "\nTestJab 9 1 1\nTestTwin 9 1 1\nTestWhiff 0.5 1 2\nTestHeavy 9 1 7\n";
        std::ofstream(dir / "moves" / "spell.txt", std::ios::app) << "\nTestTwin 9 1 9 0\nTestBolt 9 2 4 0\n";
        static const std::string removeAtExit = dir.string();
        std::atexit([] { std::filesystem::remove_all(removeAtExit); });
        return dir;
    }();
    if (chdir(root.c_str()) != 0)
        std::abort();
}
