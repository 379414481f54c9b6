#include "platform/sdl/x11/DesktopScale.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>
#include "platform/sdl/x11/WindowProperty.h"

namespace {

// How well a resource line's name matches the query Xft.dpi (class Xft.Dpi), level by
// level, as Xlib's resource manager ranks its entries: a level matched by a component
// beats one skipped by a loose binding ("*"); a name beats a class, a class beats "?"; a
// tight binding (".") beats a loose one. 0 for a level skipped; -1 when it does not match.
struct Rank {
    int first = -1, second = -1;
    bool operator>=(const Rank &other) const
    {
        return first != other.first ? first > other.first : second >= other.second;
    }
};

int componentRank(const std::string &component, bool tight, const char *name, const char *className)
{
    int kind = component == name ? 2 : component == className ? 1 : component == "?" ? 0 : -1;
    return kind < 0 ? -1 : 1 + 2 * kind + (tight ? 1 : 0);
}

Rank rankOf(const std::string &spec)
{
    // The components with the binding before each.
    std::vector<std::pair<bool, std::string>> parts;
    bool tight = true;
    std::string component;
    for (std::size_t i = 0; i <= spec.size(); ++i) {
        char c = i < spec.size() ? spec[i] : '.';
        if (c != '.' && c != '*') {
            component += c;
            continue;
        }
        if (!component.empty()) {
            parts.emplace_back(tight, component);
            component.clear();
            tight = true;
        }
        if (c == '*')
            tight = false;
    }
    Rank rank;
    if (parts.size() == 2) {
        rank.first = componentRank(parts[0].second, parts[0].first, "Xft", "Xft");
        rank.second = componentRank(parts[1].second, parts[1].first, "dpi", "Dpi");
    } else if (parts.size() == 1 && !parts[0].first) {
        rank.first = 0;
        rank.second = componentRank(parts[0].second, false, "dpi", "Dpi");
    }
    if (rank.first < 0 || rank.second < 0)
        return {};
    return rank;
}

// A value's text as the resource manager reads it: "\n" a newline, "\\" a backslash,
// "\ddd" an octal byte, any other escaped character itself.
std::string unescape(const std::string &raw)
{
    std::string value;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            value += raw[i];
            continue;
        }
        char next = raw[++i];
        auto octal = [](char c) { return c >= '0' && c <= '7'; };
        if (next == 'n')
            value += '\n';
        else if (i + 2 < raw.size() && octal(next) && octal(raw[i + 1]) && octal(raw[i + 2])) {
            value += static_cast<char>(((next - '0') << 6) | ((raw[i + 1] - '0') << 3) | (raw[i + 2] - '0'));
            i += 2;
        } else
            value += next;
    }
    return value;
}

// Xft.dpi's value in the resources text, as xrdb leaves it in RESOURCE_MANAGER: the best
// ranked line naming it, the last of equals; "" when none does. Read here rather than
// with Xlib's resource manager, which any client's resources reach and which reads past
// its buffers on some names.
std::string dpiValue(const char *resources)
{
    // Lines ended by a newline not escaped with a backslash.
    std::string text;
    for (const char *c = resources; *c; ++c) {
        if (c[0] == '\\' && c[1] == '\n') {
            ++c;
            continue;
        }
        text += *c;
    }
    std::string found;
    Rank best;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '!' || line[first] == '#')
            continue;
        std::size_t colon = line.find(':', first);
        if (colon == std::string::npos)
            continue;
        std::size_t nameEnd = line.find_last_not_of(" \t", colon - 1);
        std::string spec = nameEnd == std::string::npos || nameEnd < first ? "" : line.substr(first, nameEnd + 1 - first);
        if (spec.find_first_of(" \t") != std::string::npos)
            continue;
        Rank rank = rankOf(spec);
        if (rank.first < 0 || !(rank >= best))
            continue;
        best = rank;
        std::size_t valueStart = line.find_first_not_of(" \t", colon + 1);
        found = valueStart == std::string::npos ? "" : unescape(line.substr(valueStart));
    }
    return found;
}


} // namespace

int DesktopScale::fromResources(const char *resources)
{
    if (!resources)
        return 1;
    std::string dpi = dpiValue(resources);
    char *end = nullptr;
    errno = 0;
    double dots = std::strtod(dpi.c_str(), &end);
    bool tooLarge = errno == ERANGE && dots > 1.0; // HUGE_VAL: a number past a double's range
    while (end != dpi.c_str() && (*end == ' ' || *end == '\t'))
        ++end;
    if (end == dpi.c_str() || *end != '\0')
        return 1;
    if (tooLarge)
        return maxFactor;
    if (!std::isfinite(dots) || dots < 96.0)
        return 1;
    return dots >= 96.0 * maxFactor ? maxFactor : static_cast<int>(std::floor(dots / 96.0));
}

