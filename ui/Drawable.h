#pragma once

// Everything the frame draws: one operation, no data. Nothing is ever destroyed through
// a Drawable pointer, so it has no virtual destructor on purpose.
class Drawable {
public:
    virtual void draw() = 0;

protected:
    ~Drawable() = default;
};
