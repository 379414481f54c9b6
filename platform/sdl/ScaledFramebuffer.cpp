/*
 * Gives the game an offscreen picture of its own size to draw into and copies it, enlarged by a
 * whole factor, to the window. bind makes or resizes the storage and directs drawing there;
 * present copies the picture out and directs drawing back to it, so frames can follow one another
 * without a new bind. unbind returns drawing to the window but keeps the storage, while release
 * deletes it. A framebuffer name of 0 means that no objects exist, and bound decides whether
 * present does anything. The context that owns the objects has to be current for these calls.
 */
#include "platform/sdl/ScaledFramebuffer.h"

#include <SDL.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <cstdlib>

namespace {

// The framebuffer-object entry points (GL 3.0, or ARB_framebuffer_object before it), looked
// up once: under GLX they are the same for every context.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    bool complete = false;
};

template <typename Call>
void lookUp(Call &call, const char *name)
{
    call = reinterpret_cast<Call>(SDL_GL_GetProcAddress(name));
}

// The calls, or null when the current context offers no framebuffer objects.
const FramebufferCalls *framebufferCalls()
{
    static FramebufferCalls calls;
    static bool looked = false;
    if (looked)
        return calls.complete ? &calls : nullptr;
    const auto *version = reinterpret_cast<const char *>(glGetString(GL_VERSION));
    if (!version)
        return nullptr; // no context yet: ask again with one
    // From here the answer is final, a refusal included: later calls return it without asking GL
    // again.
    looked = true;
    // atoi stops at the dot, so "2.1" gives 2 and needs the extension, while "3.0" passes by
    // itself.
    if (std::atoi(version) < 3 && !SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object"))
        return nullptr;
    lookUp(calls.genFramebuffers, "glGenFramebuffers");
    lookUp(calls.deleteFramebuffers, "glDeleteFramebuffers");
    lookUp(calls.bindFramebuffer, "glBindFramebuffer");
    lookUp(calls.framebufferRenderbuffer, "glFramebufferRenderbuffer");
    lookUp(calls.checkFramebufferStatus, "glCheckFramebufferStatus");
    lookUp(calls.blitFramebuffer, "glBlitFramebuffer");
    lookUp(calls.genRenderbuffers, "glGenRenderbuffers");
    lookUp(calls.deleteRenderbuffers, "glDeleteRenderbuffers");
    lookUp(calls.bindRenderbuffer, "glBindRenderbuffer");
    lookUp(calls.renderbufferStorage, "glRenderbufferStorage");
    // One missing entry point rules out the whole set, so callers test one pointer to the struct
    // and not each call.
    calls.complete = calls.genFramebuffers && calls.deleteFramebuffers && calls.bindFramebuffer &&
                     calls.framebufferRenderbuffer && calls.checkFramebufferStatus && calls.blitFramebuffer &&
                     calls.genRenderbuffers && calls.deleteRenderbuffers && calls.bindRenderbuffer &&
                     calls.renderbufferStorage;
    return calls.complete ? &calls : nullptr;
}

} // namespace

