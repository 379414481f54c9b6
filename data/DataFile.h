#pragma once
#include <fstream>
#include <string>

// One data file opened for reading: the only place the loaders touch the file system.
// Only a regular file is opened (a named pipe or a device could stall start-up or never
// end); otherwise problem() says why, under the file's shown name (the path relative to
// the game's folder). Loaders keep one on the stack while reading.
class DataFile {
public:
    // Opens path; shownName, when given, is what messages call the file.
    explicit DataFile(const std::string &path, const std::string &shownName = "");

    bool isOpen() const { return file.is_open(); }
    std::istream &stream() { return file; }
    const std::string &name() const { return shown; }
    // Why the file is not open, as "<name>: <what>", with the system's reason and the folder
    // looked in when opening it failed; empty once it is.
    const std::string &problem() const { return problemText; }

private:
    std::ifstream file;
    std::string shown;
    std::string problemText;
};
