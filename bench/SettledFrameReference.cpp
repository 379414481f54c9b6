// The yardstick for what the settled game's drawing must cost: the game's own GL calls
// and nothing else. It opens the window as the game's SDL backend does (same hints, pixel
// format, flags and title), paces its swaps with the platform's SwapPacer as the game
// does, makes every GL call the game made before its first swap (the fonts' display lists
// with the same glyph bitmaps, the texture and matrix state, the first frame), then draws
// the game's settled frame (the menu and the panel, the banner empty, the two effects'
// texture uploads) with the same calls in the same order, about sixty times a second,
// until it is closed. No data file, rule or widget is involved: the calls are a table
// (bench/SettledFrame.inc) that tools/make_settled_frame wrote from a log of the game.
#include <SDL.h>
#include <GL/gl.h>
#include <GL/glu.h>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <thread>
#include "platform/pacing/SwapPacer.h"

namespace {

enum class GlOp {
    glBegin,
    glBitmap,
    glBlendFunc,
    glCallLists,
    glClear,
    glClearColor,
    glColor3f,
    glColor4f,
    glDisable,
    glEnable,
    glEnd,
    glEndList,
    glGenLists,
    glGetString,
    glListBase,
    glLoadIdentity,
    glMatrixMode,
    glNewList,
    glOrtho,
    glPixelStorei,
    glPopAttrib,
    glPopClientAttrib,
    glPopMatrix,
    glPushAttrib,
    glPushClientAttrib,
    glPushMatrix,
    glRasterPos3f,
    glTexCoord2f,
    glTexImage2D,
    glTexParameteri,
    glTranslatef,
    glVertex3f,
    glViewport,
    gluLookAt,
    gluPerspective,
};

// One call: its numbers in the order of its parameters (glGenLists also the first list
// the game was given), and what its pointer argument pointed at.
struct GlCall {
    GlOp op;
    double a[9];
    const unsigned char *data;
    size_t size;
};

#include "SettledFrame.inc"

GLenum e(double v)
{
    return static_cast<GLenum>(v);
}
GLint i(double v) { return static_cast<GLint>(v); }
GLfloat f(double v) { return static_cast<GLfloat>(v); }

// Makes the calls; false when GL hands out other list names than the game got.
template <size_t count> bool replay(const GlCall (&calls)[count])
{
    for (const GlCall &c : calls) {
        const double *a = c.a;
        switch (c.op) {
        case GlOp::glBegin: glBegin(e(a[0])); break;
        case GlOp::glBitmap: glBitmap(i(a[0]), i(a[1]), f(a[2]), f(a[3]), f(a[4]), f(a[5]), c.data); break;
        case GlOp::glBlendFunc: glBlendFunc(e(a[0]), e(a[1])); break;
        case GlOp::glCallLists: glCallLists(i(a[0]), e(a[1]), c.data); break;
        case GlOp::glClear: glClear(e(a[0])); break;
        case GlOp::glClearColor: glClearColor(f(a[0]), f(a[1]), f(a[2]), f(a[3])); break;
        case GlOp::glColor3f: glColor3f(f(a[0]), f(a[1]), f(a[2])); break;
        case GlOp::glColor4f: glColor4f(f(a[0]), f(a[1]), f(a[2]), f(a[3])); break;
        case GlOp::glDisable: glDisable(e(a[0])); break;
        case GlOp::glEnable: glEnable(e(a[0])); break;
        case GlOp::glEnd: glEnd(); break;
        case GlOp::glEndList: glEndList(); break;
        case GlOp::glGenLists:
            if (glGenLists(i(a[0])) != e(a[1]))
                return false;
            break;
        case GlOp::glGetString: glGetString(e(a[0])); break;
        case GlOp::glListBase: glListBase(e(a[0])); break;
        case GlOp::glLoadIdentity: glLoadIdentity(); break;
        case GlOp::glMatrixMode: glMatrixMode(e(a[0])); break;
        case GlOp::glNewList: glNewList(e(a[0]), e(a[1])); break;
        case GlOp::glOrtho: glOrtho(a[0], a[1], a[2], a[3], a[4], a[5]); break;
        case GlOp::glPixelStorei: glPixelStorei(e(a[0]), i(a[1])); break;
        case GlOp::glPopAttrib: glPopAttrib(); break;
        case GlOp::glPopClientAttrib: glPopClientAttrib(); break;
        case GlOp::glPopMatrix: glPopMatrix(); break;
        case GlOp::glPushAttrib: glPushAttrib(e(a[0])); break;
        case GlOp::glPushClientAttrib: glPushClientAttrib(e(a[0])); break;
        case GlOp::glPushMatrix: glPushMatrix(); break;
        case GlOp::glRasterPos3f: glRasterPos3f(f(a[0]), f(a[1]), f(a[2])); break;
        case GlOp::glTexCoord2f: glTexCoord2f(f(a[0]), f(a[1])); break;
        case GlOp::glTexImage2D:
            glTexImage2D(e(a[0]), i(a[1]), i(a[2]), i(a[3]), i(a[4]), i(a[5]), e(a[6]), e(a[7]), c.data);
            break;
        case GlOp::glTexParameteri: glTexParameteri(e(a[0]), e(a[1]), i(a[2])); break;
        case GlOp::glTranslatef: glTranslatef(f(a[0]), f(a[1]), f(a[2])); break;
        case GlOp::glVertex3f: glVertex3f(f(a[0]), f(a[1]), f(a[2])); break;
        case GlOp::glViewport: glViewport(i(a[0]), i(a[1]), i(a[2]), i(a[3])); break;
        case GlOp::gluLookAt: gluLookAt(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]); break;
        case GlOp::gluPerspective: gluPerspective(a[0], a[1], a[2], a[3]); break;
        }
    }
    return true;
}

} // namespace

int main(int, char **)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "settled_frame_reference: %s\n", SDL_GetError());
        return 1;
    }
    SDL_StopTextInput();
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window *window =
        SDL_CreateWindow("Skarnfold", 0, 0, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context || SDL_GL_MakeCurrent(window, context) != 0) {
        std::fprintf(stderr, "settled_frame_reference: %s\n", SDL_GetError());
        return 1;
    }
    // The swaps paced as the game's backend paces them.
    SwapPacer pacer(
        [] {
            using namespace std::chrono;
            return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
        },
        [](int64_t us) { std::this_thread::sleep_for(std::chrono::microseconds(us)); });
    bool granted = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window);
    pacer.setRefreshRate(display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0);
    pacer.setEnabled(true);
    pacer.setVsyncGranted(granted);
    SDL_ShowWindow(window);
    SDL_SetWindowInputFocus(window);

    if (!replay(startUpCalls)) {
        std::fprintf(stderr, "settled_frame_reference: GL gave other display lists than the game got\n");
        return 1;
    }
    for (bool running = true; running;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
                running = false;
        replay(settledFrameCalls);
        SDL_GL_SwapWindow(window);
        pacer.afterSwap();
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
