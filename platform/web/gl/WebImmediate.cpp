#include "platform/web/gl/WebImmediate.h"

#include <cmath>
#include "platform/web/gl/WebBitmapLists.h"
#include "platform/web/gl/WebGlState.h"

WebImmediate &WebImmediate::instance()
{
    static WebImmediate *made = new WebImmediate;
    return *made;
}

bool WebImmediate::gathered(GLenum mode)
{
    return mode == GL_TRIANGLES || mode == GL_TRIANGLE_STRIP || mode == GL_TRIANGLE_FAN || mode == GL_QUADS ||
           mode == GL_QUAD_STRIP || mode == GL_POLYGON;
}

void WebImmediate::begin(GLenum newMode)
{
    if (inside)
        return;
    WebBitmapLists::instance().flush();
    inside = true;
    mode = newMode;
    passing = !gathered(newMode);
    if (passing) {
        flush();
        glBegin(newMode);
        return;
    }
    primitive.clear();
    // The vertices are kept in eye space, so the batch does not depend on the matrix; the
    // emulation holds the matrix in its script, so reading it asks WebGL nothing.
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
}

void WebImmediate::vertex(float x, float y, float z)
{
    if (passing) {
        glVertex3f(x, y, z);
        return;
    }
    if (!inside)
        return;
    const float *m = modelview;
    Vertex v;
    v.x = m[0] * x + m[4] * y + m[8] * z + m[12];
    v.y = m[1] * x + m[5] * y + m[9] * z + m[13];
    v.z = m[2] * x + m[6] * y + m[10] * z + m[14];
    v.s = texture[0];
    v.t = texture[1];
    for (int i = 0; i < 4; ++i)
        v.color[i] = current[i];
    primitive.push_back(v);
}

void WebImmediate::texCoord(float s, float t)
{
    texture[0] = s;
    texture[1] = t;
    if (passing)
        glTexCoord2f(s, t);
}

void WebImmediate::color(const float *rgba)
{
    for (int i = 0; i < 4; ++i) {
        float c = rgba[i] < 0.0f ? 0.0f : rgba[i] > 1.0f ? 1.0f
                                                         : rgba[i];
        current[i] = static_cast<GLubyte>(std::lround(c * 255.0f));
    }
}

void WebImmediate::end()
{
    if (!inside)
        return;
    inside = false;
    if (passing) {
        passing = false;
        glEnd();
        return;
    }
    // As triangles, each in the winding its primitive gives it.
    const std::vector<Vertex> &p = primitive;
    size_t n = p.size();
    auto triangle = [this, &p](size_t a, size_t b, size_t c) {
        batch.push_back(p[a]);
        batch.push_back(p[b]);
        batch.push_back(p[c]);
    };
    switch (mode) {
    case GL_TRIANGLES:
        for (size_t i = 0; i + 2 < n; i += 3)
            triangle(i, i + 1, i + 2);
        break;
    case GL_TRIANGLE_STRIP:
        for (size_t i = 0; i + 2 < n; ++i)
            if (i % 2 == 0)
                triangle(i, i + 1, i + 2);
            else
                triangle(i + 1, i, i + 2);
        break;
    case GL_TRIANGLE_FAN:
    case GL_POLYGON:
        for (size_t i = 1; i + 1 < n; ++i)
            triangle(0, i, i + 1);
        break;
    case GL_QUADS:
        for (size_t i = 0; i + 3 < n; i += 4) {
            triangle(i, i + 1, i + 2);
            triangle(i, i + 2, i + 3);
        }
        break;
    case GL_QUAD_STRIP:
        for (size_t i = 0; i + 3 < n; i += 2) {
            triangle(i, i + 1, i + 3);
            triangle(i, i + 3, i + 2);
        }
        break;
    default:
        break;
    }
    primitive.clear();
}

// The waiting triangles, with the modelview matrix set aside (they are in eye space) and
// put back after.
void WebImmediate::flush()
{
    if (batch.empty())
        return;
    GLenum mode0 = WebGlState::instance().getMatrixMode();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &batch[0].x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &batch[0].s);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), batch[0].color);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    const float *c = WebGlState::instance().getColor();
    glColor4f(c[0], c[1], c[2], c[3]);
    glPopMatrix();
    glMatrixMode(mode0);
    batch.clear();
}
