/*
 * Defines OpenGL entry points that append a line of text to one shared log instead of drawing.
 * prints() later parses those lines to recover what was printed, so its parsing depends on the
 * exact format that glColor3f, glRasterPos3f and glCallLists write, and they must change together.
 */
#include "GlRecorder.h"

#include <GL/gl.h>
#include <cstdio>

// Clearing the log does not reset this, so list ranges handed out during one process do not
// overlap.
unsigned GlRecorder::nextList = 1000;

std::vector<std::string> &GlRecorder::log()
{
    // A local static is built on first use, so the log exists even for a call made during static
    // initialisation.
    static std::vector<std::string> calls;
    return calls;
}

std::string GlRecorder::line(std::size_t from)
{
    std::string joined;
    for (std::size_t i = from; i < log().size(); ++i)
        joined += (joined.empty() ? "" : " | ") + log()[i];
    return joined;
}

namespace {

std::string numbers(std::initializer_list<double> values)
{
    std::string text;
    char one[32];
    for (double v : values) {
        // %g drops trailing zeros, so 1.0 is logged as "1", and it keeps six significant digits.
        std::snprintf(one, sizeof one, "%g", v);
        text += (text.empty() ? "" : ",") + std::string(one);
    }
    return text;
}

void note(const std::string &call)
{
    GlRecorder::log().push_back(call);
}

// Expects a line that ends in a closing bracket. In "glColor3f(1,0,0)" the bracket opens at 9 of
// 16 characters, so 16 - 9 - 2 = 5 characters remain: "1,0,0".
std::string argumentsOf(const std::string &call)
{
    auto open = call.find('(');
    return call.substr(open + 1, call.size() - open - 2);
}

} // namespace

std::vector<GlRecorder::Print> GlRecorder::prints()
{
    std::vector<Print> found;
    // Carried from line to line as GL keeps its state, so a print without a colour of its own gets
    // the last one set. Both are empty until the first such call.
    std::string color, position;
    for (const std::string &call : log()) {
        if (call.rfind("glColor3f(", 0) == 0)
            color = argumentsOf(call);
        else if (call.rfind("glRasterPos3f(", 0) == 0)
            position = argumentsOf(call);
        else if (call.rfind("glCallLists(", 0) == 0) {
            auto quote = call.find('"');
            // Three characters fall away besides the prefix: the opening quote, the closing quote
            // and the bracket. Quotes inside the text survive.
            found.push_back({color, position, call.substr(quote + 1, call.size() - quote - 3)});
        }
    }
    return found;
}

extern "C" {

GLuint glGenLists(GLsizei range)
{
    note("glGenLists(" + numbers({static_cast<double>(range)}) + ")");
    GLuint first = GlRecorder::nextList;
    GlRecorder::nextList += static_cast<GLuint>(range);
    return first;
}

void glMatrixMode(GLenum mode)
{
    note(mode == GL_PROJECTION  ? "glMatrixMode(GL_PROJECTION)"
         : mode == GL_MODELVIEW ? "glMatrixMode(GL_MODELVIEW)"
                                : "glMatrixMode(" + numbers({static_cast<double>(mode)}) + ")");
}

void glPushMatrix() { note("glPushMatrix()"); }
void glPopMatrix() { note("glPopMatrix()"); }
void glLoadIdentity() { note("glLoadIdentity()"); }

void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar)
{
    note("glOrtho(" + numbers({left, right, bottom, top, zNear, zFar}) + ")");
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    note("glTranslatef(" + numbers({x, y, z}) + ")");
}

void glPushAttrib(GLbitfield mask)
{
    note(mask == GL_LIST_BIT ? "glPushAttrib(GL_LIST_BIT)" : "glPushAttrib(" + numbers({static_cast<double>(mask)}) + ")");
}

void glPopAttrib() { note("glPopAttrib()"); }

void glColor3f(GLfloat red, GLfloat green, GLfloat blue)
{
    note("glColor3f(" + numbers({red, green, blue}) + ")");
}

void glRasterPos3f(GLfloat x, GLfloat y, GLfloat z)
{
    note("glRasterPos3f(" + numbers({x, y, z}) + ")");
}

void glListBase(GLuint base)
{
    note("glListBase(" + numbers({static_cast<double>(base)}) + ")");
}

void glCallLists(GLsizei n, GLenum type, const GLvoid *lists)
{
    // The bytes need no terminator, so n alone sets the length; a negative n is logged as given
    // but copies nothing.
    std::string bytes(static_cast<const char *>(lists), static_cast<std::size_t>(n < 0 ? 0 : n));
    note("glCallLists(" + numbers({static_cast<double>(n)}) + "," +
         (type == GL_UNSIGNED_BYTE ? "GL_UNSIGNED_BYTE" : numbers({static_cast<double>(type)})) + ",\"" + bytes + "\")");
}

} // extern "C"
