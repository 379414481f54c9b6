#define GL_GLEXT_PROTOTYPES 1
#include <gtest/gtest.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>
#include "TextPicture.h"
#include "app/Frame.h"
#include "support/GlTestWindow.h"
#include "ui/BitmapFont.h"
#include "ui/MessageBanner.h"

namespace {

// A drawable surface of the given size in place of the window's: what a window resized to
// it would give the frame to draw on.
class Surface {
public:
    Surface(int width_, int height_) : width(width_), height(height_)
    {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(2, renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~Surface()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, renderbuffers);
        glDeleteFramebuffers(1, &framebuffer);
    }

    GlTestWindow::Pixels read() const
    {
        GlTestWindow::Pixels pixels;
        pixels.width = width;
        pixels.height = height;
        pixels.rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
        glFinish();
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.rgb.data());
        return pixels;
    }

    bool complete = false;

private:
    int width, height;
    GLuint framebuffer = 0;
    GLuint renderbuffers[2] = {0, 0};
};

// The lit pixels of a picture, as offsets from an origin, in a fixed order.
std::vector<std::pair<int, int>> inkAround(const GlTestWindow::Pixels &p, int originX, int originY)
{
    std::vector<std::pair<int, int>> ink;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            auto c = p.at(x, y);
            if (c[0] || c[1] || c[2])
                ink.emplace_back(x - originX, y - originY);
        }
    return ink;
}

void printAt(BitmapFont *font, const std::string &text, float x, float y)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    beginOverlay();
    font->position[0] = x;
    font->position[1] = y;
    font->printLiteral(text);
    endOverlay();
}

struct PlaceCase {
    float x, y; // overlay point of the text
};
void PrintTo(const PlaceCase &c, std::ostream *os) { *os << "(" << c.x << "," << c.y << ")"; }
class ResizedWindow : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ResizedWindow, KeepsTextAtTheSameOverlayPointAndGlyphsAtTheirPixelSize)
{
    ASSERT_TRUE(GlTestWindow::open());
    auto [x, y] = GetParam();
    initGl();
    static BitmapFont *font = new BitmapFont("Courier", 20);
    const std::string text = "Skarnfold 100%";

    resizeGl(800, 600);
    printAt(font, text, x, y);
    auto small = inkAround(GlTestWindow::read(), static_cast<int>(x), static_cast<int>(y));

    std::vector<std::pair<int, int>> large;
    {
        Surface surface(1600, 1200);
        ASSERT_TRUE(surface.complete);
        resizeGl(1600, 1200);
        printAt(font, text, x, y);
        // Every overlay unit is two pixels now: the point moves, the glyphs do not grow.
        large = inkAround(surface.read(), static_cast<int>(2 * x), static_cast<int>(2 * y));
    }
    resizeGl(800, 600);

    EXPECT_FALSE(small.empty());
    EXPECT_EQ(large, small);
}

// (400, 300) is the middle of the window at any size.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Places, ResizedWindow, ::testing::Values(
    PlaceCase{400, 300}, PlaceCase{0, 400}, PlaceCase{150, 85}, PlaceCase{180, 565}));
// clang-format on

} // namespace
