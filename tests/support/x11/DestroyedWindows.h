#pragma once
#include <string>
#include <vector>
#include "support/x11/GameSession.h"

// Another program destroying the game's window over and over, as a desktop's tools do
// (xdotool's windowclose is XDestroyWindow): each time the game is started, shown, then
// its window destroyed, and how it ended is tallied. The end-to-end suite and the
// installed game's driver run it on their own builds; the tally says every run apart.
namespace destroyedwindows {

// How the game holds the keyboard when its window is destroyed: focused, or with a window
// of the test's own holding the focus.
enum class Focus { game,
                   elsewhere };

// One run's end: the status (-1 when it did not end within its bound and was killed, -2
// when its window was never shown or destroyed), and its standard error.
struct Run {
    int status = -1;
    std::string errors;
};

struct Tally {
    std::vector<Run> runs;
    int clean = 0;            // status 0 with the one line and nothing else on standard error
    int crashed = 0;          // ended by a signal or with another status, or never came to the destruction
    int hung = 0;             // still running at the bound
    std::string firstFailure; // what the first run that was not clean said, for the report
};

// The line a destroyed window ends the game with.
std::string expectedLine();

// Runs the game `times` times, destroying its window each time once its first frames are
// on the screen; each run waits at most `exitBoundMs` for the game to end after the
// destruction. Stops early (the tally then holds fewer runs) once the whole loop has taken
// longer than `loopBoundMs`.
Tally destroyRepeatedly(const std::string &binary, const std::string &workingDirectory, Focus focus, int times,
                        int exitBoundMs, int loopBoundMs);

} // namespace destroyedwindows
