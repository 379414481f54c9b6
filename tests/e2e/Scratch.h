#pragma once
#include <filesystem>
#include <string>

// A folder of a test's own in the temporary directory, removed with everything in it when
// the test ends: the launchers its game sessions start the game through, the copies of the
// shipped data it spoils. Each test holds its own on its stack.
class Scratch {
public:
    // The folder's name begins with `prefix` ("battle-desktop"), made unique after it.
    explicit Scratch(const std::string &prefix);
    ~Scratch();
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;

    std::filesystem::path folder() const { return root; }
    std::filesystem::path path(const std::string &relative) const;
    // A launcher for GameSession::Host: bash runs these lines with the game binary as $1.
    // Its path.
    std::string launcher(const std::string &lines) const;
    // Launcher lines that wait (a bounded time) until go() is called.
    std::string waitForGo() const;
    void go() const;

private:
    std::filesystem::path root;
};
