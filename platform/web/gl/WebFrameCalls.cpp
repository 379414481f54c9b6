#include "platform/web/gl/WebFrameCalls.h"

WebFrameCalls &WebFrameCalls::instance()
{
    static WebFrameCalls *made = new WebFrameCalls;
    return *made;
}

void WebFrameCalls::append(const void *data, size_t size)
{
    const auto *from = static_cast<const uint8_t *>(data);
    bytes.insert(bytes.end(), from, from + size);
}

void WebFrameCalls::recordBlock(const void *data, size_t size)
{
    if (!data)
        size = 0;
    append(&size, sizeof size);
    if (size > 0)
        append(data, size);
    if (bytes.size() > limit)
        drawNow();
}

const void *WebFrameCalls::Reader::takeBlock()
{
    auto size = take<size_t>();
    const uint8_t *block = at;
    at += size;
    return size > 0 ? block : nullptr;
}

void WebFrameCalls::play()
{
    // A call played may record nothing: the recording is set aside while it plays.
    std::vector<uint8_t> calls;
    calls.swap(bytes);
    playing = true;
    Reader reader(calls.data(), calls.data() + calls.size());
    while (!reader.done())
        webGlPlay(reader);
    playing = false;
    bytes.swap(calls);
}

void WebFrameCalls::drawNow()
{
    if (playing)
        return;
    play();
    bytes.clear();
    drewAlready = true;
    lastKnown = false;
}

bool WebFrameCalls::endFrame(bool mustDraw)
{
    bool draws = drewAlready || mustDraw || !lastKnown || bytes != lastDrawn;
    if (draws) {
        play();
        // A frame drawn in parts is not known whole: the next one is drawn too.
        lastKnown = !drewAlready;
        lastDrawn.swap(bytes);
        ++drawn;
    } else {
        ++kept;
    }
    bytes.clear();
    drewAlready = false;
    return draws;
}
