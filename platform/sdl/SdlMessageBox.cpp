// Message boxes: the game's OK and yes/no boxes, shown by SDL over their owner window.
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <cstdio>
#include "platform/Win.h"

int SdlPlatform::messageBox(WindowHandle owner, const char *text, const char *caption, unsigned type)
{
    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    unsigned icon = type & 0xf0;
    if (icon == win::MB_ICONSTOP)
        flags = SDL_MESSAGEBOX_ERROR;
    else if (icon == win::MB_ICONEXCLAMATION)
        flags = SDL_MESSAGEBOX_WARNING;
    flags |= SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;

    // Return picks the default button (OK, or Yes on a question); Escape picks No.
    const SDL_MessageBoxButtonData ok[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, win::IDOK, "OK"}};
    const SDL_MessageBoxButtonData yesNo[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, win::IDYES, "Yes"},
                                              {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, win::IDNO, "No"}};
    bool question = (type & 0x0f) == win::MB_YESNO;
    SDL_MessageBoxData box{};
    box.flags = flags;
    box.window = owner ? windowOf(owner)->sdl : nullptr;
    box.title = caption ? caption : "";
    box.message = text ? text : "";
    box.numbuttons = question ? 2 : 1;
    box.buttons = question ? yesNo : ok;
    int answer = 0;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        // No display to show it on: the message must not be lost.
        std::fprintf(stderr, "%s: %s\n", box.title, box.message);
        return 0;
    }
    return answer;
}
