#include "platform/web/WebPlatform.h"

#include <EGL/egl.h>
#include "platform/web/gl/WebBitmapLists.h"
#include "platform/web/gl/WebFrameCalls.h"
#include "platform/web/gl/WebGlState.h"
#include "platform/web/gl/WebImmediate.h"
#include "platform/web/gl/WebTextLayer.h"

// The page's half (library_web.js): wait for the browser's next animation frame, or only
// for its next turn of events; and the page's clock.
extern "C" void battle_wait_for_frame(int animationFrame);
extern "C" double battle_now_ms();
// The page's word on the frames (library_web.js): whether the next one must be drawn
// whatever it holds, and what the last one came to.
extern "C" int battle_frame_must_draw();
extern "C" void battle_frame_done(int drawn, double framesDrawn, double framesKept);

namespace {

EGLDisplay display = EGL_NO_DISPLAY;
EGLConfig config = nullptr;
EGLSurface surface = EGL_NO_SURFACE;
EGLContext eglContext = EGL_NO_CONTEXT;

// The canvas's WebGL context through emscripten's EGL, which also starts the legacy GL
// emulation: RGB without alpha (the page shows the canvas opaque, as a window is), a
// depth buffer, no multisampling.
bool startEgl()
{
    if (display != EGL_NO_DISPLAY)
        return true;
    EGLDisplay made = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (made == EGL_NO_DISPLAY || !eglInitialize(made, nullptr, nullptr))
        return false;
    const EGLint attributes[] = {EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 0,
                                 EGL_DEPTH_SIZE, 16, EGL_STENCIL_SIZE, 0, EGL_SAMPLES, 0, EGL_NONE};
    EGLint found = 0;
    if (!eglChooseConfig(made, attributes, &config, 1, &found) || found < 1)
        return false;
    surface = eglCreateWindowSurface(made, config, 0, nullptr);
    if (surface == EGL_NO_SURFACE)
        return false;
    display = made;
    return true;
}

} // namespace

GlContext WebPlatform::createContext(DeviceContext dc)
{
    DeviceContextObject *object = dcOf(dc);
    if (!object || !object->state.hasPixelFormat() || context || !startEgl())
        return nullptr;
    if (eglContext == EGL_NO_CONTEXT) {
        const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        eglContext = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
        if (eglContext == EGL_NO_CONTEXT)
            return nullptr;
    }
    context = new ContextObject;
    context->window = window;
    return reinterpret_cast<GlContext>(context);
}

bool WebPlatform::makeCurrent(DeviceContext dc, GlContext handle)
{
    if (!handle) {
        contextCurrent = false;
        return true;
    }
    auto *object = reinterpret_cast<ContextObject *>(handle);
    if (object != context || !dcOf(dc) || !object->window)
        return false;
    if (!eglMakeCurrent(display, surface, surface, eglContext))
        return false;
    contextCurrent = true;
    if (!object->made) {
        // The state a new context starts with; the canvas is the window's size.
        object->made = true;
        WebGlState::instance().reset(window->width, window->height);
    }
    return true;
}

bool WebPlatform::deleteContext(GlContext handle)
{
    auto *object = reinterpret_cast<ContextObject *>(handle);
    if (!object || object != context)
        return false;
    // The canvas keeps its WebGL context for as long as the page lives; only ours ends.
    contextCurrent = false;
    delete context;
    context = nullptr;
    return true;
}

DeviceContext WebPlatform::getCurrentDC()
{
    return contextCurrent && window ? reinterpret_cast<DeviceContext>(&window->dc) : nullptr;
}

bool WebPlatform::swapBuffers(DeviceContext dc)
{
    if (!dcOf(dc) || !contextCurrent)
        return false;
    // The frame's calls are drawn now, unless they are the last drawn frame's own: then the
    // canvas keeps its picture (and its text), and the browser has nothing to composite.
    WebFrameCalls &calls = WebFrameCalls::instance();
    bool drawn = calls.endFrame(battle_frame_must_draw() != 0);
    if (drawn) {
        WebBitmapLists::instance().flush();
        WebImmediate::instance().flush();
        eglSwapBuffers(display, surface);
        WebTextLayer::instance().frameShown(window ? window->height : 0);
    }
    battle_frame_done(drawn ? 1 : 0, static_cast<double>(calls.framesDrawn()), static_cast<double>(calls.framesKept()));
    // The browser shows the frame once the page's script has given control back: the game
    // sleeps here until the next animation frame (interval 1, the display's refresh, as
    // vsync holds a desktop swap) or the next turn of the page's events (interval 0).
    battle_wait_for_frame(swapInterval > 0 ? 1 : 0);
    return true;
}

bool WebPlatform::setSwapInterval(int interval)
{
    if (!contextCurrent || interval < 0)
        return false;
    swapInterval = interval;
    return true;
}

uint32_t WebPlatform::timeMs()
{
    // The page's calendar clock, Date.now(), counted from the first reading plus one, so it
    // never reads 0. Date.now() is the clock a test driver fixes (Playwright's
    // clock.setFixedTime), so the effects stand still with the calendar seed; the page's
    // performance.now() keeps running there. A clock set back reads as no time passing.
    static const double origin = battle_now_ms();
    double elapsed = battle_now_ms() - origin;
    if (!(elapsed > 0.0))
        elapsed = 0.0;
    return static_cast<uint32_t>(static_cast<uint64_t>(elapsed) & 0xffffffffu) + 1u;
}
