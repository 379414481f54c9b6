#pragma once

// Rows (from the top of the game's 800 x 600 client) of the overlay's text lines, where
// the end-to-end checks look for them on the screen.
inline constexpr int menuRowTop = 482, menuRowBottom = 506; // first menu row, baseline at overlay y 100
inline constexpr int panelTop = 15, panelBottom = 56;       // the two status rows, overlay y 565 and 550
inline constexpr int bannerTop = 184, bannerBottom = 206;   // the banner, baseline at overlay y 400
