#pragma once
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include "platform/Platform.h"

// What the Win32 backend's files share: our handles as the system's own (they are the
// same values), and the line that says why a system call failed. Static only.
class Win32System {
public:
    static HWND hwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
    static WindowHandle handle(HWND window) { return reinterpret_cast<WindowHandle>(window); }
    static HDC hdc(DeviceContext dc) { return reinterpret_cast<HDC>(dc); }
    static HGLRC hglrc(GlContext context) { return reinterpret_cast<HGLRC>(context); }
    static HINSTANCE hinstance(ModuleHandle module) { return reinterpret_cast<HINSTANCE>(module); }

    // Says on standard error why a start-up call failed, in the system's words for the
    // error the call left (GetLastError, cleared before the call), e.g. "battle: cannot
    // create the window: Cannot find window class. (error 1407)". The game is a windowed
    // program: this goes where standard error is redirected, beside the game's message box.
    static void sayWhy(const char *failed);
};
