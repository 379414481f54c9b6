#include "app/TraceWriter.h"

// Win32's windowed programs have no standard descriptors to wait on: the trace goes to
// the C++ stream there as it is.
#ifndef _WIN32
#include <poll.h>
#include <unistd.h>
#include <cerrno>
#include <string>

TraceWriter::TraceWriter(int out_, int errors_, std::size_t capacity_) : out(out_), errors(errors_), capacity(capacity_)
{
}

TraceWriter::int_type TraceWriter::overflow(int_type c)
{
    if (!traits_type::eq_int_type(c, traits_type::eof()))
        add(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
}

std::streamsize TraceWriter::xsputn(const char *text, std::streamsize count)
{
    for (std::streamsize i = 0; i < count; ++i)
        add(text[i]);
    return count;
}

int TraceWriter::sync()
{
    writeWaiting();
    return 0;
}

void TraceWriter::add(char c)
{
    line += c;
    if (c == '\n')
        endLine();
}

void TraceWriter::endLine()
{
    if (gone) {
        line.clear();
        return;
    }
    // Whole lines only: a reader never gets half of one.
    if (waiting.size() + line.size() <= capacity)
        waiting += line;
    else
        ++dropped;
    line.clear();
    writeWaiting();
}

bool TraceWriter::writeWaiting()
{
    while (!waiting.empty() && writeSome(0)) {
    }
    // The reader has caught up with what was kept.
    if (dropped > 0 && waiting.empty())
        sayDropped();
    return waiting.empty();
}

void TraceWriter::finish(int patienceMs)
{
    if (!line.empty())
        endLine();
    while (!waiting.empty() && writeSome(patienceMs)) {
    }
    if (dropped > 0)
        sayDropped();
}

bool TraceWriter::writeSome(int timeoutMs)
{
    if (gone || waiting.empty())
        return false;
    pollfd room{out, POLLOUT, 0};
    int ready;
    do
        ready = poll(&room, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    if (ready <= 0)
        return false;
    std::size_t size = waiting.size() < chunk ? waiting.size() : chunk;
    ssize_t written;
    do
        written = ::write(out, waiting.data(), size);
    while (written < 0 && errno == EINTR);
    if (written < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return false;
        // The reader has gone or the file cannot grow: what waits can never be written.
        gone = true;
        waiting.clear();
        return false;
    }
    waiting.erase(0, static_cast<std::size_t>(written));
    return true;
}

void TraceWriter::sayDropped()
{
    std::string text = "battle: standard output was not being read: " + std::to_string(dropped) +
                       (dropped == 1 ? " trace line" : " trace lines") + " dropped\n";
    dropped = 0;
    // Standard error may be as stuck as the trace: said only when it takes the line now.
    pollfd room{errors, POLLOUT, 0};
    if (poll(&room, 1, 0) == 1 && (room.revents & POLLOUT))
        (void)!::write(errors, text.data(), text.size());
}

#endif
