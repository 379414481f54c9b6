// Message boxes: the system's own.
#include "platform/win32/Win32Platform.h"

#include <cstdio>
#include "platform/win32/Win32System.h"

int Win32Platform::messageBox(WindowHandle owner, const char *text, const char *caption, unsigned type)
{
    int answer = MessageBoxA(Win32System::hwnd(owner), text, caption, type);
    if (answer <= 0) {
        // No box could be shown (0 from the system; Wine answers -1): the message must not
        // be lost.
        std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
        std::fflush(stderr);
        return 0;
    }
    return answer;
}
