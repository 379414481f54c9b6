/*
 * Turns window messages into calls on the game's global objects. Keys act on the menu, the battle
 * or the burst effect, and a size message resets the projection through resizeGl, which needs a
 * current GL context. A close request only posts the quit message: the window stays until
 * runMessageLoop returns and runGame calls kill.
 */
#include "app/WindowProc.h"

#include "app/Frame.h"
#include "app/Statics.h"
#include "battle/Battle.h"
#include "battle/Confirm.h"
#include "platform/Win.h"
#include "ui/CommandMenu.h"

namespace {

void keyDown(uintptr_t key)
{
    switch (key) {
    case win::VK_UP:
        if (theCommandMenu)
            theCommandMenu->moveUp();
        break;
    case win::VK_DOWN:
        if (theCommandMenu)
            theCommandMenu->moveDown();
        break;
    case win::VK_LEFT:
        if (theCommandMenu)
            theCommandMenu->moveLeft();
        break;
    case win::VK_RIGHT:
        if (theCommandMenu)
            theCommandMenu->moveRight();
        break;
    case win::VK_RETURN:
    case win::VK_SPACE:
        if (theBattle && theCommandMenu)
            onConfirm();
        break;
    case win::VK_F1:
        burstEffect.burst(1000);
        break;
    default:
        break;
    }
}

} // namespace

intptr_t windowProc(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
    case win::WM_SIZE: {
        // The low 16 bits hold the width and the next 16 the height: 0x02580320 gives 800 by 600.
        auto bits = static_cast<uint32_t>(lParam);
        resizeGl(static_cast<int>(bits & 0xffff), static_cast<int>((bits >> 16) & 0xffff));
        return 0;
    }
    case win::WM_CLOSE:
        platform().postQuitMessage(0);
        return 0;
    case win::WM_KEYDOWN:
        keyDown(wParam);
        return 0;
    default:
        return platform().defWindowProc(window, message, wParam, lParam);
    }
}
