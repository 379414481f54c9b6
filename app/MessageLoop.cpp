/*
 * Polls the queue instead of waiting on it, so pending messages are drained before the next frame
 * and the quit message ends the loop undispatched.
 */
#include "app/MessageLoop.h"

#include "platform/Win.h"

int runMessageLoop(WindowHandle window, void (*frame)())
{
    Platform &os = platform();
    Message message;
    for (;;) {
        if (os.peekMessage(message, window, true)) {
            if (message.message == win::WM_QUIT)
                return static_cast<int>(message.wParam);
            os.translateMessage(message);
            os.dispatchMessage(message);
        } else {
            frame();
        }
    }
}
