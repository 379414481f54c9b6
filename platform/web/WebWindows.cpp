#include "platform/web/WebPlatform.h"

#include <emscripten/html5.h>
#include "platform/Win.h"

// The page's half of the backend (library_web.js).
extern "C" void battle_set_title(const char *title);

namespace {

const char *const canvas = "#canvas";

intptr_t sizeParam(int width, int height)
{
    return static_cast<intptr_t>((static_cast<uint32_t>(height & 0xffff) << 16) | static_cast<uint32_t>(width & 0xffff));
}

} // namespace

WebPlatform::WindowObject *WebPlatform::windowOf(WindowHandle handle) const
{
    auto *object = reinterpret_cast<WindowObject *>(handle);
    return object && object == window ? object : nullptr;
}

WebPlatform::DeviceContextObject *WebPlatform::dcOf(DeviceContext handle) const
{
    auto *object = reinterpret_cast<DeviceContextObject *>(handle);
    return object && window && object == &window->dc ? object : nullptr;
}

bool WebPlatform::registerClass(const WindowClass &windowClass)
{
    if (!windowClass.className || !windowClass.proc || classes.count(windowClass.className))
        return false;
    classes[windowClass.className] = windowClass;
    return true;
}

bool WebPlatform::unregisterClass(const char *className, ModuleHandle)
{
    return className && classes.erase(className) == 1;
}

long WebPlatform::changeDisplaySettings(const DisplayMode *mode, uint32_t)
{
    // A page cannot change the display's mode; the desktop's own stays, as after a restore.
    return mode ? win::DISP_CHANGE_FAILED : win::DISP_CHANGE_SUCCESSFUL;
}

int WebPlatform::showCursor(bool show)
{
    cursorCount += show ? 1 : -1;
    return cursorCount;
}

bool WebPlatform::adjustWindowRectEx(Rect &, uint32_t, bool, uint32_t)
{
    // The canvas has no frame: the rectangle is the client area as it is.
    return true;
}

WindowHandle WebPlatform::createWindowEx(uint32_t, const char *className, const char *title, uint32_t, int, int,
                                         int width, int height, WindowHandle, void *, ModuleHandle, void *)
{
    // The page has one canvas, so one window at a time.
    auto found = className ? classes.find(className) : classes.end();
    if (found == classes.end() || width <= 0 || height <= 0 || window)
        return nullptr;
    if (emscripten_set_canvas_element_size(canvas, width, height) != EMSCRIPTEN_RESULT_SUCCESS)
        return nullptr;
    window = new WindowObject;
    window->proc = found->second.proc;
    window->width = width;
    window->height = height;
    battle_set_title(title ? title : "");
    listen(true);
    return reinterpret_cast<WindowHandle>(window);
}

bool WebPlatform::destroyWindow(WindowHandle handle)
{
    WindowObject *object = windowOf(handle);
    if (!object)
        return false;
    listen(false);
    std::erase_if(queue, [handle](const Message &m) { return m.window == handle; });
    if (context && context->window == object)
        context->window = nullptr;
    delete object;
    window = nullptr;
    return true;
}

DeviceContext WebPlatform::getDC(WindowHandle handle)
{
    WindowObject *object = windowOf(handle);
    if (!object)
        return nullptr;
    object->dc.handedOut = true;
    return reinterpret_cast<DeviceContext>(&object->dc);
}

bool WebPlatform::releaseDC(WindowHandle handle, DeviceContext dc)
{
    WindowObject *object = windowOf(handle);
    if (!object || dcOf(dc) != &object->dc || !object->dc.handedOut)
        return false;
    object->dc.handedOut = false;
    return true;
}

int WebPlatform::choosePixelFormat(DeviceContext dc, const PixelFormatDescriptor &pfd)
{
    // One format: RGBA, 8 bits a channel, a depth buffer, double buffered as WebGL is.
    const uint32_t needed = win::PFD_DRAW_TO_WINDOW | win::PFD_SUPPORT_OPENGL;
    if (!dcOf(dc) || (pfd.flags & needed) != needed || pfd.pixelType != win::PFD_TYPE_RGBA || pfd.depthBits > 24)
        return 0;
    return 1;
}

bool WebPlatform::setPixelFormat(DeviceContext dc, int format, const PixelFormatDescriptor &)
{
    DeviceContextObject *object = dcOf(dc);
    if (!object || format != 1 || object->pixelFormat != 0)
        return false;
    object->pixelFormat = format;
    return true;
}

bool WebPlatform::showWindow(WindowHandle handle, int)
{
    WindowObject *object = windowOf(handle);
    if (!object)
        return false;
    bool wasVisible = object->shown;
    object->shown = true;
    // A window's first showing tells its procedure its size at once, before show returns.
    if (!wasVisible)
        send(handle, win::WM_SIZE, 0, sizeParam(object->width, object->height));
    return wasVisible;
}

bool WebPlatform::setForegroundWindow(WindowHandle handle)
{
    return windowOf(handle) != nullptr;
}

WindowHandle WebPlatform::setFocus(WindowHandle handle)
{
    if (!windowOf(handle))
        return nullptr;
    EM_ASM({
        var canvas = document.getElementById('canvas');
        if (canvas)
            canvas.focus();
    });
    return handle;
}

bool WebPlatform::peekMessage(Message &message, WindowHandle filter, bool remove)
{
    // The page's events were queued by their callbacks while the game waited for a frame.
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (it->message == win::WM_QUIT || !filter || it->window == filter) {
            message = *it;
            if (remove)
                queue.erase(it);
            return true;
        }
    }
    return false;
}

intptr_t WebPlatform::send(WindowHandle handle, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    WindowObject *object = windowOf(handle);
    if (!object || !object->proc)
        return 0;
    return object->proc(handle, message, wParam, lParam);
}

intptr_t WebPlatform::dispatchMessage(const Message &message)
{
    if (message.message == win::WM_QUIT)
        return 0;
    return send(message.window, message.message, message.wParam, message.lParam);
}

void WebPlatform::postQuitMessage(int exitStatus)
{
    queue.push_back({nullptr, win::WM_QUIT, static_cast<uintptr_t>(exitStatus), 0});
}

intptr_t WebPlatform::defWindowProc(WindowHandle handle, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    // As on the desktop: Alt+F4 asks the window to close, through the system command the
    // page's close control also stands for.
    if (message == win::WM_SYSKEYDOWN && wParam == win::VK_F4 && (static_cast<uint32_t>(lParam) & win::KF_ALTDOWN))
        queue.push_back({handle, win::WM_SYSCOMMAND, win::SC_CLOSE, 0});
    else if (message == win::WM_SYSCOMMAND && (wParam & 0xFFF0) == win::SC_CLOSE)
        return send(handle, win::WM_CLOSE, 0, 0);
    return 0;
}

void WebPlatform::closeRequest()
{
    if (window)
        queue.push_back({reinterpret_cast<WindowHandle>(window), win::WM_SYSCOMMAND, win::SC_CLOSE, 0});
}
