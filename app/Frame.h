#pragma once

// The GL state set once at start, the projection for the window's size, and one frame:
// the scene, the banner, then the two effects on top, then the buffer swap.
void initGl();
void resizeGl(int width, int height);
void renderFrame();
