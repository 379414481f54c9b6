#include "platform/web/WebPlatform.h"

#include "platform/Win.h"

// The browser's own dialogs (library_web.js): `alert` for a box with OK, `confirm` for a
// question, OK standing for Yes. Both show the caption, a blank line, then the text.
extern "C" int battle_message_box(const char *text, const char *caption, int question);

int WebPlatform::messageBox(WindowHandle, const char *text, const char *caption, unsigned type)
{
    bool question = (type & 0x0f) == win::MB_YESNO;
    int answer = battle_message_box(text ? text : "", caption ? caption : "", question ? 1 : 0);
    if (!question)
        return win::IDOK;
    return answer ? win::IDYES : win::IDNO;
}
