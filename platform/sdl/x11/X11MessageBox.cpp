#include "platform/sdl/x11/X11MessageBox.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>
#include <algorithm>
#include <vector>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include "platform/Win.h"
#include "platform/sdl/x11/BoxFace.h"
#include "platform/sdl/x11/BoxPicture.h"
#include "platform/sdl/x11/CaughtStandardError.h"
#include "platform/sdl/x11/DesktopScale.h"
#include "platform/sdl/x11/WindowProperty.h"
#include "platform/sdl/x11/XErrorTrap.h"

namespace {

// The Motif hints' fields and bits that window managers read for a window's functions and
// decorations.
constexpr long mwmFunctions = 1, mwmDecorations = 2;
constexpr long mwmMove = 4, mwmClose = 32;
constexpr long mwmBorder = 2, mwmTitle = 8, mwmMenu = 16;

unsigned long pixelOf(const Visual *visual, uint32_t rgb)
{
    unsigned long pixel = 0;
    const unsigned long masks[] = {visual->red_mask, visual->green_mask, visual->blue_mask};
    for (int channel = 0; channel < 3; ++channel) {
        unsigned long mask = masks[channel];
        if (mask == 0)
            continue;
        int shift = std::countr_zero(mask);
        unsigned long top = mask >> shift;
        unsigned long value = (rgb >> (16 - 8 * channel)) & 0xff;
        pixel |= ((value * top + 127) / 255) << shift;
    }
    return pixel;
}

Atom atom(Display *display, const char *name)
{
    return XInternAtom(display, name, False);
}

// Room kept above a box for a window manager's title bar and at each side for its frame,
// at 96 dpi.
constexpr int titleBarAllowance = 32;
constexpr int frameAllowance = 4;

// Whether a window manager manages the screen (it names itself on the root window).
bool managedScreen(Display *display);

} // namespace

int X11MessageBox::show(const char *text, const char *caption, unsigned type, unsigned long owner)
{
    // A server that turns the box's connection away leaves the text to the caller, which
    // says it; Xlib's own words of the refusal are not said as well.
    CaughtStandardError caught;
    Display *display = XOpenDisplay(nullptr);
    int error = errno;
    caught.release();
    // At the open-files limit the catching itself may take the last descriptors the
    // connection needed: then the box is tried once more without it.
    if (!display && error == EMFILE)
        display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    int screen = DefaultScreen(display);
    const Visual *visual = DefaultVisual(display, screen);
    if (visual->c_class != TrueColor) {
        XCloseDisplay(display);
        return 0;
    }
    // As on Win32, the first button is the default one: OK, or Yes on a question.
    bool question = (type & 0x0f) == win::MB_YESNO;
    std::vector<BoxPicture::Button> buttons;
    if (question)
        buttons = {{win::IDYES, "Yes"}, {win::IDNO, "No"}};
    else
        buttons = {{win::IDOK, "OK"}};
    // Inside the screen's work area, with room for a window manager's frame and title bar:
    // at the desktop's factor, or at a smaller one where the box would not fit, its text
    // wrapped narrower and cut where the screen is too small for it all.
    DesktopScale::Area area = DesktopScale::workArea(display);
    std::unique_ptr<BoxPicture> picture;
    for (int scale = DesktopScale::ofDisplay(display); scale >= 1 && !(picture && picture->fits()); --scale) {
        // Without any font installed, the server's own.
        std::unique_ptr<BoxFace> face = BoxFace::open(BoxPicture::textPixels * scale);
        if (!face)
            face = BoxFace::openServerFont(display, scale);
        if (!face)
            break;
        bool framed = managedScreen(display);
        int titleBar = framed ? titleBarAllowance * scale : 0, sides = framed ? 2 * frameAllowance * scale : 0;
        picture = std::make_unique<BoxPicture>(std::move(face), text ? text : "", BoxIcon::ofType(type), buttons,
                                               scale, area.width - sides, area.height - titleBar);
    }
    if (!picture) {
        XCloseDisplay(display);
        return 0;
    }
    // Errors of the box's own requests (a focus given to a window a window manager has
    // just unmapped, a restored focus whose window is gone) are no reason to end the game.
    XErrorTrap::install();
    XErrorTrap::ignore(display);
    int answer = 0;
    {
        X11MessageBox box(display, std::move(picture), question);
        box.areaX = area.x;
        box.areaY = area.y;
        box.areaWidth = area.width;
        box.areaHeight = area.height;
        if (box.createWindow(caption ? caption : "", owner))
            answer = box.run();
    }
    XSync(display, False);
    XErrorTrap::forget(display);
    XCloseDisplay(display);
    return answer;
}

