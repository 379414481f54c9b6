#include "support/GlTestWindow.h"

#include <GL/gl.h>
#include <cstddef>
#include "app/GlWindow.h"

bool GlTestWindow::open()
{
    static bool opened = GlWindow::instance().create("Skarnfold", 800, 600, 32, false);
    return opened;
}

std::array<uint8_t, 3> GlTestWindow::Pixels::at(int x, int y) const
{
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

int GlTestWindow::Pixels::countLit(int x0, int y0, int x1, int y1, int threshold) const
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            auto p = at(x, y);
            if (p[0] > threshold || p[1] > threshold || p[2] > threshold)
                ++count;
        }
    return count;
}

GlTestWindow::Pixels GlTestWindow::read(int width, int height)
{
    Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.rgb.data());
    return pixels;
}

void GlTestWindow::pixelView()
{
    glViewport(0, 0, 800, 600);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 800.0, 0.0, 600.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
