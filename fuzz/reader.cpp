// Any bytes through the data reader: records of words, floats and ints in a layout picked
// by the first byte. Nothing may crash, hang or read out of bounds, and what the reader
// gives must agree with a model of the format written apart from it: the same words, the
// same whole numbers (decimal digits converted here, the 32-bit range checked here), the
// same floats wherever the standard conversion reads the text alone, and a problem exactly
// where the model meets one.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include "data/DataReader.h"

namespace {
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The format on its own terms: a cursor over the whole text.
struct Model {
    std::string text;
    size_t p = 0;
    bool failed = false;

    bool skipSpace()
    {
        while (p < text.size() && isSpace(text[p]))
            ++p;
        return p < text.size();
    }
    size_t tokenEnd() const
    {
        size_t end = p;
        while (end < text.size() && !isSpace(text[end]))
            ++end;
        return end;
    }
    std::string word()
    {
        if (!skipSpace() || tokenEnd() - p > DataReader::maxWordLength) {
            failed = true;
            return {};
        }
        size_t end = tokenEnd();
        std::string result = text.substr(p, end - p);
        p = end;
        return result;
    }
    // Optional sign, then decimal digits; the value must fit in 32 bits.
    int32_t integer()
    {
        if (!skipSpace()) {
            failed = true;
            return 0;
        }
        size_t q = p;
        bool negative = false;
        if (text[q] == '+' || text[q] == '-')
            negative = text[q++] == '-';
        size_t digits = q;
        while (q < text.size() && text[q] >= '0' && text[q] <= '9')
            ++q;
        if (q == digits) {
            failed = true;
            return 0;
        }
        size_t first = digits;
        while (first + 1 < q && text[first] == '0')
            ++first;
        std::string magnitude = text.substr(first, q - first);
        const std::string limit = negative ? "2147483648" : "2147483647";
        if (magnitude.size() > limit.size() || (magnitude.size() == limit.size() && magnitude > limit)) {
            failed = true;
            return 0;
        }
        int64_t value = 0;
        for (char c : magnitude)
            value = value * 10 + (c - '0');
        p = q;
        return static_cast<int32_t>(negative ? -value : value);
    }
    // The text's length as a float comes from the C library; the value, where
    // std::from_chars can read the same text, from there.
    bool real(float &value, bool &checkable)
    {
        if (!skipSpace()) {
            failed = true;
            return false;
        }
        std::string rest = text.substr(p);
        char *end = nullptr;
        std::strtof(rest.c_str(), &end);
        size_t length = static_cast<size_t>(end - rest.c_str());
        if (length == 0) {
            failed = true;
            return false;
        }
        const char *start = rest.c_str();
        checkable = start[0] != '+' && std::strpbrk(std::string(start, length).c_str(), "xXnN") == nullptr;
        if (checkable) {
            auto [ptr, error] = std::from_chars(start, start + length, value);
            checkable = error == std::errc() && ptr == start + length;
        }
        p += length;
        return true;
    }
    void endRecord()
    {
        while (p < text.size() && text[p] != '\n')
            ++p;
        if (p < text.size())
            ++p;
    }
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const char *const layouts[] = {"sffd", "sffdd", "sdddddddddss", "s", "sfs", "sdsf"};
    const char *layout = layouts[data[0] % (sizeof layouts / sizeof *layouts)];
    std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    std::istringstream in(text);
    DataReader reader(in, "fuzz.txt");
    Model model{text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text};
    while (true) {
        bool started = reader.startRecord();
        if (started != model.skipSpace())
            __builtin_trap();
        if (!started)
            break;
        for (const char *field = layout; *field; ++field) {
            if (*field == 's') {
                std::string word = reader.word("word");
                std::string expected = model.word();
                if (word.size() > DataReader::maxWordLength || (reader.ok() && word != expected))
                    __builtin_trap();
            } else if (*field == 'f') {
                float value = reader.number<float>("float");
                float expected = 0.0f;
                bool checkable = false;
                bool read = model.real(expected, checkable);
                if (reader.ok() && read && checkable && !(value == expected || (std::isnan(value) && std::isnan(expected))))
                    __builtin_trap();
            } else {
                int32_t value = reader.number<int32_t>("int");
                int32_t expected = model.integer();
                if (reader.ok() && !model.failed && value != expected)
                    __builtin_trap();
            }
            if (reader.ok() != !model.failed)
                __builtin_trap();
            if (model.failed)
                break;
        }
        reader.endRecord();
        model.endRecord();
        if (model.failed)
            break;
    }
    // A problem always names the source first.
    if (!reader.ok() && reader.problem().rfind("fuzz.txt:", 0) != 0)
        __builtin_trap();
    if (reader.ok() != !model.failed)
        __builtin_trap();
    return 0;
}
