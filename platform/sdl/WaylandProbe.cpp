#include "platform/sdl/WaylandProbe.h"

#include <poll.h>
#include <wayland-client.h>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

struct Listing {
    bool seat = false;
    bool done = false;
};

void global(void *data, wl_registry *, uint32_t, const char *interface, uint32_t)
{
    if (std::strcmp(interface, "wl_seat") == 0)
        static_cast<Listing *>(data)->seat = true;
}

void globalRemoved(void *, wl_registry *, uint32_t) {}

const wl_registry_listener registryListener = {global, globalRemoved};

void synced(void *data, wl_callback *, uint32_t)
{
    static_cast<Listing *>(data)->done = true;
}

const wl_callback_listener syncListener = {synced};

} // namespace

WaylandProbe::Result WaylandProbe::probe(const std::string &display, int timeoutMs)
{
    Result result;
    errno = 0;
    wl_display *connection = wl_display_connect(display.c_str());
    if (!connection) {
        result.reason = errno != 0 ? std::strerror(errno) : "the compositor refused the connection";
        return result;
    }
    Listing listing;
    wl_registry *registry = wl_display_get_registry(connection);
    wl_registry_add_listener(registry, &registryListener, &listing);
    // The compositor answers the sync once it has sent every global before it.
    wl_callback *sync = wl_display_sync(connection);
    wl_callback_add_listener(sync, &syncListener, &listing);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool failed = false;
    while (!listing.done && !failed) {
        while (wl_display_prepare_read(connection) != 0)
            wl_display_dispatch_pending(connection);
        if (wl_display_flush(connection) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(connection);
            failed = true;
            break;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd readable{wl_display_get_fd(connection), POLLIN, 0};
        int ready = left.count() > 0 ? poll(&readable, 1, static_cast<int>(left.count())) : 0;
        if (ready <= 0) {
            wl_display_cancel_read(connection);
            if (ready < 0 && errno == EINTR)
                continue;
            failed = true;
            break;
        }
        if (wl_display_read_events(connection) != 0 || wl_display_dispatch_pending(connection) < 0)
            failed = true;
    }
    if (failed)
        result.reason = "the compositor did not list its globals within " + std::to_string(timeoutMs / 1000) + " seconds";
    result.connected = listing.done;
    result.seat = listing.seat;
    wl_callback_destroy(sync);
    wl_registry_destroy(registry);
    wl_display_disconnect(connection);
    return result;
}
