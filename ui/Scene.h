#pragma once
#include <vector>

class Drawable;

// The ordered list of Drawables the frame draws, in the order they were added. It does
// not own them. Start-up creates the one Scene and keeps it in theScene.
class Scene {
public:
    void add(Drawable *drawable);
    void drawAll();

    const std::vector<Drawable *> &entries() const { return drawables; }

private:
    std::vector<Drawable *> drawables;
};

extern Scene *theScene;
