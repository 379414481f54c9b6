#pragma once
#include <string>

// What the process writes to standard error while one lives, kept from the terminal: Xlib
// writes a server's refusal there itself ("Maximum number of clients reached") when a
// connection is turned away, and the game says such a refusal in its own one line
// instead. Held on the stack around the calls that open a display; not for nesting.
class CaughtStandardError {
public:
    CaughtStandardError();
    ~CaughtStandardError();
    CaughtStandardError(const CaughtStandardError &) = delete;
    CaughtStandardError &operator=(const CaughtStandardError &) = delete;

    // What was written so far, without its line ends (lines joined by "; "); standard
    // error is itself again from here on.
    std::string release();

private:
    int saved = -1; // the process's standard error while it is caught
    int kept = -1;  // the file that takes its place
};
