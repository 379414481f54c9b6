#pragma once
#include "platform/Platform.h"

// Makes Win32's key-down and key-up messages from the key events of a backend that reads
// its own (SDL, the web page): system keys with Alt held and for F10, the release of an Alt
// pressed alone, and lParam's bits; and the character messages translated key-downs make.
// Part of QueuedPlatform; it remembers the lone Alt.
class KeyMessages {
public:
    // A key event as the backend read it.
    struct Stroke {
        unsigned vk = 0; // the virtual key, 0 for a key the game has no code for
        bool down = false;
        bool repeat = false; // an auto-repeat of a key already down
        bool alt = false, ctrl = false;
        bool extended = false;
        unsigned scanCode = 0; // 0 where the backend knows none
    };

    // The message of a stroke on `window`; false, with no message, for a key with no code.
    bool make(WindowHandle window, const Stroke &stroke, Message &message);

    // The character message a key-down makes once translated (WM_CHAR, WM_SYSCHAR for a
    // system key, with the key-down's lParam); false for a message that makes none.
    static bool character(const Message &keyDown, bool shift, Message &made);
    // The character of virtual key `vk` as Win32's translation gives it for the keys the
    // game has codes for: letters (capital with Shift), digits, the keypad's digits and
    // operators, Space, Enter, Backspace, Tab and Escape; 0 for a key that makes none.
    static unsigned characterOf(unsigned vk, bool shift);

private:
    bool altAlone = false; // Alt is down and no other key was pressed since
};
