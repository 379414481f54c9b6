// The web GL layer's entry points: the calls that platform/web/gl/WebGlCalls.h renames in the
// game's drawing code. Each is recorded as it comes (WebFrameCalls) and played at the frame's
// swap, where it keeps its state in WebGlState or draws through WebBitmapLists and
// WebImmediate; the rest of fixed-function GL is emscripten's legacy emulation, called
// directly from here.
#include <GL/gl.h>
#include <cmath>
#include <utility>
#include <vector>
#include "platform/web/gl/WebBitmapLists.h"
#include "platform/web/gl/WebFrameCalls.h"
#include "platform/web/gl/WebGlState.h"
#include "platform/web/gl/WebImmediate.h"

namespace {

WebGlState &state()
{
    return WebGlState::instance();
}

// The calls as they are recorded.
enum Call : uint8_t {
    // A value is stored as one byte ahead of its arguments, and neither their types nor their
    // length are stored with it. The entry point and its case in webGlPlay must therefore agree on
    // the type and order of each argument: a Translatef is 13 bytes, one for the number and twelve
    // for three floats. A new call needs an enumerator, a recording function and a case that reads
    // exactly what was recorded.
    Begin, End, Vertex3f, TexCoord2f, Clear, TexParameteri, LoadIdentity, PushMatrix, PopMatrix, Translatef, Ortho,
    Enable, Disable, Color4f, ClearColor, Viewport, MatrixMode, BlendFunc, DepthFunc, DepthMask, ClearDepth,
    PixelStorei, BindTexture, TexImage2D, NewList, EndList, ListBase, CallList, CallLists, Bitmap, RasterPos3f,
    PushAttrib, PopAttrib, PushClientAttrib, PopClientAttrib, Perspective, LookAt,
};

WebFrameCalls &frame()
{
    return WebFrameCalls::instance();
}

// The unpack alignment as the recorded calls leave it, which says how many bytes of
// pixels an upload or a bitmap reads; WebGlState has its own when the calls are played.
struct Unpacking {
    // Starts at 4, as GL does, and follows glPixelStorei and the client attribute stack when they
    // are called. The size of a block must be known while the caller's memory is still there, long
    // before WebGlState hears of the same change.
    GLint alignment = 4;
    // One entry for each webGlPushClientAttrib: its mask and the alignment at that moment.
    std::vector<std::pair<GLbitfield, GLint>> saved;
};
Unpacking &unpacking()
{
    static Unpacking *made = new Unpacking;
    return *made;
}

// The waiting triangles are in eye space: only a change of the projection must draw them
// first. Waiting text is in window pixels and needs neither.
void projectionChanges()
{
    // Must be called before the matrix call, since the flush has to draw with the projection the
    // triangles were given under. Any mode other than GL_MODELVIEW counts as a projection change,
    // so a texture matrix flushes as well.
    if (state().getMatrixMode() != GL_MODELVIEW)
        WebImmediate::instance().flush();
}

// GLU's perspective projection, multiplied onto the current matrix.
void perspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    // With fovy 90, aspect 1, zNear 1 and zFar 101 the cotangent is 1, m[10] is -1.02 and m[14] is
    // -2.02. A point at eye depth -1 then gets z = 1.02 - 2.02 = -1 with w = 1, the near plane;
    // one at -101 gets z = 101 with w = 101, the far plane.
    projectionChanges();
    double radians = fovy / 2.0 * 3.14159265358979323846 / 180.0;
    double depth = zFar - zNear;
    double sine = std::sin(radians);
    // Each of these would be a divisor below; as in GLU, the current matrix is then left as it
    // was.
    if (depth == 0.0 || sine == 0.0 || aspect == 0.0)
        return;
    double cotangent = std::cos(radians) / sine;
    // Column by column, as GL reads it: m[11] is the bottom row of the third column and puts -z
    // into w, which makes distant things smaller.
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
void lookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY, GLdouble centerZ,
            GLdouble upX, GLdouble upY, GLdouble upZ)
{
    projectionChanges();
    auto normalise = [](float v[3]) {
        float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        // A zero vector stays zero instead of becoming NaN through the division.
        if (length == 0.0f)
            return;
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    };
    // `out` must not be `a` or `b`: its first element is written before the others have been
    // computed from the inputs.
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
    // The given up only has to lean the right way; the real one is rebuilt at right angles to the
    // view. Looking along (0, 0, -1) with up (0, 1, 0), side becomes (1, 0, 0) and up comes out as
    // (0, 1, 0) again. The second product needs no normalising, because side and forward are
    // perpendicular unit vectors.
    cross(forward, up, side);
    normalise(side);
    cross(side, forward, up);
    // The rows of the rotation are side, up and minus forward; the array lists them column by
    // column.
    GLfloat m[16] = {side[0], up[0], -forward[0], 0.0f, side[1], up[1], -forward[1], 0.0f,
                     side[2], up[2], -forward[2], 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    glMultMatrixf(m);
    // Multiplied on after the rotation, so it acts on a vertex first: the eye is moved to the
    // origin and the scene is then turned around it. With the eye at (0, 0, 5) looking at the
    // origin, a vertex at the origin ends at (0, 0, -5).
    glTranslated(-eyeX, -eyeY, -eyeZ);
}

} // namespace

