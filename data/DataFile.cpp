#include "data/DataFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include "common/RegularFile.h"

namespace {

// The folder a file's shown name was looked for in: the working directory or the root
// before it, made absolute (the path less as many parts as the shown name has); empty
// when the shown name is a whole path from the root.
std::string folderOf(const std::string &path, const std::string &shown)
{
    std::filesystem::path name(shown);
    if (shown.empty() || name.is_absolute() || shown.front() == '/')
        return "";
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(path, error).lexically_normal();
    if (error)
        return "";
    for (auto part = name.begin(); part != name.end(); ++part)
        folder = folder.parent_path();
    return folder.string();
}

} // namespace

DataFile::DataFile(const std::string &path, const std::string &shownName)
    : shown(shownName.empty() ? path : shownName)
{
    if (pathKind(path) == PathKind::Other) {
        problemText = shown + ": not a regular file";
        return;
    }
    errno = 0;
    file.open(path, std::ios::in | std::ios::binary);
    if (file.is_open())
        return;
    // The system's reason (no such file, too many open files, no permission) and where the
    // game looked, which a player started from another folder needs to know.
    int error = errno;
    problemText = shown + ": cannot open the file";
    if (error != 0)
        problemText += std::string(": ") + std::strerror(error);
    std::string folder = folderOf(path, shown);
    if (!folder.empty())
        problemText += " (looked for in " + folder + ")";
}
