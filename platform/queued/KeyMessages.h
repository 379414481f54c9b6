#pragma once
#include "platform/Platform.h"

// Makes Win32's key-down and key-up messages from the key events of a backend that reads
// its own (SDL, the web page): system keys with Alt held and for F10, the release of an Alt
// pressed alone, and lParam's bits. Each such backend owns one; it remembers the lone Alt.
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

private:
    bool altAlone = false; // Alt is down and no other key was pressed since
};
