#pragma once
#include <string>

class BitmapFont;

// The one-line announcement over the scene: shows a text at an overlay position for a
// number of frames. One per process, drawn by the frame after the scene.
class MessageBanner {
public:
    static MessageBanner &instance();

    void show(const std::string &text, int x, int y, int frames);
    void draw();

    const std::string &getText() const { return text; }
    int getFramesLeft() const { return framesLeft; }

private:
    MessageBanner();

    BitmapFont *font;
    std::string text;
    int x = 0, y = 0;
    int framesLeft = 0;
};
