#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

// Reads the records of one data file: words and numbers separated by any whitespace,
// line breaks included, each record ending with the rest of its line thrown away. Every
// loader reads through one of these. It never throws: the first problem is kept, as
// "<source>:<line>: <what>", and from then on every read gives nothing. Whatever the
// stream holds, the reader keeps at most a few KiB of it and reads at most maxFileBytes.
class DataReader {
public:
    static constexpr std::size_t maxWordLength = 63;
    // Far above what a data file holds; a longer stream is a problem of its own.
    static constexpr std::size_t maxFileBytes = std::size_t{1} << 20;

    DataReader(std::istream &in, std::string source);

    // Moves to the first word of the next record, skipping blank lines (and a UTF-8
    // byte-order mark at the start of the file). False at the end of the file (a clean
    // end) or once a problem has been found.
    bool startRecord();
    // The next run of non-whitespace characters; what names the field in messages.
    std::string word(const char *what);
    // The next number, converted as the C library converts "%f" (float) or "%d"
    // (int32_t, where a value outside its range is a problem).
    template <typename T>
    T number(const char *what);
    // Throws away the rest of the current line, however long it is, without keeping it.
    void endRecord();

    bool ok() const { return problemText.empty(); }
    const std::string &problem() const { return problemText; }
    // The line of the last word or number read.
    int tokenLine() const { return lastTokenLine; }
    // Keeps a problem the caller found at a line of this file.
    void fail(int line, const std::string &what);

    // Text from a data file as messages show it: every byte outside printable ASCII as
    // \xNN (control bytes would reach a terminal or a message box raw, and the bytes from
    // 128 up may print as nothing at all, as a byte-order mark does), a backslash doubled,
    // and no more than a word's 63 bytes of it, a longer run ending in "...".
    static std::string shown(const std::string &text);
    // The same in double quotes.
    static std::string quoted(const std::string &text);

private:
    bool get(char &c);
    void readLinePart();
    bool fetchLine();
    bool skipSpace();
    void completeToken();
    std::size_t tokenEnd() const;
    void failHere(const std::string &what);
    // The two halves of number() its types share: the next token readied (false, with the
    // error said, at the end of the file), and the error for a token that is no number.
    bool numberAhead(const char *what);
    void notANumber(const char *what);
    // Moves past `length` characters of a number just converted.
    void pastNumber(std::size_t length);

    std::istream &in;
    std::string sourceName;
    // The part of the current line being read: the whole line when it is short, else a
    // window that moves along it.
    std::string line;
    std::size_t pos = 0;
    bool haveLine = false;
    bool lineGoesOn = false; // the current line continues beyond `line` in the stream
    bool streamEnded = false;
    std::size_t bytesRead = 0;
    int lineNumber = 0;
    int lastTokenLine = 0;
    std::string problemText;
};

template <>
float DataReader::number<float>(const char *what);
template <>
int32_t DataReader::number<int32_t>(const char *what);
