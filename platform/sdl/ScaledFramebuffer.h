#pragma once

// What a context draws while its window is shown at a whole factor of the size the game
// knows: an offscreen framebuffer of the game's size, which each swap copies into the
// window's back buffer enlarged by the factor, every pixel a square block. One per GL
// context, owned by the platform's context object; its GL objects live in that context.
class ScaledFramebuffer {
public:
    // Makes the framebuffer at width x height (again when the size changed) and binds it for
    // drawing and reading. Needs its context current; false where the context has no
    // framebuffer objects, and then the window's own framebuffer stays bound.
    bool bind(int width, int height);
    // Binds the window's own framebuffer again, for a window shown at the game's size.
    void unbind();
    bool isBound() const { return bound; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    // Copies the picture into the window's back buffer of windowWidth x windowHeight, each
    // pixel a factor x factor block, from the top left; what it leaves uncovered is black.
    // The framebuffer stays bound, and the game's GL state is as it was.
    void present(int windowWidth, int windowHeight, int factor);
    // Deletes the GL objects; the context must be current.
    void release();

private:
    unsigned framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool bound = false;
};
