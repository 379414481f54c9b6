/*
 * Keeps a copy of the GL state that the drawing code sets, so that repeated settings can be
 * dropped and questions answered without asking WebGL. A setter such as setBlendFunc compares with
 * `current`, has waiting text and triangles drawn, stores the value and then passes it to GL;
 * flushing later would draw them under the new state. pushAttrib saves the whole of `current`, and
 * popAttrib goes back through the setters, so unchanged values cost nothing. reset() has to run
 * first, with a GL context in place, because the comparisons rely on the copy matching GL.
 */
#include "platform/web/gl/WebGlState.h"

#include <cstring>
#include "platform/web/gl/WebBitmapLists.h"
#include "platform/web/gl/WebImmediate.h"

namespace {

// The capabilities kept here; others go to WebGL as they come.
constexpr GLenum caps[] = {GL_DEPTH_TEST, GL_BLEND, GL_TEXTURE_2D, GL_CULL_FACE, GL_SCISSOR_TEST, GL_ALPHA_TEST,
                           GL_DITHER, GL_POLYGON_OFFSET_FILL, GL_STENCIL_TEST, GL_FOG, GL_LIGHTING};

// Which attribute groups save each capability's enable bit, beside GL_ENABLE_BIT.
GLbitfield groupsOf(GLenum cap)
{
    // A capability added to caps needs its group here; with 0 it would be restored by
    // GL_ENABLE_BIT alone.
    switch (cap) {
    case GL_DEPTH_TEST: return GL_DEPTH_BUFFER_BIT;
    case GL_BLEND:
    case GL_ALPHA_TEST:
    case GL_DITHER: return GL_COLOR_BUFFER_BIT;
    case GL_TEXTURE_2D: return GL_TEXTURE_BIT;
    case GL_CULL_FACE:
    case GL_POLYGON_OFFSET_FILL: return GL_POLYGON_BIT;
    case GL_SCISSOR_TEST: return GL_SCISSOR_BIT;
    case GL_STENCIL_TEST: return GL_STENCIL_BUFFER_BIT;
    case GL_FOG: return GL_FOG_BIT;
    case GL_LIGHTING: return GL_LIGHTING_BIT;
    default: return 0;
    }
}

// Whatever waits to be drawn, before a change of how it would be drawn.
void flushWaiting()
{
    WebBitmapLists::instance().flush();
    WebImmediate::instance().flush();
}

} // namespace

WebGlState &WebGlState::instance()
{
    // Allocated once and not deleted, so it stays usable while other static objects are destroyed
    // at exit.
    static WebGlState *state = new WebGlState;
    return *state;
}

// Returns 0 for whatever it cannot measure, which callers take as unknown. An RGB image 5 wide and
// 2 high at alignment 4 has rows of 15 bytes and a stride of 16; the last row has no padding, so
// it comes to 16 + 15 = 31.
size_t WebGlState::uploadBytes(GLsizei width, GLsizei height, GLenum format, GLenum type, GLint alignment)
{
    size_t components = 0;
    switch (format) {
    case GL_RGB: components = 3; break;
    case GL_RGBA: components = 4; break;
    case GL_LUMINANCE_ALPHA: components = 2; break;
    case GL_ALPHA:
    case GL_LUMINANCE: components = 1; break;
    default: return 0;
    }
    if (type != GL_UNSIGNED_BYTE || width <= 0 || height <= 0 || alignment <= 0)
        return 0;
    size_t row = components * static_cast<size_t>(width);
    size_t stride = (row + static_cast<size_t>(alignment) - 1) / static_cast<size_t>(alignment) *
                    static_cast<size_t>(alignment);
    return stride * static_cast<size_t>(height - 1) + row;
}

int WebGlState::capIndex(GLenum cap)
{
    for (int i = 0; i < capCount; ++i)
        if (caps[i] == cap)
            return i;
    // Not tracked here: setEnabled then passes the call on without comparing, and isEnabled asks
    // GL.
    return -1;
}

