#include "platform/queued/KeyMessages.h"

#include "platform/Win.h"

bool KeyMessages::make(WindowHandle window, const Stroke &stroke, Message &message)
{
    unsigned vk = stroke.vk;
    if (vk == win::VK_MENU && stroke.down && !stroke.repeat)
        altAlone = true;
    else if (vk != win::VK_MENU && stroke.down)
        altAlone = false;
    if (vk == 0)
        return false;
    // As on Win32: with Alt held (and Ctrl not, which makes AltGr), and for F10, the keys
    // are system keys; releasing Alt is one too when no other key came in between.
    bool system = (stroke.alt && !stroke.ctrl) || (vk == win::VK_F10 && !stroke.ctrl);
    if (vk == win::VK_MENU && !stroke.down) {
        system = altAlone;
        altAlone = false;
    }
    // lParam as Win32 lays it out: repeat count, scan code, the extended-key bit, Alt held,
    // the key already down (an auto-repeat), and the release bits.
    uint32_t bits = 1u | ((stroke.scanCode & 0xffu) << 16);
    if (stroke.extended)
        bits |= win::LPARAM_EXTENDED;
    if (stroke.alt)
        bits |= win::LPARAM_ALTDOWN;
    if (!stroke.down)
        bits |= win::LPARAM_REPEAT | win::LPARAM_UP;
    else if (stroke.repeat)
        bits |= win::LPARAM_REPEAT;
    message.window = window;
    message.message = stroke.down ? (system ? win::WM_SYSKEYDOWN : win::WM_KEYDOWN)
                                  : (system ? win::WM_SYSKEYUP : win::WM_KEYUP);
    message.wParam = vk;
    message.lParam = static_cast<intptr_t>(static_cast<int32_t>(bits));
    return true;
}

bool KeyMessages::character(const Message &keyDown, bool shift, Message &made)
{
    if (keyDown.message != win::WM_KEYDOWN && keyDown.message != win::WM_SYSKEYDOWN)
        return false;
    unsigned code = characterOf(static_cast<unsigned>(keyDown.wParam), shift);
    if (code == 0)
        return false;
    made = {keyDown.window, keyDown.message == win::WM_SYSKEYDOWN ? win::WM_SYSCHAR : win::WM_CHAR, code,
            keyDown.lParam};
    return true;
}

unsigned KeyMessages::characterOf(unsigned vk, bool shift)
{
    if (vk >= 'A' && vk <= 'Z')
        return shift ? vk : vk - 'A' + 'a';
    if (vk >= win::VK_NUMPAD0 && vk <= win::VK_NUMPAD0 + 9)
        return '0' + (vk - win::VK_NUMPAD0);
    switch (vk) {
    case win::VK_MULTIPLY: return '*';
    case win::VK_ADD: return '+';
    case win::VK_SUBTRACT: return '-';
    case win::VK_DECIMAL: return '.';
    case win::VK_DIVIDE: return '/';
    default: break;
    }
    if ((vk >= '0' && vk <= '9') || vk == win::VK_SPACE || vk == win::VK_RETURN || vk == win::VK_BACK ||
        vk == win::VK_TAB || vk == win::VK_ESCAPE)
        return vk;
    return 0;
}
