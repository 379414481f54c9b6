#pragma once
#include <fstream>
#include <string>

// One data file opened for reading: the only place the loaders touch the file system.
// A file that cannot be opened is reported as the data problem under its shown name
// (the path relative to the game's folder). Loaders keep one on the stack while reading.
class DataFile {
public:
    // Opens path; shownName, when given, is what messages call the file.
    explicit DataFile(const std::string &path, const std::string &shownName = "");

    bool isOpen() const { return file.is_open(); }
    std::istream &stream() { return file; }
    const std::string &name() const { return shown; }

private:
    std::ifstream file;
    std::string shown;
};
