#include "platform/web/WebGlState.h"

#include <cstring>
#include "platform/web/WebBitmapLists.h"
#include "platform/web/WebImmediate.h"

namespace {

// The capabilities kept here; others go to WebGL as they come.
constexpr GLenum caps[] = {GL_DEPTH_TEST, GL_BLEND, GL_TEXTURE_2D, GL_CULL_FACE, GL_SCISSOR_TEST, GL_ALPHA_TEST,
                           GL_DITHER, GL_POLYGON_OFFSET_FILL, GL_STENCIL_TEST, GL_FOG, GL_LIGHTING};

// Which attribute groups save each capability's enable bit, beside GL_ENABLE_BIT.
GLbitfield groupsOf(GLenum cap)
{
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

// Bytes of an upload of unsigned bytes as the unpack alignment lays its rows out, or 0
// for a format this layer does not know.
size_t uploadSize(GLsizei width, GLsizei height, GLenum format, GLenum type, GLint alignment)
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

// Whatever waits to be drawn, before a change of how it would be drawn.
void flushWaiting()
{
    WebBitmapLists::instance().flush();
    WebImmediate::instance().flush();
}

} // namespace

WebGlState &WebGlState::instance()
{
    static WebGlState *state = new WebGlState;
    return *state;
}

int WebGlState::capIndex(GLenum cap)
{
    for (int i = 0; i < capCount; ++i)
        if (caps[i] == cap)
            return i;
    return -1;
}

void WebGlState::reset(int width, int height)
{
    for (int i = 0; i < capCount; ++i)
        enabled[i] = caps[i] == GL_DITHER;
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::memcpy(color, white, sizeof color);
    std::memcpy(rasterColor, white, sizeof rasterColor);
    std::memset(clearColor, 0, sizeof clearColor);
    std::memset(raster, 0, sizeof raster);
    rasterValid = true;
    viewport[0] = viewport[1] = 0;
    viewport[2] = width;
    viewport[3] = height;
    matrixMode = GL_MODELVIEW;
    blendSource = GL_ONE;
    blendDestination = GL_ZERO;
    depthFunc = GL_LESS;
    depthMask = true;
    clearDepth = 1.0;
    listBase = 0;
    unpackAlignment = 4;
    unpackRowLength = unpackSkipRows = unpackSkipPixels = unpackLsbFirst = unpackSwapBytes = 0;
    attribStack.clear();
    clientStack.clear();
    uploads.clear();
    standIn = 0;
    glGenTextures(1, &standIn);
    glBindTexture(GL_TEXTURE_2D, standIn);
    texture = 0;
}

void WebGlState::setEnabled(GLenum cap, bool on)
{
    int index = capIndex(cap);
    if (index >= 0 && enabled[index] == on)
        return;
    flushWaiting();
    if (index >= 0)
        enabled[index] = on;
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

bool WebGlState::isEnabled(GLenum cap) const
{
    int index = capIndex(cap);
    return index >= 0 ? enabled[index] : glIsEnabled(cap) == GL_TRUE;
}

void WebGlState::setColor(float red, float green, float blue, float alpha)
{
    color[0] = red;
    color[1] = green;
    color[2] = blue;
    color[3] = alpha;
    WebImmediate &immediate = WebImmediate::instance();
    immediate.color(color);
    if (!immediate.isInside())
        glColor4f(red, green, blue, alpha);
}

void WebGlState::setClearColor(float red, float green, float blue, float alpha)
{
    if (clearColor[0] == red && clearColor[1] == green && clearColor[2] == blue && clearColor[3] == alpha)
        return;
    clearColor[0] = red;
    clearColor[1] = green;
    clearColor[2] = blue;
    clearColor[3] = alpha;
    glClearColor(red, green, blue, alpha);
}

void WebGlState::setViewport(int x, int y, int width, int height)
{
    if (width < 0 || height < 0)
        return;
    flushWaiting();
    viewport[0] = x;
    viewport[1] = y;
    viewport[2] = width;
    viewport[3] = height;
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
    if (source == blendSource && destination == blendDestination)
        return;
    flushWaiting();
    blendSource = source;
    blendDestination = destination;
    glBlendFunc(source, destination);
}

void WebGlState::setDepthFunc(GLenum function)
{
    if (function == depthFunc)
        return;
    flushWaiting();
    depthFunc = function;
    glDepthFunc(function);
}

void WebGlState::setDepthMask(bool write)
{
    if (write == depthMask)
        return;
    flushWaiting();
    depthMask = write;
    glDepthMask(write ? GL_TRUE : GL_FALSE);
}

void WebGlState::setClearDepth(double depth)
{
    if (depth == clearDepth)
        return;
    clearDepth = depth;
    glClearDepth(depth);
}

void WebGlState::setPixelStore(GLenum name, GLint value)
{
    // WebGL unpacks with an alignment only; the rest are desktop GL's and stay at their
    // defaults there (nothing here uploads with them).
    switch (name) {
    case GL_UNPACK_ALIGNMENT:
        if (value != 1 && value != 2 && value != 4 && value != 8)
            return;
        if (value != unpackAlignment)
            glPixelStorei(name, value);
        unpackAlignment = value;
        break;
    case GL_UNPACK_ROW_LENGTH: unpackRowLength = value; break;
    case GL_UNPACK_SKIP_ROWS: unpackSkipRows = value; break;
    case GL_UNPACK_SKIP_PIXELS: unpackSkipPixels = value; break;
    case GL_UNPACK_LSB_FIRST: unpackLsbFirst = value; break;
    case GL_UNPACK_SWAP_BYTES: unpackSwapBytes = value; break;
    default: glPixelStorei(name, value); break;
    }
}

void WebGlState::bindTexture(GLenum target, GLuint name)
{
    if (target != GL_TEXTURE_2D) {
        glBindTexture(target, name);
        return;
    }
    if (name == texture)
        return;
    texture = name;
    glBindTexture(GL_TEXTURE_2D, name == 0 ? standIn : name);
}

void WebGlState::texImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                            GLint border, GLenum format, GLenum type, const void *pixels)
{
    size_t size = target == GL_TEXTURE_2D && pixels ? uploadSize(width, height, format, type, unpackAlignment) : 0;
    Upload *last = nullptr;
    for (Upload &upload : uploads)
        if (upload.texture == texture)
            last = &upload;
    if (size > 0 && last && last->level == level && last->internalFormat == internalFormat &&
        last->width == width && last->height == height && last->border == border && last->format == format &&
        last->type == type && last->alignment == unpackAlignment && last->bytes.size() == size &&
        std::memcmp(last->bytes.data(), pixels, size) == 0)
        return;
    flushWaiting();
    glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
    if (!last) {
        uploads.push_back({});
        last = &uploads.back();
        last->texture = texture;
    }
    if (size == 0) {
        last->bytes.clear();
        return;
    }
    last->level = level;
    last->internalFormat = internalFormat;
    last->width = width;
    last->height = height;
    last->border = border;
    last->format = format;
    last->type = type;
    last->alignment = unpackAlignment;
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
    for (int i = 0; i < 4; ++i)
        eye[i] = modelview[i] * x + modelview[4 + i] * y + modelview[8 + i] * z + modelview[12 + i];
    for (int i = 0; i < 4; ++i)
        clip[i] = projection[i] * eye[0] + projection[4 + i] * eye[1] + projection[8 + i] * eye[2] +
                  projection[12 + i] * eye[3];
    std::memcpy(rasterColor, color, sizeof rasterColor);
    float w = clip[3];
    rasterValid = w > 0.0f && clip[0] >= -w && clip[0] <= w && clip[1] >= -w && clip[1] <= w && clip[2] >= -w &&
                  clip[2] <= w;
    if (!rasterValid)
        return;
    float halfWidth = static_cast<float>(viewport[2]) * 0.5f;
    float halfHeight = static_cast<float>(viewport[3]) * 0.5f;
    raster[0] = clip[0] / w * halfWidth + (static_cast<float>(viewport[0]) + halfWidth);
    raster[1] = clip[1] / w * halfHeight + (static_cast<float>(viewport[1]) + halfHeight);
    raster[2] = clip[2] / w * 0.5f + 0.5f;
}

void WebGlState::pushAttrib(GLbitfield mask)
{
    Saved saved;
    saved.mask = mask;
    std::memcpy(saved.enabled, enabled, sizeof enabled);
    std::memcpy(saved.color, color, sizeof color);
    std::memcpy(saved.clearColor, clearColor, sizeof clearColor);
    std::memcpy(saved.raster, raster, sizeof raster);
    std::memcpy(saved.rasterColor, rasterColor, sizeof rasterColor);
    saved.rasterValid = rasterValid;
    std::memcpy(saved.viewport, viewport, sizeof viewport);
    saved.blendSource = blendSource;
    saved.blendDestination = blendDestination;
    saved.depthFunc = depthFunc;
    saved.depthMask = depthMask;
    saved.clearDepth = clearDepth;
    saved.listBase = listBase;
    saved.texture = texture;
    attribStack.push_back(saved);
}

void WebGlState::popAttrib()
{
    if (attribStack.empty())
        return;
    Saved saved = attribStack.back();
    attribStack.pop_back();
    restore(saved);
}

void WebGlState::restore(const Saved &saved)
{
    GLbitfield mask = saved.mask;
    for (int i = 0; i < capCount; ++i)
        if (mask & (GL_ENABLE_BIT | groupsOf(caps[i])))
            setEnabled(caps[i], saved.enabled[i]);
    if (mask & GL_CURRENT_BIT) {
        setColor(saved.color[0], saved.color[1], saved.color[2], saved.color[3]);
        std::memcpy(raster, saved.raster, sizeof raster);
        std::memcpy(rasterColor, saved.rasterColor, sizeof rasterColor);
        rasterValid = saved.rasterValid;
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
    if ((mask & GL_VIEWPORT_BIT) && std::memcmp(viewport, saved.viewport, sizeof viewport) != 0)
        setViewport(saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]);
    if (mask & GL_LIST_BIT)
        listBase = saved.listBase;
    if (mask & GL_TEXTURE_BIT)
        bindTexture(GL_TEXTURE_2D, saved.texture);
}

void WebGlState::pushClientAttrib(GLbitfield mask)
{
    SavedClient saved;
    saved.mask = mask;
    saved.unpackAlignment = unpackAlignment;
    saved.unpackRowLength = unpackRowLength;
    saved.unpackSkipRows = unpackSkipRows;
    saved.unpackSkipPixels = unpackSkipPixels;
    saved.unpackLsbFirst = unpackLsbFirst;
    saved.unpackSwapBytes = unpackSwapBytes;
    clientStack.push_back(saved);
}

void WebGlState::popClientAttrib()
{
    if (clientStack.empty())
        return;
    SavedClient saved = clientStack.back();
    clientStack.pop_back();
    if (!(saved.mask & GL_CLIENT_PIXEL_STORE_BIT))
        return;
    setPixelStore(GL_UNPACK_ALIGNMENT, saved.unpackAlignment);
    unpackRowLength = saved.unpackRowLength;
    unpackSkipRows = saved.unpackSkipRows;
    unpackSkipPixels = saved.unpackSkipPixels;
    unpackLsbFirst = saved.unpackLsbFirst;
    unpackSwapBytes = saved.unpackSwapBytes;
}
