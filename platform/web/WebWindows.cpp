#include "platform/web/WebPlatform.h"

#include <emscripten/html5.h>
#include "platform/Win.h"

// The page's half of the backend (library_web.js).
extern "C" void battle_set_title(const char *title);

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

WindowProc WebPlatform::procOf(WindowHandle handle)
{
    WindowObject *object = windowOf(handle);
    return object ? object->proc : nullptr;
}

DeviceContext WebPlatform::dcOfWindow(WindowHandle handle)
{
    WindowObject *object = windowOf(handle);
    return object ? reinterpret_cast<DeviceContext>(&object->dc) : nullptr;
}

DeviceContextState *WebPlatform::stateOf(DeviceContext dc)
{
    DeviceContextObject *object = dcOf(dc);
    return object ? &object->state : nullptr;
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
    const WindowClass *windowClass = findClass(className);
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
    forget(handle);
    if (context && context->window == object)
        context->window = nullptr;
    delete object;
    window = nullptr;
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
        sendSize(handle, object->width, object->height);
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

void WebPlatform::closeRequest()
{
    if (window)
        post({reinterpret_cast<WindowHandle>(window), win::WM_SYSCOMMAND, win::SC_CLOSE, 0});
}
