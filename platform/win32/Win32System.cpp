#include "platform/win32/Win32System.h"

#include <cstdio>
#include <string>

void Win32System::sayWhy(const char *failed)
{
    DWORD error = GetLastError();
    std::string reason = error == 0 ? "the system gave no reason" : "the system has no text for it";
    char *text = nullptr;
    if (error != 0 &&
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<char *>(&text), 0, nullptr) != 0 &&
        text) {
        reason = text;
        reason.erase(reason.find_last_not_of(" \r\n") + 1);
    }
    if (text)
        LocalFree(text);
    std::fprintf(stderr, "battle: %s: %s (error %lu)\n", failed, reason.c_str(), static_cast<unsigned long>(error));
    std::fflush(stderr);
}
