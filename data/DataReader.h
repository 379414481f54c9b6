#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

// Reads the records of one data file: words and numbers separated by any whitespace,
// line breaks included, each record ending with the rest of its line thrown away. Every
// loader reads through one of these. It never throws: the first problem is kept, as
// "<source>:<line>: <what>", and from then on every read gives nothing.
class DataReader {
public:
    static constexpr std::size_t maxWordLength = 63;

    DataReader(std::istream &in, std::string source);

    // Moves to the first word of the next record, skipping blank lines. False at the end
    // of the file (a clean end) or once a problem has been found.
    bool startRecord();
    // The next run of non-whitespace characters; what names the field in messages.
    std::string word(const char *what);
    // The next number, converted as the C library converts "%f" (float) or "%d"
    // (int32_t, where a value outside its range is a problem).
    template <typename T>
    T number(const char *what);
    // Throws away the rest of the current line, however long it is.
    void endRecord();

    bool ok() const { return problemText.empty(); }
    const std::string &problem() const { return problemText; }
    const std::string &source() const { return sourceName; }
    // The line of the last word or number read.
    int tokenLine() const { return lastTokenLine; }
    // Keeps a problem the caller found at a line of this file.
    void fail(int line, const std::string &what);

private:
    bool fetchLine();
    bool skipSpace();
    std::string foundText() const;
    void failHere(const std::string &what);

    std::istream &in;
    std::string sourceName;
    std::string line;
    std::size_t pos = 0;
    bool haveLine = false;
    int lineNumber = 0;
    int lastTokenLine = 0;
    std::string problemText;
};

template <>
float DataReader::number<float>(const char *what);
template <>
int32_t DataReader::number<int32_t>(const char *what);
