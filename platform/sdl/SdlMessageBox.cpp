// Message boxes: on X the backend's own (X11MessageBox), which take the keyboard and
// answer keys as the system the game was made on does; where there is no X display
// (SDL on Wayland), SDL's; and where no box can be shown, the message on standard error.
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "common/ErrorLines.h"
#include "platform/Win.h"
#include "platform/sdl/x11/CaughtStandardError.h"
#include "platform/sdl/x11/X11MessageBox.h"
#include "platform/sdl/x11/XServerProbe.h"

namespace {

// Why SDL showed no box: on Wayland SDL runs zenity for it, which few machines without
// GNOME have; else SDL's own words.
std::string whyNoBox(const char *driver)
{
    std::string sdl = SDL_GetError();
    if (!driver || std::strcmp(driver, "wayland") != 0)
        return sdl;
    const char *path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        std::string program = folders.substr(start, end - start) + "/zenity";
        if (end > start && access(program.c_str(), X_OK) == 0)
            return sdl;
        start = end + 1;
    }
    return "SDL's message box on Wayland needs zenity, which is not installed";
}

} // namespace

int SdlPlatform::messageBox(WindowHandle owner, const char *text, const char *caption, unsigned type)
{
    SDL_Window *ownerWindow = owner ? windowOf(owner)->sdl : nullptr;
    const char *driver = videoStarted ? SDL_GetCurrentVideoDriver() : nullptr;
    // An X server that takes the connection and never answers (a stopped one) would hold
    // either box for ever: it is asked first, within a bound, and then the message goes
    // to standard error.
    const char *x = std::getenv("DISPLAY");
    bool onX = !driver || std::strcmp(driver, "x11") == 0;
    if (onX && x && *x &&
        (xSilent || XServerProbe::probe(x, xAnswerMs).outcome == XServerProbe::Outcome::silent)) {
        if (!xSilent)
            sayWhy("the X display \"" + std::string(x) + "\" does not answer: no reply to the connection in " +
                   std::to_string(xAnswerMs / 1000) + " seconds");
        xSilent = true;
        std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
        return 0;
    }
    if (!driver || std::strcmp(driver, "x11") == 0) {
        // Above the owner's X window (0 when it has none).
        int answer = X11MessageBox::show(text, caption, type, owner ? windowOf(owner)->xWindow : 0);
        if (answer != 0)
            return answer;
    }

    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    unsigned icon = type & 0xf0;
    if (icon == win::MB_ICONSTOP)
        flags = SDL_MESSAGEBOX_ERROR;
    else if (icon == win::MB_ICONEXCLAMATION)
        flags = SDL_MESSAGEBOX_WARNING;
    flags |= SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;

    // Return picks the default button (OK, or Yes on a question); Escape picks No, as near
    // as SDL's boxes come.
    const SDL_MessageBoxButtonData ok[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, win::IDOK, "OK"}};
    const SDL_MessageBoxButtonData yesNo[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, win::IDYES, "Yes"},
                                              {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, win::IDNO, "No"}};
    bool question = (type & 0x0f) == win::MB_YESNO;
    SDL_MessageBoxData box{};
    box.flags = flags;
    box.window = ownerWindow;
    box.title = caption ? caption : "";
    box.message = text ? text : "";
    box.numbuttons = question ? 2 : 1;
    box.buttons = question ? yesNo : ok;
    int answer = 0;
    // Xlib's own words when the server turns SDL's box away are no message of the game's.
    CaughtStandardError caught;
    int shown = SDL_ShowMessageBox(&box, &answer);
    caught.release();
    if (shown != 0) {
        // No display to show it on (or, on Wayland, no zenity to show SDL's box): the
        // message must not be lost, nor said twice where the game has said it already.
        if (ErrorLines::said(box.message))
            sayWhy("the message above could not be shown in a box: " + whyNoBox(driver));
        else
            std::fprintf(stderr, "%s: %s\n", box.title, box.message);
        return 0;
    }
    return answer;
}