// One recorded call, played as the entry point it was recorded by would have run it then.
void webGlPlay(WebFrameCalls::Reader &in)
{
    // Each take moves the reader on, so arguments must be read in recorded order. C++ leaves the
    // order of evaluating function arguments open, which is why calls with several values read
    // them into locals first: declarators run left to right.
    auto call = in.take<uint8_t>();
    auto e = [&] { return in.take<GLenum>(); };
    auto f = [&] { return in.take<GLfloat>(); };
    auto d = [&] { return in.take<GLdouble>(); };
    auto i = [&] { return in.take<GLint>(); };
    auto u = [&] { return in.take<GLuint>(); };
    switch (call) {
    // Waiting text and triangles are drawn first, so everything lands in the order asked for.
    case Begin: WebImmediate::instance().begin(e()); break;
    case End: WebImmediate::instance().end(); break;
    case Vertex3f: {
        GLfloat x = f(), y = f(), z = f();
        WebImmediate::instance().vertex(x, y, z);
        break;
    }
    case TexCoord2f: {
        GLfloat s = f(), t = f();
        WebImmediate::instance().texCoord(s, t);
        break;
    }
    case Clear:
        // A clear may cover only some buffers, such as depth alone, and what was asked for before
        // it must already be in them.
        WebBitmapLists::instance().flush();
        WebImmediate::instance().flush();
        glClear(in.take<GLbitfield>());
        break;
    case TexParameteri: {
        GLenum target = e(), name = e();
        GLint value = i();
        // Waiting triangles would otherwise be drawn with the new filtering or wrapping. Waiting
        // text has no texture coordinates and needs no flush.
        WebImmediate::instance().flush();
        glTexParameteri(target, name, value);
        break;
    }
    case LoadIdentity:
        projectionChanges();
        glLoadIdentity();
        break;
    // Copies the top of the stack and leaves the current matrix unchanged, so unlike the pop it
    // flushes nothing.
    case PushMatrix: glPushMatrix(); break;
    case PopMatrix:
        projectionChanges();
        glPopMatrix();
        break;
    case Translatef: {
        GLfloat x = f(), y = f(), z = f();
        projectionChanges();
        glTranslatef(x, y, z);
        break;
    }
    case Ortho: {
        GLdouble left = d(), right = d(), bottom = d(), top = d(), zNear = d(), zFar = d();
        projectionChanges();
        glOrtho(left, right, bottom, top, zNear, zFar);
        break;
    }
    case Enable: state().setEnabled(e(), true); break;
    case Disable: state().setEnabled(e(), false); break;
    case Color4f: {
        GLfloat r = f(), g = f(), b = f(), a = f();
        state().setColor(r, g, b, a);
        break;
    }
    case ClearColor: {
        GLfloat r = f(), g = f(), b = f(), a = f();
        state().setClearColor(r, g, b, a);
        break;
    }
    case Viewport: {
        GLint x = i(), y = i(), width = i(), height = i();
        state().setViewport(x, y, width, height);
        break;
    }
    // No flush here: choosing a matrix changes none of them, and projectionChanges asks for this
    // mode when one is about to change.
    case MatrixMode: state().setMatrixMode(e()); break;
    case BlendFunc: {
        GLenum source = e(), destination = e();
        state().setBlendFunc(source, destination);
        break;
    }
    case DepthFunc: state().setDepthFunc(e()); break;
    // Read as bool because webGlDepthMask records the result of a comparison, not the GLboolean it
    // was given.
    case DepthMask: state().setDepthMask(in.take<bool>()); break;
    case ClearDepth: state().setClearDepth(d()); break;
    case PixelStorei: {
        GLenum name = e();
        state().setPixelStore(name, i());
        break;
    }
    case BindTexture: {
        GLenum target = e();
        state().bindTexture(target, u());
        break;
    }
    case TexImage2D: {
        GLenum target = e();
        GLint level = i(), internalFormat = i(), width = i(), height = i(), border = i();
        GLenum format = e(), type = e();
        // The block follows the fixed arguments, so it is taken last. The pointer leads into the
        // recording itself and is null when no pixels were given.
        state().texImage2D(target, level, internalFormat, width, height, border, format, type, in.takeBlock());
        break;
    }
    case NewList: {
        GLuint list = u();
        WebBitmapLists::instance().newList(list, e());
        break;
    }
    case EndList: WebBitmapLists::instance().endList(); break;
    case ListBase: state().setListBase(u()); break;
    case CallList: {
        // As glCallLists of one name, without the list base.
        GLuint list = u();
        // The base is set to zero for this one call and then put back: with a base of 1000,
        // glCallList(5) draws list 5 and not 1005.
        GLuint base = state().getListBase();
        state().setListBase(0);
        WebBitmapLists::instance().callLists(1, GL_UNSIGNED_INT, &list);
        state().setListBase(base);
        break;
    }
    case CallLists: {
        auto count = in.take<GLsizei>();
        // The type is fixed because webGlCallLists has already turned the caller's entries into
        // GLuint.
        WebBitmapLists::instance().callLists(count, GL_UNSIGNED_INT, in.takeBlock());
        break;
    }
    case Bitmap: {
        GLsizei width = i(), height = i();
        GLfloat xorig = f(), yorig = f(), xmove = f(), ymove = f();
        WebBitmapLists::instance().bitmap(width, height, xorig, yorig, xmove, ymove,
                                          static_cast<const GLubyte *>(in.takeBlock()));
        break;
    }
    case RasterPos3f: {
        GLfloat x = f(), y = f(), z = f();
        state().setRasterPos(x, y, z);
        break;
    }
    case PushAttrib: state().pushAttrib(in.take<GLbitfield>()); break;
    case PopAttrib: state().popAttrib(); break;
    case PushClientAttrib: state().pushClientAttrib(in.take<GLbitfield>()); break;
    case PopClientAttrib: state().popClientAttrib(); break;
    case Perspective: {
        GLdouble fovy = d(), aspect = d(), zNear = d(), zFar = d();
        perspective(fovy, aspect, zNear, zFar);
        break;
    }
    case LookAt: {
        GLdouble v[9];
        for (GLdouble &value : v)
            value = d();
        lookAt(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
        break;
    }
    default: break;
    }
}

extern "C" {

// From here on the entry points mostly just store their arguments; their effect on GL comes when
// the frame is played.
void webGlBegin(GLenum mode) { frame().record(Begin, mode); }
void webGlEnd() { frame().record(End); }
void webGlVertex3f(GLfloat x, GLfloat y, GLfloat z) { frame().record(Vertex3f, x, y, z); }
void webGlTexCoord2f(GLfloat s, GLfloat t) { frame().record(TexCoord2f, s, t); }
void webGlClear(GLbitfield mask) { frame().record(Clear, mask); }
void webGlTexParameteri(GLenum target, GLenum name, GLint value) { frame().record(TexParameteri, target, name, value); }
void webGlLoadIdentity() { frame().record(LoadIdentity); }
void webGlPushMatrix() { frame().record(PushMatrix); }
void webGlPopMatrix() { frame().record(PopMatrix); }
void webGlTranslatef(GLfloat x, GLfloat y, GLfloat z) { frame().record(Translatef, x, y, z); }
void webGlOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar)
{
    frame().record(Ortho, left, right, bottom, top, zNear, zFar);
}
void webGlEnable(GLenum cap) { frame().record(Enable, cap); }
void webGlDisable(GLenum cap) { frame().record(Disable, cap); }
// An answer is needed at once, so this frame is drawn in parts and the next one is drawn whatever
// it holds. Code that asks in every frame keeps any frame from being spared.
GLboolean webGlIsEnabled(GLenum cap)
{
    // A question about the state: the calls before it are drawn first.
    frame().drawNow();
    return state().isEnabled(cap) ? GL_TRUE : GL_FALSE;
}
// Shares the four-component call, with the alpha of 1 that GL gives a colour set without one.
void webGlColor3f(GLfloat red, GLfloat green, GLfloat blue) { frame().record(Color4f, red, green, blue, 1.0f); }
void webGlColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    frame().record(Color4f, red, green, blue, alpha);
}
void webGlClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    frame().record(ClearColor, red, green, blue, alpha);
}
void webGlViewport(GLint x, GLint y, GLsizei width, GLsizei height) { frame().record(Viewport, x, y, width, height); }
void webGlMatrixMode(GLenum mode) { frame().record(MatrixMode, mode); }
void webGlBlendFunc(GLenum source, GLenum destination) { frame().record(BlendFunc, source, destination); }
void webGlDepthFunc(GLenum function) { frame().record(DepthFunc, function); }
void webGlDepthMask(GLboolean write) { frame().record(DepthMask, write != GL_FALSE); }
// The cast fixes the recorded size to the double that playing reads, whatever width GLclampd has.
void webGlClearDepth(GLclampd depth) { frame().record(ClearDepth, static_cast<GLdouble>(depth)); }
void webGlPixelStorei(GLenum name, GLint value)
{
    // Accepts the same four values as WebGlState::setPixelStore, so the alignment used to measure
    // blocks here agrees with the one in force when they are played.
    if (name == GL_UNPACK_ALIGNMENT && (value == 1 || value == 2 || value == 4 || value == 8))
        unpacking().alignment = value;
    frame().record(PixelStorei, name, value);
}
void webGlBindTexture(GLenum target, GLuint texture) { frame().record(BindTexture, target, texture); }
void webGlTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                     GLenum format, GLenum type, const GLvoid *pixels)
{
    // Zero stands for two cases told apart below: null pixels, which only give the texture its
    // size and are recorded as usual, and pixels whose format or type uploadBytes does not know,
    // such as GL_FLOAT.
    size_t size = pixels ? WebGlState::uploadBytes(width, height, format, type, unpacking().alignment) : 0;
    if (pixels && size == 0) {
        // Pixels this layer cannot measure are uploaded now, from where they are.
        frame().drawNow();
        // drawNow has played the calls before this one, so the texture binding and alignment are
        // those the caller expects at this point.
        state().texImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
        return;
    }
    frame().record(TexImage2D, target, level, internalFormat, width, height, border, format, type);
    frame().recordBlock(pixels, size);
}

