/*
 * Creates the window in the order Win32 needs (class, window, device context, pixel format, GL
 * context), and kill releases it in reverse. create stores each handle in its member as soon as it
 * is made, so a later failure can go through fail, which calls kill; a null member marks what was
 * not made. The pixel format descriptor is shared by the whole process and filled once, so the
 * first create fixes its colour depth.
 */
#include "app/GlWindow.h"

#include "app/WindowProc.h"
#include "platform/Win.h"

namespace {

const char *const className = "OpenGL";

PixelFormatDescriptor descriptor;
bool descriptorFilled = false;

void fillDescriptor(int bits)
{
    descriptor = PixelFormatDescriptor{};
    descriptor.size = 40;
    descriptor.version = 1;
    descriptor.flags = win::PFD_DRAW_TO_WINDOW | win::PFD_SUPPORT_OPENGL | win::PFD_DOUBLEBUFFER;
    descriptor.pixelType = win::PFD_TYPE_RGBA;
    descriptor.colorBits = static_cast<uint8_t>(bits);
    descriptor.depthBits = 16;
    descriptor.layerType = win::PFD_MAIN_PLANE;
    descriptorFilled = true;
}

void shutdownError(const char *text)
{
    platform().messageBox(nullptr, text, "SHUTDOWN ERROR", win::MB_OK | win::MB_ICONINFORMATION);
}

} // namespace

GlWindow &GlWindow::instance()
{
    static GlWindow *window = new GlWindow;
    return *window;
}

const PixelFormatDescriptor &GlWindow::pixelFormat()
{
    return descriptor;
}

bool GlWindow::fail(const char *text)
{
    // Releasing first means that after a fullscreen failure the display mode and cursor are
    // restored before the box appears.
    kill();
    platform().messageBox(nullptr, text, "ERROR", win::MB_OK | win::MB_ICONEXCLAMATION);
    return false;
}

bool GlWindow::create(const char *newTitle, int newWidth, int newHeight, int newBits, bool newFullscreen)
{
    Platform &os = platform();
    width = newWidth;
    height = newHeight;
    bits = newBits;
    title = newTitle;
    fullscreen = newFullscreen;
    moduleInstance = os.getModuleHandle();

    WindowClass windowClass;
    // CS_OWNDC gives the window a private device context, so the one fetched below can be held
    // until kill.
    windowClass.style = win::CS_HREDRAW | win::CS_VREDRAW | win::CS_OWNDC;
    windowClass.proc = windowProc;
    windowClass.instance = moduleInstance;
    windowClass.icon = win::IDI_WINLOGO;
    windowClass.cursor = win::IDC_ARROW;
    windowClass.className = className;
    // This path reports the error itself instead of calling fail, because kill would try to
    // unregister a class that was not registered.
    if (!os.registerClass(windowClass)) {
        os.messageBox(nullptr, "Failed To Register The Window Class.", "ERROR", win::MB_OK | win::MB_ICONEXCLAMATION);
        return false;
    }

    if (fullscreen) {
        DisplayMode mode;
        mode.pelsWidth = static_cast<uint32_t>(width);
        mode.pelsHeight = static_cast<uint32_t>(height);
        mode.bitsPerPel = static_cast<uint32_t>(bits);
        mode.fields = win::DM_BITSPERPEL | win::DM_PELSWIDTH | win::DM_PELSHEIGHT;
        if (os.changeDisplaySettings(&mode, win::CDS_FULLSCREEN) != win::DISP_CHANGE_SUCCESSFUL) {
            int answer = os.messageBox(nullptr,
                                       "The Requested Fullscreen Mode Is Not Supported By\n"
                                       "Your Video Card. Use Windowed Mode Instead?",
                                       "Vek", win::MB_YESNO | win::MB_ICONEXCLAMATION);
            if (answer == win::IDYES) {
                // Clearing the flag selects the windowed styles below and keeps kill from
                // restoring a display mode that was not changed.
                fullscreen = false;
            } else {
                os.messageBox(nullptr, "Program Will Now Close.", "ERROR", win::MB_OK | win::MB_ICONSTOP);
                return false;
            }
        }
    }

    uint32_t exStyle, style;
    if (fullscreen) {
        exStyle = win::WS_EX_APPWINDOW;
        style = win::WS_POPUP;
        os.showCursor(false);
    } else {
        exStyle = win::WS_EX_APPWINDOW | win::WS_EX_WINDOWEDGE;
        style = win::WS_OVERLAPPEDWINDOW;
    }

    // width and height are the drawing area, which the call enlarges by the borders and title bar.
    // With side borders of 8 pixels, for example, 0 to 800 becomes -8 to 808, and right minus left
    // asks for a window 816 wide.
    Rect rect;
    rect.right = width;
    rect.bottom = height;
    os.adjustWindowRectEx(rect, style, false, exStyle);

    windowHandle = os.createWindowEx(exStyle, className, title, style | win::WS_CLIPSIBLINGS | win::WS_CLIPCHILDREN,
                                     0, 0, static_cast<int>(rect.right - rect.left),
                                     static_cast<int>(rect.bottom - rect.top), nullptr, nullptr, moduleInstance,
                                     nullptr);
    if (!windowHandle)
        return fail("Window Creation Error.");

    if (!descriptorFilled)
        fillDescriptor(bits);

    deviceContext = os.getDC(windowHandle);
    if (!deviceContext)
        return fail("Can't Create A GL Device Context.");

    // The pixel format must be set before the GL context is created, since the context takes its
    // format from the device context.
    int format = os.choosePixelFormat(deviceContext, descriptor);
    if (format == 0)
        return fail("Can't Find A Suitable PixelFormat.");
    if (!os.setPixelFormat(deviceContext, format, descriptor))
        return fail("Can't Set The PixelFormat.");

    glContext = os.createContext(deviceContext);
    if (!glContext)
        return fail("Can't Create A GL Rendering Context.");
    if (!os.makeCurrent(deviceContext, glContext))
        return fail("Can't Activate The GL Rendering Context.");

    // Shown only once the context is current, because windowProc answers a size message with GL
    // calls.
    os.showWindow(windowHandle, win::SW_SHOW);
    os.setForegroundWindow(windowHandle);
    os.setFocus(windowHandle);
    return true;
}

void GlWindow::kill()
{
    Platform &os = platform();
    if (fullscreen) {
        os.changeDisplaySettings(nullptr, 0);
        os.showCursor(true);
    }
    if (glContext) {
        // The context is detached before it is deleted. A failed step here and below is reported
        // but does not stop the remaining releases.
        if (!os.makeCurrent(nullptr, nullptr))
            shutdownError("Release Of DC And RC Failed.");
        if (!os.deleteContext(glContext))
            shutdownError("Release Rendering Context Failed.");
        glContext = nullptr;
    }
    // Comes before destroyWindow because the release needs a window handle that is still valid.
    if (deviceContext && !os.releaseDC(windowHandle, deviceContext))
        shutdownError("Release Device Context Failed.");
    deviceContext = nullptr;
    if (windowHandle && !os.destroyWindow(windowHandle))
        shutdownError("Could Not Release hWnd.");
    windowHandle = nullptr;
    // Win32 refuses to unregister a class while a window of it exists, so this comes last.
    if (!os.unregisterClass(className, moduleInstance))
        shutdownError("Could Not Unregister Class.");
    moduleInstance = nullptr;
}
