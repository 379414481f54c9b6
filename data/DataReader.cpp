#include "data/DataReader.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {
// How much of one line is kept at a time: any record's fields fit many times over.
constexpr std::size_t windowSize = 4096;
constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

// Whitespace as the C library's formatted input sees it in the "C" locale.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
}

DataReader::DataReader(std::istream &in_, std::string source) : in(in_), sourceName(std::move(source))
{
}

std::string DataReader::shown(const std::string &text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string result;
    for (std::size_t i = 0; i < text.size() && i < maxWordLength; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 32 || c >= 127) {
            result += "\\x";
            result += hex[c >> 4];
            result += hex[c & 15];
        } else {
            if (c == '\\')
                result += '\\';
            result += static_cast<char>(c);
        }
    }
    if (text.size() > maxWordLength)
        result += "...";
    return result;
}

std::string DataReader::quoted(const std::string &text)
{
    std::string result(1, '"');
    result += shown(text);
    result += '"';
    return result;
}

// One byte of the stream, counted against the bound; false at its end or on a problem.
bool DataReader::get(char &c)
{
    if (streamEnded || !ok())
        return false;
    if (bytesRead == maxFileBytes) {
        // One byte more than a data file may hold is one too many.
        if (in.peek() != std::char_traits<char>::eof())
            problemText = sourceName + ": larger than the " + std::to_string(maxFileBytes >> 20) +
                          " MiB a data file may hold";
        else if (in.bad())
            problemText = sourceName + ": cannot read the file";
        streamEnded = true;
        return false;
    }
    if (!in.get(c)) {
        if (in.bad())
            problemText = sourceName + ": cannot read the file";
        streamEnded = true;
        return false;
    }
    ++bytesRead;
    return true;
}

// Appends the current line's next bytes to `line`, up to its line break (read and left
// out) or until the window is full.
void DataReader::readLinePart()
{
    char c;
    lineGoesOn = false;
    while (line.size() < windowSize) {
        if (!get(c))
            return;
        if (c == '\n')
            return;
        line += c;
    }
    lineGoesOn = true;
}

bool DataReader::fetchLine()
{
    haveLine = false;
    pos = 0;
    line.clear();
    if (!ok() || streamEnded)
        return false;
    char c;
    if (!get(c))
        return false;
    ++lineNumber;
    haveLine = true;
    if (c != '\n') {
        line += c;
        readLinePart();
    } else {
        lineGoesOn = false;
    }
    // Some editors start a UTF-8 file with a byte-order mark; it is not part of the data.
    if (lineNumber == 1 && line.compare(0, sizeof byteOrderMark - 1, byteOrderMark) == 0)
        pos = sizeof byteOrderMark - 1;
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
            if (lineGoesOn) {
                line.clear();
                pos = 0;
                readLinePart();
                continue;
            }
        }
        if (!fetchLine())
            return false;
    }
}

std::size_t DataReader::tokenEnd() const
{
    std::size_t end = pos;
    while (end < line.size() && !isSpace(line[end]))
        ++end;
    return end;
}

// Makes sure the token at the reading position lies whole in `line` (up to a window's
// worth of it) when the line goes on beyond what is kept.
void DataReader::completeToken()
{
    if (!lineGoesOn || tokenEnd() < line.size())
        return;
    line.erase(0, pos);
    pos = 0;
    readLinePart();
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
    completeToken();
    std::size_t end = tokenEnd();
    if (end - pos > maxWordLength) {
        failHere(std::string(what) + " " + quoted(line.substr(pos, end - pos)) + " is longer than 63 characters");
        return {};
    }
    std::string result = line.substr(pos, end - pos);
    pos = end;
    lastTokenLine = lineNumber;
    return result;
}

bool DataReader::numberAhead(const char *what)
{
    if (!skipSpace()) {
        fail(lastTokenLine, std::string("expected a number for ") + what + ", found the end of the file");
        return false;
    }
    completeToken();
    return true;
}

void DataReader::notANumber(const char *what)
{
    failHere(std::string("expected a number for ") + what + ", found " + quoted(line.substr(pos, tokenEnd() - pos)));
}

void DataReader::pastNumber(std::size_t length)
{
    pos += length;
    lastTokenLine = lineNumber;
}

template <>
float DataReader::number<float>(const char *what)
{
    if (!numberAhead(what))
        return 0.0f;
    const char *start = line.c_str() + pos;
    char *end = nullptr;
    // Out-of-range text gives what the library gives: infinity, or zero for tiny values.
    float value = std::strtof(start, &end);
    if (end == start) {
        notANumber(what);
        return 0.0f;
    }
    pastNumber(static_cast<std::size_t>(end - start));
    return value;
}

template <>
int32_t DataReader::number<int32_t>(const char *what)
{
    if (!numberAhead(what))
        return 0;
    const char *start = line.c_str() + pos;
    char *end = nullptr;
    errno = 0;
    long long value = std::strtoll(start, &end, 10);
    if (end == start) {
        notANumber(what);
        return 0;
    }
    if (errno == ERANGE || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        failHere(std::string("the number for ") + what + " " + quoted(line.substr(pos, tokenEnd() - pos)) +
                 " is outside the 32-bit range");
        return 0;
    }
    pastNumber(static_cast<std::size_t>(end - start));
    return static_cast<int32_t>(value);
}

void DataReader::endRecord()
{
    // The rest of the line goes whole and unkept, so an overlong tail can never become a
    // record, nor fill memory.
    char c;
    while (haveLine && lineGoesOn && get(c))
        if (c == '\n')
            break;
    haveLine = false;
    lineGoesOn = false;
    line.clear();
    pos = 0;
}
