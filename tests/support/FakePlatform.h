#pragma once
#include <deque>
#include <set>
#include <string>
#include <vector>
#include "platform/Platform.h"
#include "support/ForwardingPlatform.h"

// A recording stand-in for the whole platform: every call is appended to `calls` by its
// operation name, handles are distinct fake pointers, and any operation named in
// `failing` fails. It answers every operation itself: a double that changes a few of its
// answers derives from it (FontPlatform), one that changes a few of the real backend's
// from ForwardingPlatform. Install it with FakePlatform::Installed.
class FakePlatform : public Platform {
public:
    struct Box {
        std::string text, caption;
        unsigned type;
    };

    std::vector<std::string> calls;
    std::set<std::string> failing;
    std::vector<Box> boxes;
    int boxAnswer = 0;         // what messageBox returns (0: no answer)
    std::deque<Message> queue; // what peekMessage hands out
    uint32_t clock = 1000;
    WindowClass registered{};
    DisplayMode lastMode{};
    bool modeChanged = false;
    uint32_t lastStyle = 0, lastExStyle = 0;
    int windowX = -1, windowY = -1, windowWidth = 0, windowHeight = 0;
    std::string windowTitle;
    PixelFormatDescriptor lastPfd{};
    FontRequest lastFont{};
    std::string lastFontFace;
    int cursorCount = 0;
    int quitStatus = -1;
    // Added on each side by adjustWindowRectEx for a windowed style, like a real frame.
    int frame = 4, caption = 20;

    ModuleHandle getModuleHandle() override;
    bool registerClass(const WindowClass &windowClass) override;
    bool unregisterClass(const char *className, ModuleHandle instance) override;
    long changeDisplaySettings(const DisplayMode *mode, uint32_t flags) override;
    int messageBox(WindowHandle owner, const char *text, const char *caption, unsigned type) override;
    int showCursor(bool show) override;
    bool adjustWindowRectEx(Rect &rect, uint32_t style, bool menu, uint32_t exStyle) override;
    WindowHandle createWindowEx(uint32_t exStyle, const char *className, const char *title, uint32_t style,
                                int x, int y, int width, int height, WindowHandle parent, void *menu,
                                ModuleHandle instance, void *param) override;
    bool destroyWindow(WindowHandle window) override;
    DeviceContext getDC(WindowHandle window) override;
    bool releaseDC(WindowHandle window, DeviceContext dc) override;
    int choosePixelFormat(DeviceContext dc, const PixelFormatDescriptor &pfd) override;
    bool setPixelFormat(DeviceContext dc, int format, const PixelFormatDescriptor &pfd) override;
    GlContext createContext(DeviceContext dc) override;
    bool makeCurrent(DeviceContext dc, GlContext context) override;
    bool deleteContext(GlContext context) override;
    DeviceContext getCurrentDC() override;
    bool showWindow(WindowHandle window, int command) override;
    bool setForegroundWindow(WindowHandle window) override;
    WindowHandle setFocus(WindowHandle window) override;
    bool peekMessage(Message &message, WindowHandle window, bool remove) override;
    bool translateMessage(const Message &message) override;
    intptr_t dispatchMessage(const Message &message) override;
    void postQuitMessage(int exitStatus) override;
    intptr_t defWindowProc(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam) override;
    bool swapBuffers(DeviceContext dc) override;
    bool setSwapInterval(int interval) override;
    uint32_t timeMs() override;
    FontHandle createFont(const FontRequest &request) override;
    FontHandle selectObject(DeviceContext dc, FontHandle font) override;
    bool useFontBitmaps(DeviceContext dc, unsigned first, unsigned count, unsigned listBase) override;

    // Live objects, so a test can see that nothing is left behind.
    bool classRegistered = false;
    int windows = 0, deviceContexts = 0, contexts = 0;
    bool contextCurrent = false;

    // The calls made so far, as one comma-separated line (handy in failure messages).
    std::string callLine() const;

    // Installs a fake as the process's platform for one scope, then puts the old one back.
    using Installed = ScopedPlatform;

private:
    bool record(const std::string &name);
};
