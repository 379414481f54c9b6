#pragma once
#include "platform/Platform.h"

// Takes every waiting message for the window and hands it to the window procedure; when
// none is waiting, draws one frame. Returns the quit request's exit status. Never blocks.
int runMessageLoop(WindowHandle window, void (*frame)());
