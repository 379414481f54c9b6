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
    return classes.add(windowClass);
}

bool WebPlatform::unregisterClass(const char *className, ModuleHandle)
{
    return classes.remove(className);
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
    const WindowClass *windowClass = classes.find(className);
    if (!windowClass || width <= 0 || height <= 0 || window)
        return nullptr;
    if (emscripten_set_canvas_element_size(canvas, width, height) != EMSCRIPTEN_RESULT_SUCCESS)
        return nullptr;
    window = new WindowObject;
    window->proc = windowClass->proc;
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
    queue.forget(handle);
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
    object->dc.state.handOut();
    return reinterpret_cast<DeviceContext>(&object->dc);
}

bool WebPlatform::releaseDC(WindowHandle handle, DeviceContext dc)
{
    WindowObject *object = windowOf(handle);
    return object && dcOf(dc) == &object->dc && object->dc.state.release();
}

int WebPlatform::choosePixelFormat(DeviceContext dc, const PixelFormatDescriptor &pfd)
{
    // One format: RGBA, 8 bits a channel, a depth buffer, double buffered as WebGL is.
    return dcOf(dc) ? DeviceContextState::choosePixelFormat(pfd) : 0;
}

bool WebPlatform::setPixelFormat(DeviceContext dc, int format, const PixelFormatDescriptor &)
{
    DeviceContextObject *object = dcOf(dc);
    return object && object->state.setPixelFormat(format);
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
        queue.send(handle, win::WM_SIZE, 0, sizeParam(object->width, object->height));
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
    return queue.peek(message, filter, remove);
}

intptr_t WebPlatform::dispatchMessage(const Message &message)
{
    return queue.dispatch(message);
}

void WebPlatform::postQuitMessage(int exitStatus)
{
    queue.postQuit(exitStatus);
}

intptr_t WebPlatform::defWindowProc(WindowHandle handle, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    // As on the desktop: Alt+F4 asks the window to close, through the system command the
    // page's close control also stands for.
    return queue.defWindowProc(handle, message, wParam, lParam);
}

void WebPlatform::closeRequest()
{
    if (window)
        queue.post({reinterpret_cast<WindowHandle>(window), win::WM_SYSCOMMAND, win::SC_CLOSE, 0});
}
