#include "platform/web/WebPlatform.h"

#include <emscripten/html5.h>
#include <cstring>
#include "platform/Win.h"

namespace {

const char *const closeControl = "#close";
constexpr unsigned long keypadLocation = 3; // KeyboardEvent.DOM_KEY_LOCATION_NUMPAD

bool is(const char *a, const char *b)
{
    return std::strcmp(a, b) == 0;
}

// A keypad key by its position (`code`), as Win32 names it. With NumLock on the browser
// reports the keypad's digits as their characters (`key` "1", "."), with it off (or Shift
// held with it on) as the navigation keys ("End", "Delete"): that tells the two apart.
unsigned keypadKey(const EmscriptenKeyboardEvent &event)
{
    const char *code = event.code;
    if (std::strncmp(code, "Numpad", 6) != 0)
        return 0;
    const char *name = code + 6;
    bool digits = (event.key[0] >= '0' && event.key[0] <= '9' && event.key[1] == '\0') || is(event.key, ".") ||
                  is(event.key, ",");
    static const unsigned navigation[10] = {win::VK_INSERT, win::VK_END, win::VK_DOWN, win::VK_NEXT,
                                            win::VK_LEFT, win::VK_CLEAR, win::VK_RIGHT, win::VK_HOME,
                                            win::VK_UP, win::VK_PRIOR};
    if (name[0] >= '0' && name[0] <= '9' && name[1] == '\0') {
        unsigned digit = static_cast<unsigned>(name[0] - '0');
        return digits ? win::VK_NUMPAD0 + digit : navigation[digit];
    }
    if (is(name, "Decimal"))
        return digits ? win::VK_DECIMAL : win::VK_DELETE;
    if (is(name, "Enter"))
        return win::VK_RETURN;
    if (is(name, "Divide"))
        return win::VK_DIVIDE;
    if (is(name, "Multiply"))
        return win::VK_MULTIPLY;
    if (is(name, "Subtract"))
        return win::VK_SUBTRACT;
    if (is(name, "Add"))
        return win::VK_ADD;
    return 0;
}

// The virtual-key code of a key event as Win32 gives it, or 0 for a key the game has no
// code for.
unsigned virtualKey(const EmscriptenKeyboardEvent &event)
{
    if (event.location == keypadLocation || std::strncmp(event.code, "Numpad", 6) == 0)
        if (unsigned vk = keypadKey(event))
            return vk;
    if (is(event.code, "NumLock"))
        return win::VK_NUMLOCK;
    static const struct {
        const char *key;
        unsigned vk;
    } named[] = {
        {"ArrowLeft", win::VK_LEFT},
        {"ArrowUp", win::VK_UP},
        {"ArrowRight", win::VK_RIGHT},
        {"ArrowDown", win::VK_DOWN},
        {"Home", win::VK_HOME},
        {"End", win::VK_END},
        {"PageUp", win::VK_PRIOR},
        {"PageDown", win::VK_NEXT},
        {"Insert", win::VK_INSERT},
        {"Delete", win::VK_DELETE},
        {"Enter", win::VK_RETURN},
        {" ", win::VK_SPACE},
        {"Escape", win::VK_ESCAPE},
        {"Backspace", win::VK_BACK},
        {"Tab", win::VK_TAB},
        {"Shift", win::VK_SHIFT},
        {"Control", win::VK_CONTROL},
        {"Alt", win::VK_MENU},
    };
    for (const auto &entry : named)
        if (is(event.key, entry.key))
            return entry.vk;
    if (event.key[0] == 'F' && event.key[1] >= '1' && event.key[1] <= '9') {
        int number = event.key[1] - '0';
        if (event.key[2] >= '0' && event.key[2] <= '9' && event.key[3] == '\0')
            number = number * 10 + (event.key[2] - '0');
        else if (event.key[2] != '\0')
            number = 0;
        if (number >= 1 && number <= 12)
            return win::VK_F1 + static_cast<unsigned>(number - 1);
    }
    // Letters and digits by the layout's key, as the browser's key code gives them.
    if ((event.keyCode >= 'A' && event.keyCode <= 'Z') || (event.keyCode >= '0' && event.keyCode <= '9'))
        return static_cast<unsigned>(event.keyCode);
    return 0;
}

// Win32's extended keys: the arrow and navigation block beside the keypad, keypad Enter
// and Divide, the right-hand Ctrl and Alt, NumLock. Their lParam has bit 24 set.
bool isExtended(const EmscriptenKeyboardEvent &event)
{
    static const char *const codes[] = {"ArrowLeft", "ArrowUp", "ArrowRight", "ArrowDown", "Home",
                                        "End", "PageUp", "PageDown", "Insert", "Delete",
                                        "NumpadEnter", "NumpadDivide", "ControlRight", "AltRight", "NumLock"};
    for (const char *code : codes)
        if (is(event.code, code))
            return true;
    return false;
}

// The game's keys: their browser actions (scrolling, help, history, find, moving the
// focus away with Tab) must not run while the canvas has the focus, with or without
// modifiers. Other keys stay the browser's (reload, developer tools).
bool isGameKey(const EmscriptenKeyboardEvent &event, unsigned vk)
{
    if (event.location == keypadLocation)
        return true;
    switch (vk) {
    case win::VK_LEFT:
    case win::VK_UP:
    case win::VK_RIGHT:
    case win::VK_DOWN:
    case win::VK_RETURN:
    case win::VK_SPACE:
    case win::VK_F1:
    case win::VK_TAB:
        return true;
    default:
        return false;
    }
}

EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent *event, void *)
{
    if (eventType == EMSCRIPTEN_EVENT_KEYPRESS)
        return isGameKey(*event, virtualKey(*event));
    WebPlatform::instance().keyEvent(eventType == EMSCRIPTEN_EVENT_KEYDOWN, *event);
    return isGameKey(*event, virtualKey(*event));
}

EM_BOOL onClose(int, const EmscriptenMouseEvent *, void *)
{
    WebPlatform::instance().closeRequest();
    return EM_TRUE;
}

} // namespace

void WebPlatform::listen(bool on)
{
    auto keys = on ? onKey : nullptr;
    emscripten_set_keydown_callback(canvas, nullptr, EM_TRUE, keys);
    emscripten_set_keyup_callback(canvas, nullptr, EM_TRUE, keys);
    emscripten_set_keypress_callback(canvas, nullptr, EM_TRUE, keys);
    emscripten_set_click_callback(closeControl, nullptr, EM_TRUE, on ? onClose : nullptr);
}

void WebPlatform::keyEvent(bool down, const EmscriptenKeyboardEvent &event)
{
    if (!window)
        return;
    // The page gives no scan codes.
    KeyMessages::Stroke stroke;
    stroke.vk = virtualKey(event);
    stroke.down = down;
    stroke.repeat = event.repeat != 0;
    stroke.alt = event.altKey != 0;
    stroke.ctrl = event.ctrlKey != 0;
    stroke.extended = isExtended(event);
    if (!postKey(reinterpret_cast<WindowHandle>(window), stroke))
        return;
    shiftDown = event.shiftKey != 0;
}

bool WebPlatform::shiftHeld()
{
    return shiftDown;
}
