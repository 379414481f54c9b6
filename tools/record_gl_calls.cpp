// Writes down every GL and GLU call a program makes, and each SDL_GL_SwapWindow, one line
// each, while passing them on: loaded into the game with LD_PRELOAD by
// tools/record-settled-frame, whose log make_settled_frame turns into the reference
// program's call table (bench/SettledFrame.inc). The log's name comes from GL_CALL_LOG;
// without it nothing is written.
//
// A line is the function's name and its arguments: integers and enums in decimal, floats
// and doubles as exact hexadecimal floats, and what a pointer argument points at as hex
// bytes (the glyphs of glCallLists, the rows of glBitmap, the pixels of glTexImage2D).
// glGenLists adds the first list it handed out after "=", glGetString what it answered
// as null or not.
// Ours rather than apitrace's tracer (measured with Debian 12's apitrace 11.1 on 720 frames
// of the game: the same 13 s, a 12.6 MB trace against this 68 MB log): `apitrace dump`
// leaves what glBitmap and glCallLists point at as "blob(N)" (the glyphs and the text of the
// frame; --blobs writes 9,787 files for that run) and lists the GL calls GLU makes instead
// of the gluPerspective and gluLookAt the reference replays.
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>
#include <dlfcn.h>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace {

FILE *logFile()
{
    static FILE *file = [] {
        const char *name = std::getenv("GL_CALL_LOG");
        return name && *name ? std::fopen(name, "w") : nullptr;
    }();
    return file;
}