// With an unchanged size this only binds and checks again, keeping the picture. It returns false
// without framebuffer objects or when the framebuffer is incomplete; in the latter case everything
// is released, so the next call starts afresh.
bool ScaledFramebuffer::bind(int newWidth, int newHeight)
{
    const FramebufferCalls *gl = framebufferCalls();
    if (!gl)
        return false;
    // At least one pixel each way: a renderbuffer without area cannot make a complete framebuffer,
    // and a width of 0 is kept to mean "not made yet".
    newWidth = newWidth > 0 ? newWidth : 1;
    newHeight = newHeight > 0 ? newHeight : 1;
    if (framebuffer && (newWidth != width || newHeight != height)) {
        // A new size: new storage, with the game's depth precision (16 bits, as the window's).
        GLint previous = 0;
        // The renderbuffers keep their names and so stay attached; only their storage is replaced,
        // and the old picture is lost. The caller's renderbuffer binding is put back afterwards.
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &previous);
        gl->bindRenderbuffer(GL_RENDERBUFFER, color);
        gl->renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, newWidth, newHeight);
        gl->bindRenderbuffer(GL_RENDERBUFFER, depth);
        gl->renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, newWidth, newHeight);
        gl->bindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previous));
    } else if (!framebuffer) {
        gl->genFramebuffers(1, &framebuffer);
        gl->genRenderbuffers(1, &color);
        gl->genRenderbuffers(1, &depth);
        gl->bindRenderbuffer(GL_RENDERBUFFER, color);
        gl->renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, newWidth, newHeight);
        gl->bindRenderbuffer(GL_RENDERBUFFER, depth);
        gl->renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, newWidth, newHeight);
        gl->bindRenderbuffer(GL_RENDERBUFFER, 0);
        // Attaching works on the bound framebuffer, so it has to be bound before the two calls
        // below.
        gl->bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl->framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        gl->framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    // Read before width is overwritten: it is 0 only on the first bind or the first after a
    // release.
    bool made = width == 0;
    width = newWidth;
    height = newHeight;
    gl->bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (gl->checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Done here as well because release unbinds only when bound is set, which is not yet so on
        // a first bind.
        gl->bindFramebuffer(GL_FRAMEBUFFER, 0);
        release();
        return false;
    }
    // A mere resize leaves the viewport and scissor box as they were set.
    if (made) {
        // A context first made current has its viewport and scissor box on the whole
        // window; the game's whole window is this.
        glViewport(0, 0, width, height);
        glScissor(0, 0, width, height);
    }
    bound = true;
    return true;
}

// The storage and its picture stay, so a later bind at the same size carries on with them.
void ScaledFramebuffer::unbind()
{
    const FramebufferCalls *gl = framebufferCalls();
    if (gl && bound)
        gl->bindFramebuffer(GL_FRAMEBUFFER, 0);
    bound = false;
}

// Does nothing unless bind has succeeded and still holds. The window's buffers are not swapped
// here.
void ScaledFramebuffer::present(int windowWidth, int windowHeight, int factor)
{
    const FramebufferCalls *gl = framebufferCalls();
    if (!gl || !bound)
        return;
    // The copy is clipped by the scissor test, the clear also by the colour mask.
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    // Only the draw side moves to the window; reading stays on the offscreen framebuffer, which
    // bind set for both, and so it is the source of the copy.
    gl->bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // For example, 640 x 480 at factor 2 shows as 1280 x 960. In a window of 1300 x 970 it fills
    // GL rows 10 to 970, leaving 20 columns at the right and 10 rows at the bottom black.
    int shownWidth = width * factor, shownHeight = height * factor;
    if (shownWidth < windowWidth || shownHeight < windowHeight) {
        // A size the factor does not divide: the rest of the window stays black.
        GLfloat clearColor[4];
        GLboolean mask[4];
        // The clear colour and mask belong to the game's GL state, so both are saved and put back
        // around the clear.
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT);
        glColorMask(mask[0], mask[1], mask[2], mask[3]);
        glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    }
    // GL counts rows from the bottom: the picture's top row at the window's top.
    gl->blitFramebuffer(0, 0, width, height, 0, windowHeight - shownHeight, shownWidth, windowHeight,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Both sides return to the offscreen framebuffer, so the game's next drawing lands there
    // again.
    gl->bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
}

// May be called repeatedly: without a framebuffer it makes no delete calls and only resets the
// fields.
void ScaledFramebuffer::release()
{
    const FramebufferCalls *gl = framebufferCalls();
    if (gl && framebuffer) {
        if (bound)
            gl->bindFramebuffer(GL_FRAMEBUFFER, 0);
        gl->deleteFramebuffers(1, &framebuffer);
        gl->deleteRenderbuffers(1, &color);
        gl->deleteRenderbuffers(1, &depth);
    }
    // The zero names make the next bind create new objects, and the zero width makes it set the
    // viewport and scissor box again.
    framebuffer = color = depth = 0;
    width = height = 0;
    bound = false;
}
