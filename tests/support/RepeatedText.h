#pragma once
#include <string>

// A text written count times over, as a run of escaped bytes reads in a message.
inline std::string repeated(const std::string &text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}
