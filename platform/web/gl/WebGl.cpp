// The web GL layer's entry points: the calls that platform/web/gl/WebGlCalls.h renames in the
// game's drawing code. Each keeps its state in WebGlState or draws through WebBitmapLists;
// the rest of fixed-function GL is emscripten's legacy emulation, called directly.
#include <GL/gl.h>
#include <cmath>
#include "platform/web/gl/WebBitmapLists.h"
#include "platform/web/gl/WebGlState.h"
#include "platform/web/gl/WebImmediate.h"

namespace {
WebGlState &state()
{
    return WebGlState::instance();
}
} // namespace

extern "C" {

// Waiting text and triangles are drawn first, so everything lands in the order asked for.
void webGlBegin(GLenum mode) { WebImmediate::instance().begin(mode); }
void webGlEnd() { WebImmediate::instance().end(); }
void webGlVertex3f(GLfloat x, GLfloat y, GLfloat z) { WebImmediate::instance().vertex(x, y, z); }
void webGlTexCoord2f(GLfloat s, GLfloat t) { WebImmediate::instance().texCoord(s, t); }
void webGlClear(GLbitfield mask)
{
    WebBitmapLists::instance().flush();
    WebImmediate::instance().flush();
    glClear(mask);
}
void webGlTexParameteri(GLenum target, GLenum name, GLint value)
{
    WebImmediate::instance().flush();
    glTexParameteri(target, name, value);
}

// The waiting triangles are in eye space: only a change of the projection must draw them
// first. Waiting text is in window pixels and needs neither.
namespace {
void projectionChanges()
{
    if (state().getMatrixMode() != GL_MODELVIEW)
        WebImmediate::instance().flush();
}
} // namespace
void webGlLoadIdentity()
{
    projectionChanges();
    glLoadIdentity();
}
void webGlPushMatrix() { glPushMatrix(); }
void webGlPopMatrix()
{
    projectionChanges();
    glPopMatrix();
}
void webGlTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    projectionChanges();
    glTranslatef(x, y, z);
}
void webGlOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar)
{
    projectionChanges();
    glOrtho(left, right, bottom, top, zNear, zFar);
}
void webGlEnable(GLenum cap) { state().setEnabled(cap, true); }
void webGlDisable(GLenum cap) { state().setEnabled(cap, false); }
GLboolean webGlIsEnabled(GLenum cap) { return state().isEnabled(cap) ? GL_TRUE : GL_FALSE; }
void webGlColor3f(GLfloat red, GLfloat green, GLfloat blue) { state().setColor(red, green, blue, 1.0f); }
void webGlColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) { state().setColor(red, green, blue, alpha); }
void webGlClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    state().setClearColor(red, green, blue, alpha);
}
void webGlViewport(GLint x, GLint y, GLsizei width, GLsizei height) { state().setViewport(x, y, width, height); }
void webGlMatrixMode(GLenum mode) { state().setMatrixMode(mode); }
void webGlBlendFunc(GLenum source, GLenum destination) { state().setBlendFunc(source, destination); }
void webGlDepthFunc(GLenum function) { state().setDepthFunc(function); }
void webGlDepthMask(GLboolean write) { state().setDepthMask(write != GL_FALSE); }
void webGlClearDepth(GLclampd depth) { state().setClearDepth(depth); }
void webGlPixelStorei(GLenum name, GLint value) { state().setPixelStore(name, value); }
void webGlBindTexture(GLenum target, GLuint texture) { state().bindTexture(target, texture); }
void webGlTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                     GLenum format, GLenum type, const GLvoid *pixels)
{
    state().texImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
}

GLuint webGlGenLists(GLsizei range) { return WebBitmapLists::instance().genLists(range); }
void webGlNewList(GLuint list, GLenum mode) { WebBitmapLists::instance().newList(list, mode); }
void webGlEndList() { WebBitmapLists::instance().endList(); }
void webGlListBase(GLuint base) { state().setListBase(base); }
void webGlCallList(GLuint list)
{
    // As glCallLists of one name, without the list base.
    GLuint base = state().getListBase();
    state().setListBase(0);
    WebBitmapLists::instance().callLists(1, GL_UNSIGNED_INT, &list);
    state().setListBase(base);
}
void webGlCallLists(GLsizei count, GLenum type, const GLvoid *lists)
{
    WebBitmapLists::instance().callLists(count, type, lists);
}
void webGlBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove,
                 const GLubyte *bits)
{
    WebBitmapLists::instance().bitmap(width, height, xorig, yorig, xmove, ymove, bits);
}
void webGlRasterPos2f(GLfloat x, GLfloat y) { state().setRasterPos(x, y, 0.0f); }
void webGlRasterPos3f(GLfloat x, GLfloat y, GLfloat z) { state().setRasterPos(x, y, z); }
void webGlPushAttrib(GLbitfield mask) { state().pushAttrib(mask); }
void webGlPopAttrib() { state().popAttrib(); }
void webGlPushClientAttrib(GLbitfield mask) { state().pushClientAttrib(mask); }
void webGlPopClientAttrib() { state().popClientAttrib(); }

// GLU's perspective projection, multiplied onto the current matrix.
void webGluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    projectionChanges();
    double radians = fovy / 2.0 * 3.14159265358979323846 / 180.0;
    double depth = zFar - zNear;
    double sine = std::sin(radians);
    if (depth == 0.0 || sine == 0.0 || aspect == 0.0)
        return;
    double cotangent = std::cos(radians) / sine;
    GLdouble m[16] = {};
    m[0] = cotangent / aspect;
    m[5] = cotangent;
    m[10] = -(zFar + zNear) / depth;
    m[11] = -1.0;
    m[14] = -2.0 * zNear * zFar / depth;
    glMultMatrixd(m);
}

// GLU's look-at: the eye at the origin looking down -z toward the centre, up as given,
// multiplied onto the current matrix.
void webGluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
                  GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ)
{
    projectionChanges();
    auto normalise = [](float v[3]) {
        float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (length == 0.0f)
            return;
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    };
    auto cross = [](const float a[3], const float b[3], float out[3]) {
        out[0] = a[1] * b[2] - a[2] * b[1];
        out[1] = a[2] * b[0] - a[0] * b[2];
        out[2] = a[0] * b[1] - a[1] * b[0];
    };
    float forward[3] = {static_cast<float>(centerX - eyeX), static_cast<float>(centerY - eyeY),
                        static_cast<float>(centerZ - eyeZ)};
    float up[3] = {static_cast<float>(upX), static_cast<float>(upY), static_cast<float>(upZ)};
    float side[3];
    normalise(forward);
    cross(forward, up, side);
    normalise(side);
    cross(side, forward, up);
    GLfloat m[16] = {side[0], up[0], -forward[0], 0.0f, side[1], up[1], -forward[1], 0.0f,
                     side[2], up[2], -forward[2], 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    glMultMatrixf(m);
    glTranslated(-eyeX, -eyeY, -eyeZ);
}

} // extern "C"
