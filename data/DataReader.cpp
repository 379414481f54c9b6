#include "data/DataReader.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {
// Whitespace as the C library's formatted input sees it in the "C" locale.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
}

DataReader::DataReader(std::istream &in_, std::string source) : in(in_), sourceName(std::move(source))
{
}

bool DataReader::fetchLine()
{
    haveLine = false;
    pos = 0;
    line.clear();
    if (!ok() || !std::getline(in, line)) {
        if (ok() && in.bad())
            problemText = sourceName + ": cannot read the file";
        return false;
    }
    ++lineNumber;
    haveLine = true;
    return true;
}

// Steps over whitespace, across line breaks; true when a non-space character is next.
bool DataReader::skipSpace()
{
    for (;;) {
        if (!ok())
            return false;
        if (haveLine) {
            while (pos < line.size() && isSpace(line[pos]))
                ++pos;
            if (pos < line.size())
                return true;
        }
        if (!fetchLine())
            return false;
    }
}

// The word at the reading position, quoted for a message: unprintable bytes as '?' and
// long runs cut short.
std::string DataReader::foundText() const
{
    std::string text;
    std::size_t end = pos;
    while (end < line.size() && !isSpace(line[end]))
        ++end;
    for (std::size_t i = pos; i < end && text.size() < maxWordLength; ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        text += (c < 32 || c == 127) ? '?' : static_cast<char>(c);
    }
    if (end - pos > maxWordLength)
        text += "...";
    return "\"" + text + "\"";
}

void DataReader::fail(int atLine, const std::string &what)
{
    if (ok())
        problemText = sourceName + ":" + std::to_string(atLine) + ": " + what;
}

void DataReader::failHere(const std::string &what)
{
    fail(lineNumber, what);
}

bool DataReader::startRecord()
{
    return skipSpace();
}

std::string DataReader::word(const char *what)
{
    if (!skipSpace()) {
        fail(lastTokenLine, std::string("expected a word for ") + what + ", found the end of the file");
        return {};
    }
    std::size_t end = pos;
    while (end < line.size() && !isSpace(line[end]))
        ++end;
    if (end - pos > maxWordLength) {
        failHere(std::string(what) + " " + foundText() + " is longer than 63 characters");
        return {};
    }
    std::string result = line.substr(pos, end - pos);
    pos = end;
    lastTokenLine = lineNumber;
    return result;
}

template <>
float DataReader::number<float>(const char *what)
{
    if (!skipSpace()) {
        fail(lastTokenLine, std::string("expected a number for ") + what + ", found the end of the file");
        return 0.0f;
    }
    const char *start = line.c_str() + pos;
    char *end = nullptr;
    // Out-of-range text gives what the library gives: infinity, or zero for tiny values.
    float value = std::strtof(start, &end);
    if (end == start) {
        failHere(std::string("expected a number for ") + what + ", found " + foundText());
        return 0.0f;
    }
    pos += static_cast<std::size_t>(end - start);
    lastTokenLine = lineNumber;
    return value;
}

template <>
int32_t DataReader::number<int32_t>(const char *what)
{
    if (!skipSpace()) {
        fail(lastTokenLine, std::string("expected a number for ") + what + ", found the end of the file");
        return 0;
    }
    const char *start = line.c_str() + pos;
    char *end = nullptr;
    errno = 0;
    long long value = std::strtoll(start, &end, 10);
    if (end == start) {
        failHere(std::string("expected a number for ") + what + ", found " + foundText());
        return 0;
    }
    if (errno == ERANGE || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        failHere(std::string("the number for ") + what + " " + foundText() + " is outside the 32-bit range");
        return 0;
    }
    pos += static_cast<std::size_t>(end - start);
    lastTokenLine = lineNumber;
    return static_cast<int32_t>(value);
}

void DataReader::endRecord()
{
    // The rest of the line goes whole, so an overlong tail can never become a record.
    haveLine = false;
    pos = 0;
}