void WebGlState::reset(int width, int height)
{
    current = Attributes{};
    // Dithering is the one capability of these that GL starts with enabled.
    for (int i = 0; i < capCount; ++i)
        current.enabled[i] = caps[i] == GL_DITHER;
    current.viewport[2] = width;
    current.viewport[3] = height;
    client = ClientAttributes{};
    matrixMode = GL_MODELVIEW;
    attribStack.clear();
    clientStack.clear();
    // With no uploads remembered, the first one for each texture goes to GL.
    uploads.clear();
    standIn = 0;
    // In WebGL, binding 0 leaves no texture bound, while desktop GL has a default texture under
    // that name. This one takes its place, so uploads and parameters for name 0 have somewhere to
    // go.
    glGenTextures(1, &standIn);
    glBindTexture(GL_TEXTURE_2D, standIn);
}

void WebGlState::setEnabled(GLenum cap, bool on)
{
    int index = capIndex(cap);
    if (index >= 0 && current.enabled[index] == on)
        return;
    // Reached also for untracked capabilities, whose present value is unknown and may be about to
    // change.
    flushWaiting();
    if (index >= 0)
        current.enabled[index] = on;
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

bool WebGlState::isEnabled(GLenum cap) const
{
    int index = capIndex(cap);
    return index >= 0 ? current.enabled[index] : glIsEnabled(cap) == GL_TRUE;
}

// Nothing is flushed, since waiting text carries its colour in each vertex.
void WebGlState::setColor(float red, float green, float blue, float alpha)
{
    current.color[0] = red;
    current.color[1] = green;
    current.color[2] = blue;
    current.color[3] = alpha;
    WebImmediate &immediate = WebImmediate::instance();
    immediate.color(current.color);
    // Between glBegin and glEnd the colour goes to WebImmediate alone.
    if (!immediate.isInside())
        glColor4f(red, green, blue, alpha);
}

void WebGlState::setClearColor(float red, float green, float blue, float alpha)
{
    // No flush is needed: the value matters only to a later clear, and playing a clear draws what
    // waits first.
    const float *now = current.clearColor;
    if (now[0] == red && now[1] == green && now[2] == blue && now[3] == alpha)
        return;
    current.clearColor[0] = red;
    current.clearColor[1] = green;
    current.clearColor[2] = blue;
    current.clearColor[3] = alpha;
    glClearColor(red, green, blue, alpha);
}

void WebGlState::setViewport(int x, int y, int width, int height)
{
    // GL refuses negative sizes too, so the copy stays equal to what GL has.
    if (width < 0 || height < 0)
        return;
    flushWaiting();
    current.viewport[0] = x;
    current.viewport[1] = y;
    current.viewport[2] = width;
    current.viewport[3] = height;
    glViewport(x, y, width, height);
}

void WebGlState::setMatrixMode(GLenum mode)
{
    if (mode == matrixMode)
        return;
    matrixMode = mode;
    glMatrixMode(mode);
}

void WebGlState::setBlendFunc(GLenum source, GLenum destination)
{
    if (source == current.blendSource && destination == current.blendDestination)
        return;
    flushWaiting();
    current.blendSource = source;
    current.blendDestination = destination;
    glBlendFunc(source, destination);
}

void WebGlState::setDepthFunc(GLenum function)
{
    if (function == current.depthFunc)
        return;
    flushWaiting();
    current.depthFunc = function;
    glDepthFunc(function);
}

void WebGlState::setDepthMask(bool write)
{
    if (write == current.depthMask)
        return;
    flushWaiting();
    current.depthMask = write;
    glDepthMask(write ? GL_TRUE : GL_FALSE);
}

void WebGlState::setClearDepth(double depth)
{
    if (depth == current.clearDepth)
        return;
    current.clearDepth = depth;
    glClearDepth(depth);
}

void WebGlState::setPixelStore(GLenum name, GLint value)
{
    // WebGL unpacks with an alignment only; the rest are desktop GL's and stay at their
    // defaults there (nothing here uploads with them).
    switch (name) {
    case GL_UNPACK_ALIGNMENT:
        // Refused before anything is stored, as GL would refuse it, so uploads go on being
        // measured with the alignment in force.
        if (value != 1 && value != 2 && value != 4 && value != 8)
            return;
        if (value != client.unpackAlignment)
            glPixelStorei(name, value);
        client.unpackAlignment = value;
        break;
    case GL_UNPACK_ROW_LENGTH: client.unpackRowLength = value; break;
    case GL_UNPACK_SKIP_ROWS: client.unpackSkipRows = value; break;
    case GL_UNPACK_SKIP_PIXELS: client.unpackSkipPixels = value; break;
    case GL_UNPACK_LSB_FIRST: client.unpackLsbFirst = value; break;
    case GL_UNPACK_SWAP_BYTES: client.unpackSwapBytes = value; break;
    default: glPixelStorei(name, value); break;
    }
}

void WebGlState::bindTexture(GLenum target, GLuint name)
{
    if (target != GL_TEXTURE_2D) {
        glBindTexture(target, name);
        return;
    }
    if (name == current.texture)
        return;
    current.texture = name;
    // current.texture keeps the caller's 0 rather than the number of standIn, so comparisons and
    // saved attributes work with the names the caller uses.
    glBindTexture(GL_TEXTURE_2D, name == 0 ? standIn : name);
}

void WebGlState::texImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                            GLint border, GLenum format, GLenum type, const void *pixels)
{
    // The alignment is part of the shape because the same bytes give another picture when their
    // rows are padded differently.
    const UploadShape shape{level, internalFormat, border, client.unpackAlignment, width, height, format, type};
    size_t size = target == GL_TEXTURE_2D && pixels ? uploadBytes(width, height, format, type, shape.alignment) : 0;
    // Stays null for a texture without an earlier upload. Only the latest upload of each texture
    // is remembered, so alternating between levels 0 and 1 sends every one of them.
    Upload *last = nullptr;
    for (Upload &upload : uploads)
        if (upload.texture == current.texture)
            last = &upload;
    if (size > 0 && last && last->shape == shape && last->bytes.size() == size &&
        std::memcmp(last->bytes.data(), pixels, size) == 0)
        return;
    // Waiting triangles may use the picture about to be replaced.
    flushWaiting();
    glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
    if (!last) {
        uploads.push_back({});
        // Taken after the push, which may have moved the entries of the vector.
        last = &uploads.back();
        last->texture = current.texture;
    }
    if (size == 0) {
        // The content is now unknown; an empty copy can match no later upload, as only sizes above
        // zero are compared.
        last->bytes.clear();
        return;
    }
    last->shape = shape;
    const auto *bytes = static_cast<const unsigned char *>(pixels);
    last->bytes.assign(bytes, bytes + size);
}

