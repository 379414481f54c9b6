#include "platform/sdl/x11/BoxPicture.h"

#include <algorithm>
#include <utility>
#include "platform/sdl/x11/BoxFace.h"

namespace {

constexpr int textMargin = 24;  // around the text and the icon, in the white panel
constexpr int iconGap = 12;     // between the icon and the text
constexpr int buttonWidth = 75; // at least; wider for a longer label
constexpr int buttonHeight = 23;
constexpr int buttonGap = 8;
constexpr int stripHeight = 43; // the grey strip of the buttons below the panel
constexpr int stripMargin = 12; // right of the last button
constexpr int minimumWidth = 180;

constexpr uint32_t stripColour = 0xF0F0F0;
constexpr uint32_t textColour = 0x000000;
constexpr uint32_t buttonFace = 0xE1E1E1;
constexpr uint32_t buttonBorder = 0xADADAD;
constexpr uint32_t defaultFace = 0xE5F1FB; // the button Enter presses: framed in blue
constexpr uint32_t defaultBorder = 0x0078D7;
constexpr uint32_t pressedFace = 0xCCE4F7;

void fill(std::vector<uint32_t> &pixels, int imageWidth, int x, int y, int w, int h, uint32_t colour)
{
    int imageHeight = static_cast<int>(pixels.size() / static_cast<std::size_t>(imageWidth));
    for (int row = std::max(y, 0); row < std::min(y + h, imageHeight); ++row)
        for (int column = std::max(x, 0); column < std::min(x + w, imageWidth); ++column)
            pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(imageWidth) +
                   static_cast<std::size_t>(column)] = colour;
}

// The dotted rectangle of the button with the keyboard's focus, its dots `dot` pixels square.
void dots(std::vector<uint32_t> &pixels, int imageWidth, int x, int y, int w, int h, int dot)
{
    for (int i = 0; i < w; i += 2 * dot) {
        fill(pixels, imageWidth, x + i, y, dot, dot, textColour);
        fill(pixels, imageWidth, x + i, y + h - dot, dot, dot, textColour);
    }
    for (int i = 0; i < h; i += 2 * dot) {
        fill(pixels, imageWidth, x, y + i, dot, dot, textColour);
        fill(pixels, imageWidth, x + w - dot, y + i, dot, dot, textColour);
    }
}

// A paragraph in lines of at most maxWidth pixels, broken at spaces, and inside a word too
// long for a line of its own; each character measured once, so the time is the text's
// length. No more than maxLines + 1 lines are made: what lies below is not shown anyway.
std::vector<std::u32string> wrap(BoxFace &face, const std::u32string &paragraph, int maxWidth, std::size_t maxLines)
{
    std::vector<std::u32string> out;
    const long max64 = static_cast<long>(maxWidth) * 64;
    const long space = face.advance64(U' ');
    std::u32string line;
    long lineWidth = 0;
    std::size_t start = 0;
    while (start <= paragraph.size() && out.size() <= maxLines) {
        std::size_t end = paragraph.find(U' ', start);
        if (end == std::u32string::npos)
            end = paragraph.size();
        long word = 0;
        for (std::size_t i = start; i < end; ++i)
            word += face.advance64(paragraph[i]);
        long joined = line.empty() ? word : lineWidth + space + word;
        if (joined <= max64) {
            if (!line.empty())
                line += U' ';
            line.append(paragraph, start, end - start);
            lineWidth = joined;
        } else {
            if (!line.empty())
                out.push_back(std::move(line));
            line.clear();
            lineWidth = 0;
            for (std::size_t i = start; i < end && out.size() <= maxLines; ++i) {
                long each = face.advance64(paragraph[i]);
                if (!line.empty() && lineWidth + each > max64) {
                    out.push_back(std::move(line));
                    line.clear();
                    lineWidth = 0;
                }
                line += paragraph[i];
                lineWidth += each;
            }
        }
        start = end + 1;
    }
    out.push_back(std::move(line));
    return out;
}

} // namespace

