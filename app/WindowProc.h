#pragma once
#include "platform/Platform.h"

// The game window's procedure: size changes, the close request, and the keys that move
// the menu, confirm a command and burst the particles. Everything else goes to the default.
intptr_t windowProc(WindowHandle window, unsigned message, uintptr_t wParam, intptr_t lParam);
