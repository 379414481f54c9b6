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
