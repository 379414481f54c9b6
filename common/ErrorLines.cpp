#include "common/ErrorLines.h"

#include <cstdio>
#include <set>

namespace {

std::set<std::string> &saidSoFar()
{
    static auto *said = new std::set<std::string>;
    return *said;
}

} // namespace

void ErrorLines::say(const std::string &reason)
{
    std::fprintf(stderr, "battle: %s\n", reason.c_str());
    // A reason is said once or twice a run; a flood of them is no reason to keep them all.
    if (saidSoFar().size() < 64)
        saidSoFar().insert(reason);
}

bool ErrorLines::said(const std::string &reason)
{
    return saidSoFar().count(reason) != 0;
}
