#pragma once
#include <cstddef>
#include <streambuf>
#include <string>

// The game's standard output as the battle's trace writes it: a line goes to the
// descriptor only when the descriptor can take it without waiting, so a reader that does
// not read (a full pipe) holds up no frame and no close. Lines it cannot take yet wait, in
// order and whole, in a buffer of bounded size and are written on at each frame; once the
// buffer is full, further lines are dropped and counted, and one line on standard error
// says how many once the reader has caught up (or when the game ends). Made by runGame,
// which hands it to the battle as its trace's buffer; not on Win32.
class TraceWriter : public std::streambuf {
public:
    // out: where the trace goes; errors: where the line about dropped lines goes.
    TraceWriter(int out, int errors, std::size_t capacity);

    // Writes what the descriptor takes now without waiting; true when nothing waits.
    bool writeWaiting();
    // At the end of the game: writes on while the reader takes the lines, giving up once
    // the descriptor has had no room for patienceMs.
    void finish(int patienceMs);

    std::size_t waitingBytes() const { return waiting.size(); }
    std::size_t droppedLines() const { return dropped; }

    // At most this many bytes go in one write: a pipe with room for any takes them whole.
    static constexpr std::size_t chunk = 4096;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char *text, std::streamsize count) override;
    int sync() override;

private:
    void add(char c);
    void endLine();
    // One write of what waits, when the descriptor has room within timeoutMs; false when
    // it had none (or is gone).
    bool writeSome(int timeoutMs);
    void sayDropped();

    int out, errors;
    std::size_t capacity;
    std::string line;    // the line being written, not yet ended
    std::string waiting; // whole lines the descriptor has not taken yet
    std::size_t dropped = 0;
    bool gone = false; // the descriptor refused a write for good (no reader, a full disk)
};
