#pragma once
#include <string>

// The first thing found wrong in the game's data files, as "<file>:<line>: <what>". Every
// loader reports here and carries on safely; start-up shows the text and stops. Later
// reports are dropped so the message names the first cause.
class DataProblem {
public:
    static void report(const std::string &text);
    static bool any();
    static const std::string &first();
    // Forgets the kept problem; for tests that load several broken inputs in one process.
    static void clear();
};
