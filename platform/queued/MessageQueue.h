#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include "platform/Platform.h"

// A window's messages kept as Win32 keeps them, for the backends that make their own (SDL,
// the web page): the queue their events fill, taken with the window filter and the quit
// rule, sent to the window's procedure, and what the default procedure does with it that
// a player sees (Alt+F4 closes). Part of QueuedPlatform.
class MessageQueue {
public:
    // The procedure of a window the backend knows, or null.
    using ProcOf = std::function<WindowProc(WindowHandle)>;

    explicit MessageQueue(ProcOf procOf);

    void post(const Message &message);
    void postQuit(int exitStatus);
    // The next message for `window` (any window when null); a quit request is always
    // delivered, whatever the filter.
    bool peek(Message &message, WindowHandle window, bool remove);
    // Goes first in the queue, so it is the next message: a translated key's character.
    void postFirst(const Message &message);
    intptr_t send(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam);
    intptr_t dispatch(const Message &message);
    intptr_t defWindowProc(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam);
    // A window being destroyed takes its waiting messages with it.
    void forget(WindowHandle window);

private:
    ProcOf procOf;
    std::deque<Message> messages;
};