void WebGlState::setRasterPos(float x, float y, float z)
{
    // The matrices live in the emulation's script, not in WebGL: reading them asks no
    // WebGL state.
    float modelview[16], projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    float eye[4], clip[4];
    // The matrices are stored by columns, so the elements of one row are four apart.
    for (int i = 0; i < 4; ++i)
        eye[i] = modelview[i] * x + modelview[4 + i] * y + modelview[8 + i] * z + modelview[12 + i];
    for (int i = 0; i < 4; ++i)
        clip[i] = projection[i] * eye[0] + projection[4 + i] * eye[1] + projection[8 + i] * eye[2] +
                  projection[12 + i] * eye[3];
    // The colour is fixed here: a glColor call after glRasterPos does not change the text that
    // follows.
    std::memcpy(current.rasterColor, current.color, sizeof current.rasterColor);
    float w = clip[3];
    // As in GL, a position outside the view volume becomes invalid. Requiring w above zero also
    // keeps the divisions below from dividing by zero.
    current.rasterValid = w > 0.0f && clip[0] >= -w && clip[0] <= w && clip[1] >= -w && clip[1] <= w && clip[2] >= -w &&
                          clip[2] <= w;
    if (!current.rasterValid)
        return;
    float halfWidth = static_cast<float>(current.viewport[2]) * 0.5f;
    float halfHeight = static_cast<float>(current.viewport[3]) * 0.5f;
    // From -1..1 to window pixels: with a viewport at x 0 and 800 wide, 0.5 becomes 0.5 * 400 +
    // 400 = 600. Depth goes to 0..1, GL's default depth range.
    current.raster[0] = clip[0] / w * halfWidth + (static_cast<float>(current.viewport[0]) + halfWidth);
    current.raster[1] = clip[1] / w * halfHeight + (static_cast<float>(current.viewport[1]) + halfHeight);
    current.raster[2] = clip[2] / w * 0.5f + 0.5f;
}