BoxPicture::BoxPicture(std::unique_ptr<BoxFace> face_, const std::string &text, BoxIcon::Kind icon_,
                       std::vector<Button> buttons_, int scale_, int fitWidth, int fitHeight)
    : face(std::move(face_)), buttons(std::move(buttons_)), icon(icon_), scale(scale_)
{
    // Every measure at the desktop's scale, as the system scales the boxes of a program
    // that does not declare itself aware of it; the text and icon drawn at that size.
    int margin = textMargin * scale, gap = buttonGap * scale, strip = stripHeight * scale;
    int iconSize = BoxIcon::size * scale;
    int besideIcon = icon != BoxIcon::Kind::none ? margin + iconSize + iconGap * scale : margin;

    // The text's own lines, each wrapped where it is too long: narrower on a screen that
    // is narrow, and no more of them than its height holds with the buttons below.
    int wrapWidth = maxTextWidth * scale;
    if (fitWidth > 0)
        wrapWidth = std::max(1, std::min(wrapWidth, fitWidth - besideIcon - margin));
    std::size_t maxLines = static_cast<std::size_t>(-1) / 2;
    if (fitHeight > 0)
        maxLines = static_cast<std::size_t>(std::max(1, (fitHeight - 2 * margin - strip) / face->lineHeight()));
    std::size_t start = 0;
    bool cut = false;
    while (!cut) {
        std::size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.pop_back();
        for (std::u32string &line : wrap(*face, BoxFace::decode(paragraph), wrapWidth, maxLines - lines.size()))
            lines.push_back(std::move(line));
        if (lines.size() > maxLines) {
            // What does not fit ends in an ellipsis on the last line shown.
            lines.resize(maxLines);
            std::u32string &last = lines.back();
            while (!last.empty() && face->width(last + U"...") > wrapWidth)
                last.pop_back();
            last += U"...";
            cut = true;
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    int textWidth = 0;
    for (const std::u32string &line : lines)
        textWidth = std::max(textWidth, face->width(line));

    int each = buttonWidth * scale;
    for (const Button &button : buttons)
        each = std::max(each, face->width(BoxFace::decode(button.label)) + 20 * scale);
    int count = static_cast<int>(buttons.size());
    int row = count * each + (count - 1) * gap;

    // The icon at the left, the text beside it, the shorter of the two centred on the other.
    int textHeight = static_cast<int>(lines.size()) * face->lineHeight();
    int content = textHeight;
    iconLeft = margin;
    textLeft = margin;
    if (icon != BoxIcon::Kind::none) {
        content = std::max(textHeight, iconSize);
        textLeft = iconLeft + iconSize + iconGap * scale;
    }
    textTop = margin + (content - textHeight) / 2;
    iconTop = margin + (content - iconSize) / 2;
    width = std::max({textLeft + textWidth + margin, row + 2 * stripMargin * scale, minimumWidth * scale});
    panelHeight = margin + content + margin;
    height = panelHeight + strip;
    // The least a box needs is its buttons and its icon with their margins; narrower than
    // the usual least width where the screen is.
    if (fitWidth > 0 && width > fitWidth)
        width = std::max({fitWidth, textLeft + textWidth + margin, row + 2 * stripMargin * scale});
    fitsArea = (fitWidth <= 0 || width <= fitWidth) && (fitHeight <= 0 || height <= fitHeight);
    // The buttons at the strip's right, in a row.
    int x = width - stripMargin * scale - row;
    for (Button &button : buttons) {
        button.x = x;
        button.y = panelHeight + (strip - buttonHeight * scale) / 2;
        button.width = each;
        button.height = buttonHeight * scale;
        x += each + gap;
    }
}

BoxPicture::~BoxPicture() = default;

int BoxPicture::buttonAt(int x, int y) const
{
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Button &b = buttons[i];
        if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<uint32_t> BoxPicture::draw(int focused, int pressed)
{
    std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), panelColour);
    fill(pixels, width, 0, panelHeight, width, height - panelHeight, stripColour);
    for (std::size_t i = 0; i < lines.size(); ++i)
        face->draw(pixels, width, textLeft, textTop + face->ascent() + static_cast<int>(i) * face->lineHeight(),
                   lines[i], textColour);
    BoxIcon::draw(icon, pixels, width, iconLeft, iconTop, scale);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Button &b = buttons[i];
        bool isDefault = static_cast<int>(i) == focused;
        bool down = static_cast<int>(i) == pressed;
        int edge = (isDefault ? 2 : 1) * scale;
        fill(pixels, width, b.x, b.y, b.width, b.height, isDefault ? defaultBorder : buttonBorder);
        fill(pixels, width, b.x + edge, b.y + edge, b.width - 2 * edge, b.height - 2 * edge,
             down ? pressedFace : isDefault ? defaultFace
                                            : buttonFace);
        if (isDefault)
            dots(pixels, width, b.x + 3 * scale, b.y + 3 * scale, b.width - 6 * scale, b.height - 6 * scale, scale);
        std::u32string label = BoxFace::decode(b.label);
        int labelX = b.x + (b.width - face->width(label)) / 2;
        int baseline = b.y + (b.height - face->lineHeight()) / 2 + face->ascent();
        face->draw(pixels, width, labelX, baseline, label, textColour);
    }
    return pixels;
}
