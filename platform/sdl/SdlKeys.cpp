// Keys: SDL's key events become Win32's virtual keys and key-down and key-up messages
// (system keys with Alt, the keypad told by its keys' positions), and translating a
// key-down reads Shift for its character.
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include "platform/Win.h"

namespace {

// The virtual-key code of an SDL key as Win32 gives it, or 0 for a key the game has no
// code for. The keypad is told by its keys' positions: with NumLock off (or Shift held
// with it on) its keys are the navigation keys, with NumLock on its digits.
unsigned virtualKey(const SDL_Keysym &key)
{
    bool digits = (key.mod & KMOD_NUM) && !(key.mod & KMOD_SHIFT);
    switch (key.scancode) {
    case SDL_SCANCODE_KP_0: return digits ? win::VK_NUMPAD0 + 0 : win::VK_INSERT;
    case SDL_SCANCODE_KP_1: return digits ? win::VK_NUMPAD0 + 1 : win::VK_END;
    case SDL_SCANCODE_KP_2: return digits ? win::VK_NUMPAD0 + 2 : win::VK_DOWN;
    case SDL_SCANCODE_KP_3: return digits ? win::VK_NUMPAD0 + 3 : win::VK_NEXT;
    case SDL_SCANCODE_KP_4: return digits ? win::VK_NUMPAD0 + 4 : win::VK_LEFT;
    case SDL_SCANCODE_KP_5: return digits ? win::VK_NUMPAD0 + 5 : win::VK_CLEAR;
    case SDL_SCANCODE_KP_6: return digits ? win::VK_NUMPAD0 + 6 : win::VK_RIGHT;
    case SDL_SCANCODE_KP_7: return digits ? win::VK_NUMPAD0 + 7 : win::VK_HOME;
    case SDL_SCANCODE_KP_8: return digits ? win::VK_NUMPAD0 + 8 : win::VK_UP;
    case SDL_SCANCODE_KP_9: return digits ? win::VK_NUMPAD0 + 9 : win::VK_PRIOR;
    case SDL_SCANCODE_KP_PERIOD: return digits ? win::VK_DECIMAL : win::VK_DELETE;
    case SDL_SCANCODE_KP_ENTER: return win::VK_RETURN;
    case SDL_SCANCODE_KP_DIVIDE: return win::VK_DIVIDE;
    case SDL_SCANCODE_KP_MULTIPLY: return win::VK_MULTIPLY;
    case SDL_SCANCODE_KP_MINUS: return win::VK_SUBTRACT;
    case SDL_SCANCODE_KP_PLUS: return win::VK_ADD;
    case SDL_SCANCODE_NUMLOCKCLEAR: return win::VK_NUMLOCK;
    default: break;
    }
    switch (key.sym) {
    case SDLK_LEFT: return win::VK_LEFT;
    case SDLK_UP: return win::VK_UP;
    case SDLK_RIGHT: return win::VK_RIGHT;
    case SDLK_DOWN: return win::VK_DOWN;
    case SDLK_HOME: return win::VK_HOME;
    case SDLK_END: return win::VK_END;
    case SDLK_PAGEUP: return win::VK_PRIOR;
    case SDLK_PAGEDOWN: return win::VK_NEXT;
    case SDLK_INSERT: return win::VK_INSERT;
    case SDLK_DELETE: return win::VK_DELETE;
    case SDLK_RETURN: return win::VK_RETURN;
    case SDLK_SPACE: return win::VK_SPACE;
    case SDLK_ESCAPE: return win::VK_ESCAPE;
    case SDLK_BACKSPACE: return win::VK_BACK;
    case SDLK_TAB: return win::VK_TAB;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return win::VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return win::VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return win::VK_MENU;
    default: break;
    }
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12)
        return win::VK_F1 + static_cast<unsigned>(key.sym - SDLK_F1);
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return 'A' + static_cast<unsigned>(key.sym - SDLK_a);
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9)
        return '0' + static_cast<unsigned>(key.sym - SDLK_0);
    return 0;
}

// Win32's extended keys: the arrow and navigation block beside the keypad, keypad Enter
// and Divide, the right-hand Ctrl and Alt. Their lParam has bit 24 set.
bool isExtended(SDL_Scancode scancode)
{
    switch (scancode) {
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_END:
    case SDL_SCANCODE_PAGEUP:
    case SDL_SCANCODE_PAGEDOWN:
    case SDL_SCANCODE_INSERT:
    case SDL_SCANCODE_DELETE:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_KP_DIVIDE:
    case SDL_SCANCODE_RCTRL:
    case SDL_SCANCODE_RALT:
    case SDL_SCANCODE_NUMLOCKCLEAR:
        return true;
    default:
        return false;
    }
}

} // namespace

void SdlPlatform::keyMessage(WindowHandle window, const SDL_KeyboardEvent &key)
{
    KeyMessages::Stroke stroke;
    stroke.vk = virtualKey(key.keysym);
    stroke.down = key.type == SDL_KEYDOWN;
    stroke.repeat = key.repeat != 0;
    stroke.alt = (key.keysym.mod & KMOD_ALT) != 0;
    stroke.ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    stroke.extended = isExtended(key.keysym.scancode);
    stroke.scanCode = static_cast<unsigned>(key.keysym.scancode);
    postKey(window, stroke);
}

bool SdlPlatform::shiftHeld()
{
    return (SDL_GetModState() & KMOD_SHIFT) != 0;
}
