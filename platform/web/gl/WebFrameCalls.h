#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// The game's GL calls of the frame under way, kept as bytes until the buffer swap: there
// they are drawn, unless they are exactly the calls of the last frame drawn, and then
// nothing is drawn, the canvas goes on showing that picture and the browser has nothing new
// to composite. The game's loop, clock and keys go on as ever; only the drawing is spared.
// Owned by the web GL layer: WebGl.cpp records and plays the calls, the swap ends the frame.
class WebFrameCalls {
public:
    static WebFrameCalls &instance();

    // One recorded call: its number, then its arguments as their bytes.
    template <typename... Values>
    void record(uint8_t call, const Values &...values)
    {
        bytes.push_back(call);
        (append(&values, sizeof values), ...);
        if (bytes.size() > limit)
            drawNow();
    }
    // A block of memory the call reads (pixels, list numbers), copied as it is now.
    void recordBlock(const void *data, size_t size);

    // Reads the recorded calls back, in order.
    class Reader {
    public:
        Reader(const uint8_t *at, const uint8_t *end) : at(at), end(end) {}
        bool done() const { return at >= end; }
        template <typename Value>
        Value take()
        {
            Value value;
            std::memcpy(&value, at, sizeof value);
            at += sizeof value;
            return value;
        }
        // A block recordBlock wrote; null for an empty one.
        const void *takeBlock();

    private:
        const uint8_t *at;
        const uint8_t *end;
    };

    // Draws what waits now, for a call that must see it drawn (a query): this frame is then
    // drawn as it comes and the next one is drawn whatever it holds.
    void drawNow();
    // The swap: draws the frame's calls unless they are the last drawn frame's own or the
    // frame has drawn already. True when it drew (or drew earlier), false when the picture
    // shown stays; `mustDraw` draws whatever the calls are.
    bool endFrame(bool mustDraw);

    // What the recorded frames came to, for the page: the frames drawn and the frames kept.
    unsigned long framesDrawn() const { return drawn; }
    unsigned long framesKept() const { return kept; }

private:
    WebFrameCalls() = default;
    void append(const void *data, size_t size);
    void play();

    // A frame that records more than this is drawn as it comes.
    static constexpr size_t limit = size_t{64} << 20;

    std::vector<uint8_t> bytes;    // the frame under way
    std::vector<uint8_t> lastDrawn;
    bool lastKnown = false;        // lastDrawn holds a whole frame that was drawn
    bool drewAlready = false;      // this frame drew part of its calls as they came
    bool playing = false;
    unsigned long drawn = 0, kept = 0;
};

// Plays one recorded call from `reader` (WebGl.cpp, where the calls are recorded).
void webGlPlay(WebFrameCalls::Reader &reader);