X11MessageBox::X11MessageBox(_XDisplay *display_, std::unique_ptr<BoxPicture> picture_, bool question_)
    : display(display_), picture(std::move(picture_)), question(question_)
{
}

X11MessageBox::~X11MessageBox()
{
    if (!window)
        return;
    bool managed = windowManagerRuns();
    XDestroyWindow(display, window);
    // On a bare server the keyboard goes back where it was before the box took it (a
    // window manager does that itself), unless the player has moved it meanwhile.
    Window now = 0;
    int revert = 0;
    XGetInputFocus(display, &now, &revert);
    if (!managed && (now == PointerRoot || now == None) && previousFocus != now) {
        XWindowAttributes attributes;
        bool usable = previousFocus == PointerRoot || previousFocus == None ||
                      (XGetWindowAttributes(display, previousFocus, &attributes) &&
                       attributes.map_state == IsViewable);
        if (usable)
            XSetInputFocus(display, previousFocus, previousRevert, CurrentTime);
    }
    XSync(display, False);
}

bool X11MessageBox::createWindow(const std::string &caption, unsigned long owner)
{
    int width = picture->getWidth(), height = picture->getHeight();
    int screen = DefaultScreen(display);
    Window root = RootWindow(display, screen);
    // In the middle of the work area, as the system places a box; its top left corner
    // inside it where it is larger.
    int x = areaX + std::max(0, (areaWidth - width) / 2);
    int y = areaY + std::max(0, (areaHeight - height) / 2);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = pixelOf(DefaultVisual(display, screen), BoxPicture::panelColour);
    attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            StructureNotifyMask;
    window = XCreateWindow(display, root, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                           CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    if (!window)
        return false;

    // A fixed size where the box was put; it takes the keyboard as a dialog of the program's.
    XSizeHints *size = XAllocSizeHints();
    XWMHints *hints = XAllocWMHints();
    if (!size || !hints) {
        XFree(size);
        XFree(hints);
        return false;
    }
    size->flags = PPosition | USPosition | PMinSize | PMaxSize;
    size->x = x;
    size->y = y;
    size->min_width = size->max_width = width;
    size->min_height = size->max_height = height;
    hints->flags = InputHint | StateHint;
    hints->input = True;
    hints->initial_state = NormalState;
    // The class as desktop tools know a Win32 dialog's, the instance the program's name.
    std::string instance = program_invocation_short_name;
    std::string className = "#32770";
    XClassHint classHint{instance.data(), className.data()};
    Xutf8SetWMProperties(display, window, caption.c_str(), caption.c_str(), nullptr, 0, size, hints, &classHint);
    XFree(size);
    XFree(hints);
    Atom utf8 = atom(display, "UTF8_STRING");
    XChangeProperty(display, window, atom(display, "_NET_WM_NAME"), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(caption.data()), static_cast<int>(caption.size()));
    long pid = static_cast<long>(getpid());
    XChangeProperty(display, window, atom(display, "_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&pid), 1);
    Atom dialog = atom(display, "_NET_WM_WINDOW_TYPE_DIALOG");
    XChangeProperty(display, window, atom(display, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&dialog), 1);
    if (owner) {
        XSetTransientForHint(display, window, owner);
        Atom modal = atom(display, "_NET_WM_STATE_MODAL");
        XChangeProperty(display, window, atom(display, "_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&modal), 1);
    }
    // Moved, never resized; a question has no close button to offer (the system greys
    // it), an OK box's closes it with OK.
    long motif[5] = {mwmFunctions | mwmDecorations, question ? mwmMove : mwmMove | mwmClose,
                     mwmBorder | mwmTitle | mwmMenu, 0, 0};
    Atom motifHints = atom(display, "_MOTIF_WM_HINTS");
    XChangeProperty(display, window, motifHints, motifHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(motif), 5);
    deleteAtom = atom(display, "WM_DELETE_WINDOW");
    Atom protocols[] = {static_cast<Atom>(deleteAtom)};
    XSetWMProtocols(display, window, protocols, 1);

    XGetInputFocus(display, &previousFocus, &previousRevert);
    XMapRaised(display, window);
    XFlush(display);
    return true;
}

int X11MessageBox::run()
{
    Atom wmProtocols = atom(display, "WM_PROTOCOLS");
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.xany.window != window)
            continue;
        int answer = 0;
        switch (event.type) {
        case MapNotify:
            takeFocus();
            break;
        case Expose:
            if (event.xexpose.count == 0)
                paint();
            takeFocus();
            break;
        case KeyPress:
        case KeyRelease: {
            KeySym key = NoSymbol;
            char typed[8];
            XLookupString(&event.xkey, typed, sizeof typed, &key, nullptr);
            answer = onKey(event.xkey.keycode, key, event.xkey.state, event.type == KeyPress);
            break;
        }
        case ButtonPress:
        case ButtonRelease:
            answer = onButton(event.xbutton.button, event.xbutton.x, event.xbutton.y, event.type == ButtonPress);
            break;
        case ClientMessage:
            // The close button: OK on an OK box, nothing on a question.
            if (event.xclient.message_type == wmProtocols &&
                static_cast<unsigned long>(event.xclient.data.l[0]) == deleteAtom && !question)
                answer = win::IDOK;
            break;
        default:
            break;
        }
        if (answer != 0)
            return answer;
    }
}

// Once the box can be seen: the keyboard, asked of the window manager where one runs (it
// raises the box too) and set on the box itself, which is all a bare server needs.
void X11MessageBox::takeFocus()
{
    if (focusAsked)
        return;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return;
    focusAsked = true;
    if (windowManagerRuns()) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = atom(display, "_NET_ACTIVE_WINDOW");
        event.xclient.format = 32;
        event.xclient.data.l[0] = 1; // asked by the program itself
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
    }
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XFlush(display);
}

bool X11MessageBox::windowManagerRuns()
{
    return managedScreen(display);
}

namespace {

bool managedScreen(Display *display)
{
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    std::vector<long> named;
    return WindowProperty::longs(display, DefaultRootWindow(display), check, XA_WINDOW, named) && named.size() == 1;
}

} // namespace

// A key gives its answer as it comes up, as a click does: only a key that went down in the
// box answers, and its release does not fall to the window that has the keyboard next.
int X11MessageBox::onKey(unsigned code, unsigned long key, unsigned modifiers, bool press)
{
    if (!press) {
        if (armedCode == 0 || code != armedCode)
            return 0;
        int answer = armedAnswer;
        armedCode = 0;
        armedAnswer = 0;
        pressed = -1;
        return answer;
    }
    int focusedAnswer = picture->getButtons()[static_cast<std::size_t>(focused)].answer;
    int answer = 0;
    switch (key) {
    case XK_Return:
    case XK_KP_Enter:
        answer = focusedAnswer;
        break;
    case XK_space:
        // The focused button shows itself held down until Space comes up.
        answer = focusedAnswer;
        pressed = focused;
        paint();
        break;
    case XK_Escape:
        answer = question ? 0 : win::IDOK;
        break;
    case XK_F4:
        // Alt+F4 where no window manager takes it: the close button's answer.
        answer = (modifiers & Mod1Mask) && !question ? win::IDOK : 0;
        break;
    case XK_y:
    case XK_Y:
        answer = question ? win::IDYES : 0;
        break;
    case XK_n:
    case XK_N:
        answer = question ? win::IDNO : 0;
        break;
    case XK_Tab:
        moveFocus((modifiers & ShiftMask) ? -1 : 1);
        break;
    case XK_ISO_Left_Tab:
    case XK_Left:
    case XK_Up:
        moveFocus(-1);
        break;
    case XK_Right:
    case XK_Down:
        moveFocus(1);
        break;
    default:
        break;
    }
    if (answer != 0) {
        armedCode = code;
        armedAnswer = answer;
    }
    return 0;
}

int X11MessageBox::onButton(unsigned button, int x, int y, bool press)
{
    if (button != Button1)
        return 0;
    int hit = picture->buttonAt(x, y);
    if (press) {
        pressed = hit;
        if (hit >= 0)
            focused = hit;
        paint();
        return 0;
    }
    // A click is a press and a release on the same button.
    int held = pressed;
    pressed = -1;
    paint();
    return held >= 0 && held == hit ? picture->getButtons()[static_cast<std::size_t>(hit)].answer : 0;
}

void X11MessageBox::moveFocus(int step)
{
    if (armedCode != 0)
        return;
    int count = static_cast<int>(picture->getButtons().size());
    focused = (focused + step + count) % count;
    paint();
}

void X11MessageBox::paint()
{
    std::vector<uint32_t> pixels = picture->draw(focused, pressed);
    int width = picture->getWidth(), height = picture->getHeight();
    int screen = DefaultScreen(display);
    Visual *visual = DefaultVisual(display, screen);
    XImage *image = XCreateImage(display, visual, static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, 0,
                                 nullptr, static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (!image)
        return;
    image->data = static_cast<char *>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) *
                                                  static_cast<std::size_t>(height)));
    if (!image->data) {
        XDestroyImage(image);
        return;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            XPutPixel(image, x, y,
                      pixelOf(visual, pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                             static_cast<std::size_t>(x)]));
    XPutImage(display, window, DefaultGC(display, screen), image, 0, 0, 0, 0, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    XDestroyImage(image);
    XFlush(display);
}
