#include "e2e/ScopedVariable.h"

#include <cstdlib>

ScopedVariable::ScopedVariable(const char *name_, const std::optional<std::string> &value) : name(name_)
{
    if (const char *old = std::getenv(name))
        previous = old;
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

ScopedVariable::~ScopedVariable()
{
    if (previous)
        setenv(name, previous->c_str(), 1);
    else
        unsetenv(name);
}