// Runs at once instead of being recorded, because the caller needs the returned number to build
// its later calls.
GLuint webGlGenLists(GLsizei range) { return WebBitmapLists::instance().genLists(range); }
void webGlNewList(GLuint list, GLenum mode) { frame().record(NewList, list, mode); }
void webGlEndList() { frame().record(EndList); }
void webGlListBase(GLuint base) { frame().record(ListBase, base); }
void webGlCallList(GLuint list) { frame().record(CallList, list); }
void webGlCallLists(GLsizei count, GLenum type, const GLvoid *lists)
{
    // The list numbers as they are now, before the list base, which is added when played.
    std::vector<GLuint> numbers;
    if (count > 0 && lists) {
        numbers.resize(static_cast<size_t>(count));
        // Entries of any accepted width become GLuint: the text "AB" passed as GL_UNSIGNED_BYTE is
        // kept as 65 and 66, and a list base of 1000 makes them 1065 and 1066 when played.
        for (GLsizei n = 0; n < count; ++n)
            numbers[static_cast<size_t>(n)] = WebBitmapLists::listNumber(type, lists, n);
    }
    // A null array or a count of zero or less is recorded as no lists, so the count agrees with
    // the block after it.
    frame().record(CallLists, numbers.empty() ? GLsizei{0} : count);
    frame().recordBlock(numbers.data(), numbers.size() * sizeof(GLuint));
}
void webGlBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove,
                 const GLubyte *bits)
{
    // The rows as the unpack alignment lays them out; none for a bitmap that draws no pixel.
    size_t size = 0;
    // With a size of zero the call is still recorded, with a null block: its xmove and ymove have
    // to reach the raster position even when there is nothing to draw.
    if (bits && width > 0 && height > 0 && width <= 4096 && height <= 4096) {
        auto alignment = static_cast<size_t>(unpacking().alignment);
        size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
        size_t stride = (rowBytes + alignment - 1) / alignment * alignment;
        // The last row is counted without padding, so nothing beyond the caller's array is read. A
        // bitmap 10 wide and 3 high at alignment 4 has 2 bytes a row and a stride of 4, which
        // makes 4 * 2 + 2 = 10 bytes.
        size = stride * static_cast<size_t>(height - 1) + rowBytes;
    }
    frame().record(Bitmap, width, height, xorig, yorig, xmove, ymove);
    frame().recordBlock(bits, size);
}
void webGlRasterPos2f(GLfloat x, GLfloat y) { frame().record(RasterPos3f, x, y, 0.0f); }
void webGlRasterPos3f(GLfloat x, GLfloat y, GLfloat z) { frame().record(RasterPos3f, x, y, z); }
void webGlPushAttrib(GLbitfield mask) { frame().record(PushAttrib, mask); }
void webGlPopAttrib() { frame().record(PopAttrib); }
void webGlPushClientAttrib(GLbitfield mask)
{
    // Saved whatever the mask says, so that pushes and pops stay paired; the mask decides at the
    // pop whether the alignment comes back.
    unpacking().saved.emplace_back(mask, unpacking().alignment);
    frame().record(PushClientAttrib, mask);
}
void webGlPopClientAttrib()
{
    Unpacking &unpack = unpacking();
    // A pop without a push changes nothing here, just as WebGlState::popClientAttrib ignores it
    // when played.
    if (!unpack.saved.empty()) {
        if (unpack.saved.back().first & GL_CLIENT_PIXEL_STORE_BIT)
            unpack.alignment = unpack.saved.back().second;
        unpack.saved.pop_back();
    }
    frame().record(PopClientAttrib);
}

void webGluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    // Only the parameters are kept: the matrix is multiplied onto whichever one is current when
    // the call is played.
    frame().record(Perspective, fovy, aspect, zNear, zFar);
}
void webGluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
                  GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ)
{
    // The order is that of the array v in webGlPlay, which hands the nine values to lookAt by
    // position.
    frame().record(LookAt, eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ);
}

} // extern "C"
