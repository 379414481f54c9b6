#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "platform/sdl/x11/BoxIcon.h"

class BoxFace;

// What a message box shows and where, in pixels as the system's boxes have them at 96 dpi
// times the desktop's whole scale:
// its icon and its text in lines (wrapped where one is too long) on a white panel, its
// buttons in a row
// at the right of a grey strip below, the default one framed. Drawn as 0xRRGGBB pixels for
// the box's window to put on the screen; made and owned by X11MessageBox.
class BoxPicture {
public:
    struct Button {
        int answer;        // win::IDOK, IDYES or IDNO
        const char *label; // "OK", "Yes", "No"
        int x = 0, y = 0, width = 0, height = 0;
    };

    static constexpr int textPixels = 13;    // the text face's em
    static constexpr int maxTextWidth = 520; // longer lines wrap at their spaces

    // The face is opened at textPixels times the scale. Given an area (the screen's work
    // area), the text is wrapped to fit its width and cut, ending in "...", where its
    // lines would not fit its height above the buttons.
    BoxPicture(std::unique_ptr<BoxFace> face, const std::string &text, BoxIcon::Kind icon,
               std::vector<Button> buttons, int scale = 1, int fitWidth = 0, int fitHeight = 0);
    ~BoxPicture();
    BoxPicture(const BoxPicture &) = delete;
    BoxPicture &operator=(const BoxPicture &) = delete;

    int getWidth() const { return width; }
    // Whether the whole box fits the area it was given (a large scale on a small screen
    // may not).
    bool fits() const { return fitsArea; }
    int getHeight() const { return height; }
    // Where the text's first line and the icon start.
    int getTextLeft() const { return textLeft; }
    int getTextTop() const { return textTop; }
    int getIconLeft() const { return iconLeft; }
    int getIconTop() const { return iconTop; }
    const std::vector<std::u32string> &getLines() const { return lines; }
    const std::vector<Button> &getButtons() const { return buttons; }
    // The button at a point of the box, or -1.
    int buttonAt(int x, int y) const;

    // The box with `focused` framed as the button Enter presses and `pressed` (or none,
    // -1) drawn held down, rows top first.
    std::vector<uint32_t> draw(int focused, int pressed);

    static constexpr uint32_t panelColour = 0xFFFFFF;

private:
    std::unique_ptr<BoxFace> face;
    std::vector<std::u32string> lines;
    std::vector<Button> buttons;
    BoxIcon::Kind icon;
    int scale;
    int width = 0, height = 0;
    int panelHeight = 0;
    bool fitsArea = true;
    int textLeft = 0, textTop = 0, iconLeft = 0, iconTop = 0;
};
