#pragma once

// The character a key-down makes once translated, as Win32's translation gives it for the
// keys the game has codes for: letters (capital with Shift), digits, the keypad's digits
// and operators, Space, Enter, Backspace, Tab and Escape. Used by MessageQueue::translate.
class KeyText {
public:
    // The character of virtual key `vk`, or 0 for a key that makes none.
    static unsigned characterOf(unsigned vk, bool shift);
};
