#pragma once
#include <filesystem>
#include <string>
#include "support/TempFolder.h"

// A test's own temporary folder that also holds the launchers its game sessions start the
// game through. Each test holds its own on its stack.
class Scratch : public TempFolder {
public:
    // The folder's name begins with `prefix` ("battle-desktop"), made unique after it.
    explicit Scratch(const std::string &prefix) : TempFolder(prefix) {}

    std::filesystem::path folder() const { return path(); }
    // A launcher for GameSession::Host: bash runs these lines with the game binary as $1.
    // Its path.
    std::string launcher(const std::string &lines) const;
    // Launcher lines that wait (a bounded time) until go() is called.
    std::string waitForGo() const;
    void go() const;

    // A path as one word of a bash line, whatever its characters.
    static std::string quoted(const std::filesystem::path &path);
};
