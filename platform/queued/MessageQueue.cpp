#include "platform/queued/MessageQueue.h"

#include <utility>
#include "platform/Win.h"

MessageQueue::MessageQueue(ProcOf procOfWindow) : procOf(std::move(procOfWindow))
{
}

void MessageQueue::post(const Message &message)
{
    messages.push_back(message);
}

void MessageQueue::postQuit(int exitStatus)
{
    messages.push_back({nullptr, win::WM_QUIT, static_cast<uintptr_t>(exitStatus), 0});
}

bool MessageQueue::peek(Message &message, WindowHandle window, bool remove)
{
    for (auto it = messages.begin(); it != messages.end(); ++it) {
        if (it->message == win::WM_QUIT || !window || it->window == window) {
            message = *it;
            if (remove)
                messages.erase(it);
            return true;
        }
    }
    return false;
}

void MessageQueue::postFirst(const Message &message)
{
    messages.push_front(message);
}

intptr_t MessageQueue::send(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    WindowProc proc = procOf(window);
    if (!proc)
        return 0;
    return proc(window, message, wParam, lParam);
}

intptr_t MessageQueue::dispatch(const Message &message)
{
    if (message.message == win::WM_QUIT)
        return 0;
    return send(message.window, message.message, message.wParam, message.lParam);
}

intptr_t MessageQueue::defWindowProc(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    // What Win32's default procedure does that a player can see here: Alt+F4 asks the
    // window to close, through the system command the window's close button also gives.
    // Nothing else has a system menu to open or a menu bar to enter.
    if (message == win::WM_SYSKEYDOWN && wParam == win::VK_F4 && (static_cast<uint32_t>(lParam) & win::LPARAM_ALTDOWN))
        messages.push_back({window, win::WM_SYSCOMMAND, win::SC_CLOSE, 0});
    else if (message == win::WM_SYSCOMMAND && (wParam & 0xFFF0) == win::SC_CLOSE)
        return send(window, win::WM_CLOSE, 0, 0);
    return 0;
}

void MessageQueue::forget(WindowHandle window)
{
    std::erase_if(messages, [window](const Message &m) { return m.window == window; });
}
