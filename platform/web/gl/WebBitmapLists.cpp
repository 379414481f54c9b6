#include "platform/web/gl/WebBitmapLists.h"

#include <cmath>
#include "platform/web/gl/WebGlState.h"
#include "platform/web/gl/WebImmediate.h"
#include "platform/web/gl/WebTextLayer.h"

namespace {

// Desktop GL places a bitmap at the raster position less its origin, rounded down after a
// small nudge, so a position a rounding error below a pixel edge still lands on it.
constexpr float placementEpsilon = 0.0001f;

} // namespace

GLuint WebBitmapLists::listNumber(GLenum type, const void *lists, GLsizei i)
{
    switch (type) {
    case GL_BYTE: return static_cast<GLuint>(static_cast<const GLbyte *>(lists)[i]);
    case GL_UNSIGNED_BYTE: return static_cast<const GLubyte *>(lists)[i];
    case GL_SHORT: return static_cast<GLuint>(static_cast<const GLshort *>(lists)[i]);
    case GL_UNSIGNED_SHORT: return static_cast<const GLushort *>(lists)[i];
    case GL_INT: return static_cast<GLuint>(static_cast<const GLint *>(lists)[i]);
    case GL_UNSIGNED_INT: return static_cast<const GLuint *>(lists)[i];
    default: return 0;
    }
}

WebBitmapLists &WebBitmapLists::instance()
{
    static WebBitmapLists *made = new WebBitmapLists;
    return *made;
}

GLuint WebBitmapLists::genLists(GLsizei range)
{
    if (range <= 0)
        return 0;
    auto first = static_cast<GLuint>(lists.size() + 1);
    lists.resize(lists.size() + static_cast<size_t>(range));
    return first;
}

void WebBitmapLists::newList(GLuint list, GLenum mode)
{
    if (list == 0 || compiling != 0 || (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE))
        return;
    if (list > lists.size())
        lists.resize(list);
    lists[list - 1].clear();
    compiling = list;
    executeToo = mode == GL_COMPILE_AND_EXECUTE;
}

void WebBitmapLists::endList()
{
    compiling = 0;
    executeToo = false;
}

