#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

// Runs `read`, which is handed a named pipe at `path`, and says whether it waited for a
// writer: opening a pipe for reading blocks until one comes, so should `read` open it, a
// writer comes after five seconds to let it go, and the answer is true.
inline bool waitedForAWriter(const std::string &path, const std::function<void()> &read)
{
    if (mkfifo(path.c_str(), 0600) != 0)
        return true;
    std::atomic<bool> done{false}, rescued{false};
    std::thread rescue([&] {
        for (int i = 0; i < 50 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        int fd = done ? -1 : open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            rescued = true;
            close(fd);
        }
    });
    read();
    done = true;
    rescue.join();
    return rescued;
}