int DesktopScale::fitting(int factor, int width, int height, int areaWidth, int areaHeight, int frameWidth,
                          int frameHeight)
{
    for (int f = std::min(factor, maxFactor); f > 1; --f)
        if (static_cast<long>(width) * f + frameWidth <= areaWidth &&
            static_cast<long>(height) * f + frameHeight <= areaHeight)
            return f;
    return 1;
}

int DesktopScale::ofWindow(SDL_Window *window, int width, int height)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 1;
    int factor = ofDisplay(info.info.x11.display);
    if (factor <= 1)
        return 1;
    Area area = workArea(info.info.x11.display);
    if (fitting(factor, width, height, area.width, area.height) <= 1)
        return 1;
    // The frame is the manager's and not scaled: a title bar over the work area's top
    // would push the window's bottom rows off the screen.
    Frame frame = frameOf(info.info.x11.display, info.info.x11.window);
    return fitting(factor, width, height, area.width, area.height, frame.left + frame.right,
                   frame.top + frame.bottom);
#else
    (void)window;
    (void)width;
    (void)height;
    return 1;
#endif
}

DesktopScale::Area DesktopScale::workArea(_XDisplay *display)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    int screen = DefaultScreen(display);
    Area area{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    Window root = RootWindow(display, screen);
    auto cardinals = [&](const char *name, std::vector<long> &values) {
        Atom property = XInternAtom(display, name, True);
        return property != None && WindowProperty::longs(display, root, property, XA_CARDINAL, values);
    };
    std::vector<long> workareas, current;
    if (!cardinals("_NET_WORKAREA", workareas) || workareas.size() < 4)
        return area;
    std::size_t desktop = cardinals("_NET_CURRENT_DESKTOP", current) && !current.empty()
                              ? static_cast<std::size_t>(current[0])
                              : 0;
    if (desktop >= workareas.size() / 4)
        desktop = 0;
    const long *found = &workareas[desktop * 4];
    // Only a part of the screen: a window manager's word cannot make the screen larger.
    if (found[2] > 0 && found[3] > 0 && found[2] <= area.width && found[3] <= area.height)
        area = {static_cast<int>(found[0]), static_cast<int>(found[1]), static_cast<int>(found[2]),
                static_cast<int>(found[3])};
    return area;
#else
    (void)display;
    return {};
#endif
}

DesktopScale::Frame DesktopScale::frameOf(_XDisplay *display, unsigned long window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    Window root = DefaultRootWindow(display);
    Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", True);
    Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", True);
    if (supported == None || request == None || extents == None)
        return {};
    std::vector<long> offered;
    if (!WindowProperty::longs(display, root, supported, XA_ATOM, offered) ||
        std::find(offered.begin(), offered.end(), static_cast<long>(request)) == offered.end())
        return {};
    XEvent ask{};
    ask.xclient.type = ClientMessage;
    ask.xclient.window = window;
    ask.xclient.message_type = request;
    ask.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ask);
    XFlush(display);
    // The answer is a property on the window: read until it is there, within the bound.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(frameWaitMs);
    std::vector<long> sides;
    while (!WindowProperty::longs(display, window, extents, XA_CARDINAL, sides) || sides.size() < 4) {
        if (std::chrono::steady_clock::now() >= until)
            return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    auto side = [](long value) { return value > 0 && value < 1 << 15 ? static_cast<int>(value) : 0; };
    return {side(sides[0]), side(sides[1]), side(sides[2]), side(sides[3])};
#else
    (void)display;
    (void)window;
    return {};
#endif
}

int DesktopScale::ofDisplay(_XDisplay *display)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    int opcode = 0, event = 0, error = 0;
    if (XQueryExtension(display, "XWAYLAND", &opcode, &event, &error))
        return 1;
    // Read from the root window now rather than as the connection found it: the desktop's
    // setting when the window is made.
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    int factor = 1;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, 0, 1 << 20, False, XA_STRING,
                           &type, &format, &count, &after, &data) == Success &&
        data) {
        if (type == XA_STRING && format == 8)
            factor = fromResources(reinterpret_cast<const char *>(data));
        XFree(data);
    }
    return factor;
#else
    (void)display;
    return 1;
#endif
}
