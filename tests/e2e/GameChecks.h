#pragma once
#include <X11/Xlib.h>
#include <string>
#include "support/x11/GameSession.h"

// The checks both end-to-end suites make, one function per test body: the Linux build and
// the Windows build under Wine are played with the same keys and must show and write the
// same. Each suite's test file calls them with its GameSuite and keeps the checks only
// its platform has.

// What differs between the suites' runs of the same check.
struct GameSuite {
    GameSession::Host host;
    std::string shotPrefix; // before every screenshot's name
};

// Waits until the game has drawn its first frames: the status panel is on the screen.
GameSession::Image waitForFirstFrames(GameSession &game, Window window);

// The frame's outer corner at the screen's corner (a frame drawn around the window, or the
// window itself on a bare server) and the client area exactly 800 x 600 inside it;
// `border`: the frame shows left of the client area; `titleBar`: a title bar above it.
void expectWindowAtTheCorner(GameSession &game, Window window, bool border, bool titleBar);

// The opening screen: the first command selected (red), the others white, the panel and
// the opening banner there, and nothing written yet.
void expectOpeningScreen(GameSession &game, Window window);

void closeRequestEndsItWithStatusZero(const GameSuite &suite);
void arrowKeysMoveTheRedSelectionAndEnterPlaysATurn(const GameSuite &suite);
void f1BurstsParticlesAroundTheMiddleOfTheScreen(const GameSuite &suite);
// Keypad keys with NumLock off are the arrows and Return, as on Win32: KP_Right moves the
// selection, KP_Enter plays a turn. The system keys (xdotool names) sent first, Alt
// combinations and the like, reach no game action: they play and move nothing.
void keypadKeysPlayAsArrowsAndReturnAndSystemKeysDoNothing(const GameSuite &suite, const std::string &systemKeys);
// Alt+F4 is no key of the game: the default window procedure turns it into the close
// request, as the close button of the title bar does.
void altF4ClosesItThroughTheDefaultProcedureWithStatusZero(const GameSuite &suite);
// variant is "A" or "B", the roster.
void fightIsPlayedToItsEndWithKeysAndShowsTheEndMessage(const GameSuite &suite, const std::string &variant);
void brokenDataFileIsReportedWithFileAndLineAndEndsWithStatusOne(const GameSuite &suite);
