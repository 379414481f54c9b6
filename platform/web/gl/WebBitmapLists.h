#pragma once
#include <GL/gl.h>
#include <cstdint>
#include <vector>

// Display lists of glyph bitmaps and their drawing, which WebGL lacks: glBitmap compiled
// into a list keeps the bitmap as rectangles of set pixels; calling lists places each
// bitmap at the raster position with desktop GL's rounding and moves the position on.
// The rectangles wait, each in its raster colour and depth, until something else would
// draw or change how fragments are drawn (flush()): a frame's text is one WebGL draw.
// Owned by the web GL layer (WebGl.cpp), one per process; lists are never deleted.
class WebBitmapLists {
public:
    static WebBitmapLists &instance();

    GLuint genLists(GLsizei range);
    void newList(GLuint list, GLenum mode);
    void endList();
    void bitmap(GLsizei width, GLsizei height, float xorig, float yorig, float xmove, float ymove,
                const GLubyte *bits);
    void callLists(GLsizei count, GLenum type, const void *lists);
    // Entry i of a glCallLists array of `type`, before the list base; 0 for a type it cannot be.
    static GLuint listNumber(GLenum type, const void *lists, GLsizei i);
    // Draws the waiting rectangles; called before any other drawing, any change of the
    // state that decides how fragments land, and the buffer swap.
    void flush();

private:
    struct Span {
        int16_t left, bottom, right, top; // pixels from the bitmap's lower-left corner
    };
    struct Bitmap {
        float xorig = 0.0f, yorig = 0.0f, xmove = 0.0f, ymove = 0.0f;
        std::vector<Span> spans;
    };

    WebBitmapLists() = default;
    static Bitmap compile(GLsizei width, GLsizei height, float xorig, float yorig, float xmove, float ymove,
                          const GLubyte *bits);
    void place(const Bitmap &bitmap);

    std::vector<std::vector<Bitmap>> lists; // list n at n - 1
    GLuint compiling = 0;
    bool executeToo = false;
    struct Vertex {
        float x, y, z; // window pixels, and the eye depth of the window depth in flush's projection
        GLubyte color[4];
    };
    std::vector<Vertex> batch; // two triangles per span
    std::vector<GLuint> called; // the list numbers of the call being drawn, kept for its storage
};
