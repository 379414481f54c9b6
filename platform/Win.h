#pragma once
#include <cstdint>

// The numbers of the windowing system the game was designed on: messages, virtual keys,
// styles, message-box flags and answers. Every backend speaks them, so the game's window
// procedure and GlWindow read the same on any platform.
namespace win {

// Messages.
constexpr unsigned WM_SIZE = 0x0005;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_QUIT = 0x0012;
constexpr unsigned WM_KEYDOWN = 0x0100;
constexpr unsigned WM_KEYUP = 0x0101;
constexpr unsigned WM_CHAR = 0x0102;
// Keys pressed with Alt held, and F10: meant for the system (menus, Alt+F4), not the program.
constexpr unsigned WM_SYSKEYDOWN = 0x0104;
constexpr unsigned WM_SYSKEYUP = 0x0105;
constexpr unsigned WM_SYSCHAR = 0x0106;
constexpr unsigned WM_SYSCOMMAND = 0x0112;
constexpr uintptr_t SC_CLOSE = 0xF060;

// A key message's lParam above its repeat count (bits 0-15) and scan code (16-23). These
// are Win32's KF_EXTENDED, KF_ALTDOWN, KF_REPEAT and KF_UP (flags of HIWORD(lParam),
// 0x0100 to 0x8000) already shifted into the whole lParam, hence names of their own.
constexpr uint32_t LPARAM_EXTENDED = 0x01000000; // an extended key: the arrows beside the keypad, keypad Enter
constexpr uint32_t LPARAM_ALTDOWN = 0x20000000;  // Alt is held
constexpr uint32_t LPARAM_REPEAT = 0x40000000;   // the key was already down
constexpr uint32_t LPARAM_UP = 0x80000000;       // the key is being released

// Virtual-key codes.
constexpr unsigned VK_BACK = 0x08;
constexpr unsigned VK_TAB = 0x09;
constexpr unsigned VK_CLEAR = 0x0C;
constexpr unsigned VK_RETURN = 0x0D;
constexpr unsigned VK_SHIFT = 0x10;
constexpr unsigned VK_CONTROL = 0x11;
constexpr unsigned VK_MENU = 0x12; // Alt
constexpr unsigned VK_ESCAPE = 0x1B;
constexpr unsigned VK_SPACE = 0x20;
constexpr unsigned VK_PRIOR = 0x21; // Page Up
constexpr unsigned VK_NEXT = 0x22;  // Page Down
constexpr unsigned VK_END = 0x23;
constexpr unsigned VK_HOME = 0x24;
constexpr unsigned VK_LEFT = 0x25;
constexpr unsigned VK_UP = 0x26;
constexpr unsigned VK_RIGHT = 0x27;
constexpr unsigned VK_DOWN = 0x28;
constexpr unsigned VK_INSERT = 0x2D;
constexpr unsigned VK_DELETE = 0x2E;
constexpr unsigned VK_NUMPAD0 = 0x60; // to VK_NUMPAD9 = 0x69
constexpr unsigned VK_MULTIPLY = 0x6A;
constexpr unsigned VK_ADD = 0x6B;
constexpr unsigned VK_SUBTRACT = 0x6D;
constexpr unsigned VK_DECIMAL = 0x6E;
constexpr unsigned VK_DIVIDE = 0x6F;
constexpr unsigned VK_F1 = 0x70;
constexpr unsigned VK_F4 = 0x73;
constexpr unsigned VK_F10 = 0x79;
constexpr unsigned VK_NUMLOCK = 0x90;

// Window class styles, stock resources.
constexpr unsigned CS_VREDRAW = 0x0001;
constexpr unsigned CS_HREDRAW = 0x0002;
constexpr unsigned CS_OWNDC = 0x0020;
constexpr int IDI_WINLOGO = 32517;
constexpr int IDC_ARROW = 32512;

// Window styles.
constexpr uint32_t WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr uint32_t WS_POPUP = 0x80000000;
constexpr uint32_t WS_CLIPSIBLINGS = 0x04000000;
constexpr uint32_t WS_CLIPCHILDREN = 0x02000000;
constexpr uint32_t WS_EX_APPWINDOW = 0x00040000;
constexpr uint32_t WS_EX_WINDOWEDGE = 0x00000100;
constexpr int SW_SHOW = 5;

// Display-mode change.
constexpr uint32_t DM_BITSPERPEL = 0x00040000;
constexpr uint32_t DM_PELSWIDTH = 0x00080000;
constexpr uint32_t DM_PELSHEIGHT = 0x00100000;
constexpr uint32_t CDS_FULLSCREEN = 0x00000004;
constexpr long DISP_CHANGE_SUCCESSFUL = 0;
constexpr long DISP_CHANGE_FAILED = -1;

// Message boxes.
constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_YESNO = 0x04;
constexpr unsigned MB_ICONSTOP = 0x10;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Pixel formats.
constexpr uint32_t PFD_DOUBLEBUFFER = 0x01;
constexpr uint32_t PFD_DRAW_TO_WINDOW = 0x04;
constexpr uint32_t PFD_SUPPORT_OPENGL = 0x20;
constexpr uint8_t PFD_TYPE_RGBA = 0;
constexpr uint8_t PFD_MAIN_PLANE = 0;

// Fonts.
constexpr int FW_BOLD = 700;
constexpr unsigned ANSI_CHARSET = 0;
constexpr unsigned SYMBOL_CHARSET = 2;
constexpr unsigned OUT_TT_PRECIS = 4;
constexpr unsigned CLIP_DEFAULT_PRECIS = 0;
constexpr unsigned ANTIALIASED_QUALITY = 4;

} // namespace win
