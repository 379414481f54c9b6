#pragma once

// Where the viewer stands and looks: applied as a look-at transform at the start of
// every frame. One process-wide instance with static lifetime, placed once by initGl.
class Camera {
public:
    void setEye(float x, float y, float z);
    void setTarget(float x, float y, float z);
    void apply() const;

    const float *getEye() const { return eye; }
    const float *getTarget() const { return target; }
    const float *getUp() const { return up; }

private:
    float eye[3] = {0.0f, 0.0f, 0.0f};
    float target[3] = {0.0f, 0.0f, 0.0f};
    float up[3] = {0.0f, 1.0f, 0.0f};
};
