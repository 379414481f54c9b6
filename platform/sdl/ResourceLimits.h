#pragma once
#include <cstdint>
#include <string>

// Which of the process's resource limits a failed start-up has met: a small address space
// (ulimit -v) makes the GL driver fail to load, and too few file descriptors (ulimit -n)
// make the X connections fail, each with a library's word for its side effect. Asked by
// the platform when a window, a context or the video cannot be had, to say the limit first.
class ResourceLimits {
public:
    // The limit that is reached now, as a clause to stand before the library's own words
    // ("the address space limit (ulimit -v) of 200000 KiB leaves less than 256 MiB free");
    // empty when neither is.
    static std::string reached();
    // A failure's words with the limit reached first, the words after it in brackets;
    // the words alone when no limit is reached.
    static std::string explain(const std::string &words);

    // The clauses themselves, for what was measured. Limits in bytes and descriptors.
    static std::string addressSpaceText(uint64_t limitBytes, uint64_t freeBytesBelow);
    static std::string openFilesText(uint64_t limit, uint64_t open);

    // Less than this much address space to map into, or fewer free descriptors than this,
    // is too little for a start-up (the GL driver alone maps more; the X connections, the
    // GL driver and the fonts hold more).
    static constexpr uint64_t addressSpaceNeeded = uint64_t{256} << 20;
    static constexpr uint64_t descriptorsNeeded = 16;
};
