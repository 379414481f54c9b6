#pragma once
#include "platform/Platform.h"
#include "platform/queued/DeviceContextState.h"
#include "platform/queued/KeyMessages.h"
#include "platform/queued/MessageQueue.h"
#include "platform/queued/WindowClasses.h"

// What the backends that run their own message queue (SDL, the web page) do alike, done
// once: the window classes, the queue with its default procedure, key messages and their
// characters, and each window's one device context with its pixel format. A backend
// derives from it and fills in only what is its own (events, windows, GL contexts, fonts,
// message boxes) and the few facts below; it is part of that backend's one instance.
class QueuedPlatform : public Platform {
public:
    ModuleHandle getModuleHandle() override;
    bool registerClass(const WindowClass &windowClass) override;
    bool unregisterClass(const char *className, ModuleHandle instance) override;
    DeviceContext getDC(WindowHandle window) override;
    bool releaseDC(WindowHandle window, DeviceContext dc) override;
    int choosePixelFormat(DeviceContext dc, const PixelFormatDescriptor &pfd) override;
    bool setPixelFormat(DeviceContext dc, int format, const PixelFormatDescriptor &pfd) override;
    bool peekMessage(Message &message, WindowHandle window, bool remove) override;
    bool translateMessage(const Message &message) override;
    intptr_t dispatchMessage(const Message &message) override;
    void postQuitMessage(int exitStatus) override;
    intptr_t defWindowProc(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam) override;

protected:
    QueuedPlatform();
    ~QueuedPlatform() = default;

    // What the backend knows of its handles: the procedure of one of its windows, a
    // window's one device context, and the state of a device context it made (each null
    // for a handle that is not the backend's).
    virtual WindowProc procOf(WindowHandle window) = 0;
    virtual DeviceContext dcOfWindow(WindowHandle window) = 0;
    virtual DeviceContextState *stateOf(DeviceContext dc) = 0;
    // Whether Shift is held now, for the characters translated key-downs make.
    virtual bool shiftHeld() = 0;
    // Reads the system's waiting events into the queue; called before every peek. Nothing
    // for a backend whose events are queued as they come.
    virtual void pumpEvents() {}

    // The registered class of that name, or null.
    const WindowClass *findClass(const char *className) const;
    void post(const Message &message);
    // The key message of a stroke posted for `window`; false for a key with no code.
    bool postKey(WindowHandle window, const KeyMessages::Stroke &stroke);
    // Tells a window's procedure its client area's size (WM_SIZE) at once, as a window's
    // first showing does before the show returns.
    void sendSize(WindowHandle window, int width, int height);
    // WM_SIZE's lParam: the width in the low word, the height in the high one.
    static intptr_t sizeParam(int width, int height);
    // A window being destroyed takes its waiting messages with it.
    void forget(WindowHandle window);

private:
    WindowClasses classes;
    MessageQueue queue;
    KeyMessages keyMessages;
};