void WebGlState::pushAttrib(GLbitfield mask)
{
    // The mask is kept with a full copy and chooses only at the pop what is put back.
    attribStack.push_back({mask, current});
}

void WebGlState::popAttrib()
{
    if (attribStack.empty())
        return;
    // Copied out first, since pop_back destroys the entry.
    Saved saved = attribStack.back();
    attribStack.pop_back();
    restore(saved.mask, saved.attributes);
}

void WebGlState::restore(GLbitfield mask, const Attributes &saved)
{
    for (int i = 0; i < capCount; ++i)
        if (mask & (GL_ENABLE_BIT | groupsOf(caps[i])))
            setEnabled(caps[i], saved.enabled[i]);
    if (mask & GL_CURRENT_BIT) {
        setColor(saved.color[0], saved.color[1], saved.color[2], saved.color[3]);
        // Put back directly: these are already window coordinates, and setRasterPos would
        // transform them again.
        std::memcpy(current.raster, saved.raster, sizeof current.raster);
        std::memcpy(current.rasterColor, saved.rasterColor, sizeof current.rasterColor);
        current.rasterValid = saved.rasterValid;
    }
    if (mask & GL_COLOR_BUFFER_BIT) {
        setBlendFunc(saved.blendSource, saved.blendDestination);
        setClearColor(saved.clearColor[0], saved.clearColor[1], saved.clearColor[2], saved.clearColor[3]);
    }
    if (mask & GL_DEPTH_BUFFER_BIT) {
        setDepthFunc(saved.depthFunc);
        setDepthMask(saved.depthMask);
        setClearDepth(saved.clearDepth);
    }
    // Compared here because setViewport itself flushes without comparing.
    if ((mask & GL_VIEWPORT_BIT) && std::memcmp(current.viewport, saved.viewport, sizeof current.viewport) != 0)
        setViewport(saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]);
    if (mask & GL_LIST_BIT)
        current.listBase = saved.listBase;
    if (mask & GL_TEXTURE_BIT)
        bindTexture(GL_TEXTURE_2D, saved.texture);
}

void WebGlState::pushClientAttrib(GLbitfield mask)
{
    clientStack.push_back({mask, client});
}

void WebGlState::popClientAttrib()
{
    if (clientStack.empty())
        return;
    SavedClient saved = clientStack.back();
    clientStack.pop_back();
    if (!(saved.mask & GL_CLIENT_PIXEL_STORE_BIT))
        return;
    // The alignment goes to WebGL when it changes; the rest are ours alone.
    setPixelStore(GL_UNPACK_ALIGNMENT, saved.attributes.unpackAlignment);
    // Comes after setPixelStore, which compares with the alignment still in `client`: assigned
    // earlier, the two would be equal and GL would keep the old one.
    client = saved.attributes;
}
