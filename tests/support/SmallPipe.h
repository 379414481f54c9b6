#pragma once
#include <fcntl.h>
#include <unistd.h>
#include <cstddef>
#include <string>

// A pipe of one page (4096 bytes, Linux's smallest), both ends held by the test, which
// reads its own end without waiting and only when it says so. Such a pipe reports room
// only while it holds nothing: it takes one write, then none until it is read. The trace
// writer's tests write into it directly; the game reaches its writing end by the test's
// /proc entry.
class SmallPipe {
public:
    SmallPipe()
    {
        if (pipe(ends) != 0 || fcntl(ends[1], F_SETPIPE_SZ, 4096) != 4096)
            ends[0] = ends[1] = -1;
        else
            fcntl(ends[0], F_SETFL, O_NONBLOCK); // the reader's end only: reading never waits
    }
    ~SmallPipe()
    {
        for (int end : ends)
            if (end >= 0)
                close(end);
    }
    SmallPipe(const SmallPipe &) = delete;
    SmallPipe &operator=(const SmallPipe &) = delete;

    bool ok() const { return ends[0] >= 0; }
    int writer() const { return ends[1]; }
    std::string writingEnd() const { return "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(ends[1]); }
    // Fills the pipe with one write of its whole page: no room is left for anyone.
    bool fill() const { return write(ends[1], filler().data(), filler().size()) == 4096; }
    static std::string filler() { return std::string(4095, '-') + "\n"; }
    // Everything in the pipe now.
    std::string drain()
    {
        std::string text;
        char buffer[8192];
        for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(got));
        return text;
    }

private:
    int ends[2] = {-1, -1};
};