template <typename Function> Function next(const char *name)
{
    void *found = dlsym(RTLD_NEXT, name);
    if (!found) {
        std::fprintf(stderr, "record_gl_calls: no %s after this library: %s\n", name, dlerror());
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

void put(FILE *f, int v) { std::fprintf(f, " %d", v); }
void put(FILE *f, unsigned v) { std::fprintf(f, " %u", v); }
void put(FILE *f, double v) { std::fprintf(f, " %a", v); }
void put(FILE *f, float v) { std::fprintf(f, " %a", static_cast<double>(v)); }

void bytes(FILE *f, const void *data, size_t size)
{
    std::fputc(' ', f);
    if (!data) {
        std::fputs("null", f);
        return;
    }
    auto *p = static_cast<const unsigned char *>(data);
    std::fputc('x', f);
    for (size_t i = 0; i < size; ++i)
        std::fprintf(f, "%02x", p[i]);
}

template <typename... Args> void note(const char *name, Args... args)
{
    FILE *f = logFile();
    if (!f)
        return;
    std::fputs(name, f);
    (put(f, args), ...);
    std::fputc('\n', f);
}

GLint unpackAlignment()
{
    static auto getIntegerv = next<void (*)(GLenum, GLint *)>("glGetIntegerv");
    GLint alignment = 4;
    getIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    return alignment < 1 ? 1 : alignment;
}

// Bytes of an image of rows of rowBytes each, each row padded to the unpack alignment.
size_t imageBytes(size_t rowBytes, size_t rows)
{
    auto alignment = static_cast<size_t>(unpackAlignment());
    size_t stride = (rowBytes + alignment - 1) / alignment * alignment;
    return rows == 0 ? 0 : stride * (rows - 1) + rowBytes;
}

size_t componentsOf(GLenum format)
{
    switch (format) {
    case GL_RGBA:
    case GL_BGRA:
        return 4;
    case GL_RGB:
    case GL_BGR:
        return 3;
    case GL_LUMINANCE_ALPHA:
        return 2;
    default:
        return 1;
    }
}

} // namespace

// Calls without a pointer argument: logged with their arguments, then passed on.
#define PASS_ON(name, params, ...)                      \
    extern "C" void name params                         \
    {                                                   \
        static auto real = next<void(*) params>(#name); \
        note(#name __VA_OPT__(, ) __VA_ARGS__);         \
        real(__VA_ARGS__);                              \
    }

PASS_ON(glBegin, (GLenum a), a)
PASS_ON(glBlendFunc, (GLenum a, GLenum b), a, b)
PASS_ON(glClear, (GLbitfield a), a)
PASS_ON(glClearColor, (GLclampf a, GLclampf b, GLclampf c, GLclampf d), a, b, c, d)
PASS_ON(glColor3f, (GLfloat a, GLfloat b, GLfloat c), a, b, c)
PASS_ON(glColor4f, (GLfloat a, GLfloat b, GLfloat c, GLfloat d), a, b, c, d)
PASS_ON(glDisable, (GLenum a), a)
PASS_ON(glEnable, (GLenum a), a)
PASS_ON(glListBase, (GLuint a), a)
PASS_ON(glLoadIdentity, ())
PASS_ON(glMatrixMode, (GLenum a), a)
PASS_ON(glNewList, (GLuint a, GLenum b), a, b)
PASS_ON(glOrtho, (GLdouble a, GLdouble b, GLdouble c, GLdouble d, GLdouble e, GLdouble f), a, b, c, d, e, f)
PASS_ON(glPixelStorei, (GLenum a, GLint b), a, b)
PASS_ON(glPopAttrib, ())
PASS_ON(glPopClientAttrib, ())
PASS_ON(glPopMatrix, ())
PASS_ON(glPushAttrib, (GLbitfield a), a)
PASS_ON(glPushClientAttrib, (GLbitfield a), a)
PASS_ON(glPushMatrix, ())
PASS_ON(glRasterPos3f, (GLfloat a, GLfloat b, GLfloat c), a, b, c)
PASS_ON(glTexCoord2f, (GLfloat a, GLfloat b), a, b)
PASS_ON(glTexParameteri, (GLenum a, GLenum b, GLint c), a, b, c)
PASS_ON(glTranslatef, (GLfloat a, GLfloat b, GLfloat c), a, b, c)
PASS_ON(glVertex3f, (GLfloat a, GLfloat b, GLfloat c), a, b, c)
PASS_ON(glViewport, (GLint a, GLint b, GLsizei c, GLsizei d), a, b, c, d)
PASS_ON(glEnd, ())
PASS_ON(glEndList, ())
PASS_ON(gluLookAt,
        (GLdouble a, GLdouble b, GLdouble c, GLdouble d, GLdouble e, GLdouble f, GLdouble g, GLdouble h, GLdouble i),
        a, b, c, d, e, f, g, h, i)
PASS_ON(gluPerspective, (GLdouble a, GLdouble b, GLdouble c, GLdouble d), a, b, c, d)

extern "C" {

GLuint glGenLists(GLsizei range)
{
    static auto real = next<GLuint (*)(GLsizei)>("glGenLists");
    GLuint first = real(range);
    if (FILE *f = logFile())
        std::fprintf(f, "glGenLists %d = %u\n", range, first);
    return first;
}

const GLubyte *glGetString(GLenum name)
{
    static auto real = next<const GLubyte *(*)(GLenum)>("glGetString");
    const GLubyte *answer = real(name);
    if (FILE *f = logFile())
        std::fprintf(f, "glGetString %u = %s\n", name, answer ? "text" : "null");
    return answer;
}

void glCallLists(GLsizei n, GLenum type, const GLvoid *lists)
{
    static auto real = next<void (*)(GLsizei, GLenum, const GLvoid *)>("glCallLists");
    if (FILE *f = logFile()) {
        std::fprintf(f, "glCallLists %d %u", n, type);
        bytes(f, lists, type == GL_UNSIGNED_BYTE && n > 0 ? static_cast<size_t>(n) : 0);
        std::fputc('\n', f);
    }
    real(n, type, lists);
}

void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove,
              const GLubyte *bitmap)
{
    static auto real = next<void (*)(GLsizei, GLsizei, GLfloat, GLfloat, GLfloat, GLfloat, const GLubyte *)>("glBitmap");
    if (FILE *f = logFile()) {
        std::fputs("glBitmap", f);
        put(f, width);
        put(f, height);
        put(f, xorig);
        put(f, yorig);
        put(f, xmove);
        put(f, ymove);
        size_t rowBytes = width > 0 ? (static_cast<size_t>(width) + 7) / 8 : 0;
        bytes(f, bitmap, height > 0 ? imageBytes(rowBytes, static_cast<size_t>(height)) : 0);
        std::fputc('\n', f);
    }
    real(width, height, xorig, yorig, xmove, ymove, bitmap);
}

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const GLvoid *pixels)
{
    static auto real =
        next<void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const GLvoid *)>("glTexImage2D");
    if (FILE *f = logFile()) {
        std::fputs("glTexImage2D", f);
        put(f, target);
        put(f, level);
        put(f, internalFormat);
        put(f, width);
        put(f, height);
        put(f, border);
        put(f, format);
        put(f, type);
        size_t rowBytes = type == GL_UNSIGNED_BYTE && width > 0 ? static_cast<size_t>(width) * componentsOf(format) : 0;
        bytes(f, pixels, height > 0 ? imageBytes(rowBytes, static_cast<size_t>(height)) : 0);
        std::fputc('\n', f);
    }
    real(target, level, internalFormat, width, height, border, format, type, pixels);
}

void SDL_GL_SwapWindow(SDL_Window *window)
{
    static auto real = next<void (*)(SDL_Window *)>("SDL_GL_SwapWindow");
    real(window);
    if (FILE *f = logFile()) {
        std::fputs("swap\n", f);
        std::fflush(f);
    }
}

} // extern "C"
