#include "TextPicture.h"

#include <GL/gl.h>
#include <algorithm>
#include "ui/BitmapFont.h"

void TextPicture::draw(const std::vector<Text> &texts)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    for (const Text &t : texts) {
        glColor3f(t.red, t.green, t.blue);
        // In the 800 x 600 window an overlay point is the pixel of the same numbers, counted
        // from the bottom-left corner. The raster position goes to that corner through no
        // projection at all, then moves by the point's pixels (an empty bitmap only moves it).
        glRasterPos2f(-1.0f, -1.0f);
        glBitmap(0, 0, 0.0f, 0.0f, t.x, t.y, nullptr);
        glListBase(t.font->getListBase() - 32);
        glCallLists(static_cast<GLsizei>(t.text.size()), GL_UNSIGNED_BYTE, t.text.data());
    }
    glListBase(0);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

int TextPicture::differences(const GlTestWindow::Pixels &a, const GlTestWindow::Pixels &b, std::string &where)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y) && ++count <= 5)
                where += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    return count;
}

namespace {
bool lit(const std::array<uint8_t, 3> &p)
{
    return p[0] > 0 || p[1] > 0 || p[2] > 0;
}
} // namespace

int TextPicture::count(const GlTestWindow::Pixels &p, int x0, int y0, int x1, int y1, int r, int g, int b)
{
    int found = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, p.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x) {
            auto c = p.at(x, y);
            if (c[0] == r && c[1] == g && c[2] == b)
                ++found;
        }
    return found;
}

int TextPicture::countOther(const GlTestWindow::Pixels &p, int x0, int y0, int x1, int y1, int r, int g, int b)
{
    int found = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, p.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x) {
            auto c = p.at(x, y);
            if (lit(c) && !(c[0] == r && c[1] == g && c[2] == b))
                ++found;
        }
    return found;
}