WebBitmapLists::Bitmap WebBitmapLists::compile(GLsizei width, GLsizei height, float xorig, float yorig, float xmove,
                                               float ymove, const GLubyte *bits)
{
    Bitmap made;
    made.xorig = xorig;
    made.yorig = yorig;
    made.xmove = xmove;
    made.ymove = ymove;
    if (!bits || width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return made;
    // Rows are unpacked as the unpack alignment lays them out, most significant bit first.
    auto alignment = static_cast<size_t>(WebGlState::instance().getUnpackAlignment());
    size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
    size_t stride = (rowBytes + alignment - 1) / alignment * alignment;
    auto set = [&](int x, int y) {
        return (bits[static_cast<size_t>(y) * stride + static_cast<size_t>(x) / 8] & (0x80u >> (x % 8))) != 0;
    };
    // Runs of set pixels in each row; a run just like one in the row below grows that one.
    std::vector<size_t> open, stillOpen;
    for (int y = 0; y < height; ++y) {
        stillOpen.clear();
        for (int x = 0; x < width;) {
            if (!set(x, y)) {
                ++x;
                continue;
            }
            int start = x;
            while (x < width && set(x, y))
                ++x;
            bool grown = false;
            for (size_t index : open) {
                Span &span = made.spans[index];
                if (span.left == start && span.right == x && span.top == y) {
                    span.top = static_cast<int16_t>(y + 1);
                    stillOpen.push_back(index);
                    grown = true;
                    break;
                }
            }
            if (!grown) {
                made.spans.push_back({static_cast<int16_t>(start), static_cast<int16_t>(y), static_cast<int16_t>(x),
                                      static_cast<int16_t>(y + 1)});
                stillOpen.push_back(made.spans.size() - 1);
            }
        }
        open.swap(stillOpen);
    }
    return made;
}

void WebBitmapLists::bitmap(GLsizei width, GLsizei height, float xorig, float yorig, float xmove, float ymove,
                            const GLubyte *bits)
{
    Bitmap made = compile(width, height, xorig, yorig, xmove, ymove, bits);
    if (compiling != 0) {
        lists[compiling - 1].push_back(made);
        if (!executeToo)
            return;
    }
    place(made);
}

void WebBitmapLists::place(const Bitmap &bitmap)
{
    // Triangles asked for before this text are drawn before it.
    WebImmediate::instance().flush();
    WebGlState &state = WebGlState::instance();
    if (!state.isRasterValid())
        return;
    float *raster = state.getRaster();
    float left = std::floor(raster[0] - bitmap.xorig + placementEpsilon);
    float bottom = std::floor(raster[1] - bitmap.yorig + placementEpsilon);
    // Window depth d is eye depth 1 - 2d in flush's projection; the colour as the
    // framebuffer's bytes take it.
    float z = 1.0f - 2.0f * raster[2];
    const float *color = state.getRasterColor();
    GLubyte bytes[4];
    for (int i = 0; i < 4; ++i) {
        float c = color[i] < 0.0f ? 0.0f : color[i] > 1.0f ? 1.0f
                                                           : color[i];
        bytes[i] = static_cast<GLubyte>(std::lround(c * 255.0f));
    }
    for (const Span &span : bitmap.spans) {
        float x0 = left + static_cast<float>(span.left), x1 = left + static_cast<float>(span.right);
        float y0 = bottom + static_cast<float>(span.bottom), y1 = bottom + static_cast<float>(span.top);
        const float corners[6][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}};
        for (const auto &corner : corners)
            batch.push_back({corner[0], corner[1], z, {bytes[0], bytes[1], bytes[2], bytes[3]}});
    }
    raster[0] += bitmap.xmove;
    raster[1] += bitmap.ymove;
}

void WebBitmapLists::callLists(GLsizei count, GLenum type, const void *names)
{
    if (count <= 0 || !names || compiling != 0)
        return;
    WebGlState &state = WebGlState::instance();
    GLuint base = state.getListBase();
    called.clear();
    for (GLsizei i = 0; i < count; ++i)
        called.push_back(base + listNumber(type, names, i));
    if (state.isRasterValid()) {
        // The run's text, for the page's readers, where its first bitmap lands.
        const float *raster = state.getRaster();
        const float *color = state.getRasterColor();
        unsigned rgb = 0;
        for (int i = 0; i < 3; ++i)
            rgb = rgb << 8 | static_cast<unsigned>(std::lround(std::fmin(std::fmax(color[i], 0.0f), 1.0f) * 255.0f));
        WebTextLayer::instance().run(static_cast<int>(std::floor(raster[0] + placementEpsilon)),
                                     static_cast<int>(std::floor(raster[1] + placementEpsilon)), rgb, called);
    }
    for (GLuint list : called) {
        if (list == 0 || list > lists.size())
            continue;
        for (const Bitmap &bitmap : lists[list - 1])
            place(bitmap);
    }
}

// The waiting spans, as window pixels at their depth in their colour, untextured; every
// state this changes is put back as it was.
void WebBitmapLists::flush()
{
    if (batch.empty())
        return;
    WebGlState &state = WebGlState::instance();
    const int *viewport = state.getViewport();
    const float *color = state.getColor();
    GLenum mode = state.getMatrixMode();
    bool textured = state.isEnabled(GL_TEXTURE_2D);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(viewport[0], viewport[0] + viewport[2], viewport[1], viewport[1] + viewport[3], -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    if (textured)
        glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &batch[0].x);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), batch[0].color);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glColor4f(color[0], color[1], color[2], color[3]);
    if (textured)
        glEnable(GL_TEXTURE_2D);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(mode);
    batch.clear();
}
