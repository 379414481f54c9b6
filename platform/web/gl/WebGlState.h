#pragma once
#include <GL/gl.h>
#include <cstddef>
#include <vector>

// The fixed-function state of the one WebGL context, kept on our side: what the game
// enables, its colours, viewport, matrix mode, blending, depth, list base, unpacking and
// raster position, with the attribute stacks that save and restore it. WebGL is told
// only of changes and never asked, since every query stalls the frame. Owned by the web
// GL layer (WebGl.cpp), one per process; reset when the context is made.
class WebGlState {
public:
    static WebGlState &instance();

    // A new context's defaults, with the viewport the canvas's size and a stand-in bound
    // for texture object 0, which WebGL does not have.
    void reset(int width, int height);

    void setEnabled(GLenum cap, bool on);
    bool isEnabled(GLenum cap) const;
    void setColor(float red, float green, float blue, float alpha);
    const float *getColor() const { return current.color; }
    void setClearColor(float red, float green, float blue, float alpha);
    void setViewport(int x, int y, int width, int height);
    const int *getViewport() const { return current.viewport; }
    void setMatrixMode(GLenum mode);
    GLenum getMatrixMode() const { return matrixMode; }
    void setBlendFunc(GLenum source, GLenum destination);
    void setDepthFunc(GLenum function);
    void setDepthMask(bool write);
    void setClearDepth(double depth);
    void setListBase(GLuint base) { current.listBase = base; }
    GLuint getListBase() const { return current.listBase; }
    void setPixelStore(GLenum name, GLint value);
    GLint getUnpackAlignment() const { return client.unpackAlignment; }
    void bindTexture(GLenum target, GLuint texture);
    // Skips an upload identical to the bound texture's last one (the particles specify
    // theirs afresh every frame).
    void texImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                    GLenum format, GLenum type, const void *pixels);

    // Bytes of an upload of unsigned bytes as the unpack alignment lays its rows out, or 0
    // for a format this layer does not know.
    static size_t uploadBytes(GLsizei width, GLsizei height, GLenum format, GLenum type, GLint alignment);

    // The raster position as desktop GL computes it: the point through the current
    // matrices and the viewport, in window pixels and depth, with the colour current now;
    // invalid when the point lies outside the view volume.
    void setRasterPos(float x, float y, float z);
    bool isRasterValid() const { return current.rasterValid; }
    float *getRaster() { return current.raster; }
    const float *getRasterColor() const { return current.rasterColor; }

    void pushAttrib(GLbitfield mask);
    void popAttrib();
    void pushClientAttrib(GLbitfield mask);
    void popClientAttrib();

private:
    WebGlState() = default;

    static constexpr int capCount = 11;
    // What the attribute stack saves, with a new context's values; the groups a saved mask
    // names are restored from it.
    struct Attributes {
        bool enabled[capCount] = {};
        float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        float clearColor[4] = {};
        float raster[3] = {};
        float rasterColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        bool rasterValid = true;
        int viewport[4] = {};
        GLenum blendSource = GL_ONE, blendDestination = GL_ZERO, depthFunc = GL_LESS;
        bool depthMask = true;
        double clearDepth = 1.0;
        GLuint listBase = 0;
        GLuint texture = 0; // bound to GL_TEXTURE_2D, as the game names it
    };
    // What the client attribute stack saves: the unpacking.
    struct ClientAttributes {
        GLint unpackAlignment = 4, unpackRowLength = 0, unpackSkipRows = 0, unpackSkipPixels = 0;
        GLint unpackLsbFirst = 0, unpackSwapBytes = 0;
    };
    struct Saved {
        GLbitfield mask = 0;
        Attributes attributes;
    };
    struct SavedClient {
        GLbitfield mask = 0;
        ClientAttributes attributes;
    };
    // How a texture's last upload was laid out.
    struct UploadShape {
        GLint level = 0, internalFormat = 0, border = 0, alignment = 0;
        GLsizei width = 0, height = 0;
        GLenum format = 0, type = 0;
        bool operator==(const UploadShape &) const = default;
    };
    struct Upload {
        GLuint texture = 0;
        UploadShape shape;
        std::vector<unsigned char> bytes;
    };

    static int capIndex(GLenum cap);
    void restore(GLbitfield mask, const Attributes &saved);

    Attributes current;
    ClientAttributes client;
    GLenum matrixMode = GL_MODELVIEW;
    GLuint standIn = 0; // what texture object 0 means here
    std::vector<Saved> attribStack;
    std::vector<SavedClient> clientStack;
    std::vector<Upload> uploads;
};
