#pragma once

// The GL state set once at start, the projection for the window's size, and one frame:
// the scene, the banner, then the two effects on top, then the buffer swap.
void initGl();
void resizeGl(int width, int height);
// The frame's drawing into the back buffer, without the swap (pixel tests and the frame
// benchmark read it back or swap it themselves).
void drawFrame();
// drawFrame, then the swap: what the message loop runs whenever no message is waiting.
void renderFrame();
