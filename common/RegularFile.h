#pragma once
#include <filesystem>
#include <string>
#include <system_error>

// What is at a path the game is about to read. Only regular files are opened: a named
// pipe would block start-up until a writer comes, and a device or a directory never
// gives a file's worth of data.
// clang-format off
enum class PathKind { Missing, RegularFile, Other };
// clang-format on

inline PathKind pathKind(const std::string &path)
{
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found || status.type() == std::filesystem::file_type::none)
        return PathKind::Missing;
    if (status.type() != std::filesystem::file_type::regular)
        return PathKind::Other;
    return PathKind::RegularFile;
}
