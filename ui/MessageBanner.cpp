#include "ui/MessageBanner.h"

#include "ui/BitmapFont.h"

MessageBanner &MessageBanner::instance()
{
    static MessageBanner *banner = new MessageBanner;
    return *banner;
}

MessageBanner::MessageBanner()
    : font(new BitmapFont("Courier", 16))
{
}

void MessageBanner::show(const std::string &newText, int newX, int newY, int frames)
{
    text = newText;
    x = newX;
    y = newY;
    framesLeft = frames;
}

void MessageBanner::draw()
{
    // Counted down before the test, so a count of N shows in N - 1 frames. A spent count is
    // no longer lowered: however long the game runs it cannot wrap round to a positive one.
    if (framesLeft > 0)
        --framesLeft;
    if (framesLeft <= 0)
        return;
    beginOverlay();
    font->position[0] = static_cast<float>(x);
    font->position[1] = static_cast<float>(y);
    font->position[2] = 0.0f;
    font->printLiteral(text);
    endOverlay();
}
