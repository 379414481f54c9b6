#pragma once
#include <string>

// The game's lines on standard error, "battle: <reason>", written in one place for the
// game's own problems and the platform's reasons alike. It remembers what it has said, so
// that a message box that cannot be shown does not say the same words a second time.
class ErrorLines {
public:
    static void say(const std::string &reason);
    // Whether this reason has been said already.
    static bool said(const std::string &reason);
};
