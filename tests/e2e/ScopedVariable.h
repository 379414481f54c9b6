#pragma once
#include <optional>
#include <string>

// An environment variable of this process set (or removed) for a scope: the display a
// game session looks at and the tools it runs (xdotool) talk to.
class ScopedVariable {
public:
    ScopedVariable(const char *name, const std::optional<std::string> &value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    const char *name;
    std::optional<std::string> previous;
};
