#pragma once
#include <GL/gl.h>
#include <vector>

// Immediate-mode drawing (glBegin to glEnd) gathered into few WebGL draws: the triangles,
// strips, fans and quads of successive glBegin/glEnd pairs wait as triangles with their
// own colour and texture coordinates, in eye space, until something else would draw or
// change the state they are drawn with (flush()); the particles of a frame are one draw
// instead of one each. Other primitives go to the emulation as they come. Owned by the
// web GL layer (WebGl.cpp), one per process.
class WebImmediate {
public:
    static WebImmediate &instance();

    void begin(GLenum mode);
    void end();
    // Between glBegin and glEnd of a primitive gathered here.
    bool isInside() const { return inside && !passing; }
    void vertex(float x, float y, float z);
    void texCoord(float s, float t);
    // The colour of the following vertices (the layer keeps the current colour).
    void color(const float *rgba);
    void flush();

private:
    struct Vertex {
        float x, y, z;
        float s, t;
        GLubyte color[4];
    };

    WebImmediate() = default;
    static bool gathered(GLenum mode);

    bool inside = false;
    bool passing = false; // a primitive the emulation draws itself
    GLenum mode = 0;
    float texture[2] = {0.0f, 0.0f};
    GLubyte current[4] = {255, 255, 255, 255};
    float modelview[16] = {};
    std::vector<Vertex> primitive; // the vertices since glBegin
    std::vector<Vertex> batch;     // triangles, in eye space
};
