#include "platform/sdl/x11/CaughtStandardError.h"

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>

CaughtStandardError::CaughtStandardError()
{
    // A file, not a pipe: however much is written, nothing waits for a reader.
    std::FILE *file = std::tmpfile();
    if (!file)
        return;
    kept = fcntl(fileno(file), F_DUPFD_CLOEXEC, 3);
    std::fclose(file);
    std::fflush(stderr);
    saved = kept >= 0 ? fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3) : -1;
    if (saved < 0 || dup2(kept, STDERR_FILENO) < 0) {
        if (saved >= 0)
            close(saved);
        if (kept >= 0)
            close(kept);
        saved = kept = -1;
    }
}

CaughtStandardError::~CaughtStandardError()
{
    release();
}

std::string CaughtStandardError::release()
{
    if (saved < 0)
        return "";
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    saved = -1;
    std::string text, line;
    char buffer[512];
    ssize_t got = 0;
    for (off_t at = 0; (got = pread(kept, buffer, sizeof buffer, at)) > 0 && text.size() < 4096; at += got) {
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] == '\n' || buffer[i] == '\r') {
                if (!line.empty())
                    text += (text.empty() ? "" : "; ") + line;
                line.clear();
            } else {
                line += buffer[i];
            }
        }
    }
    if (!line.empty())
        text += (text.empty() ? "" : "; ") + line;
    close(kept);
    kept = -1;
    return text;
}
