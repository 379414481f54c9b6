#pragma once
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The game reads its data relative to the working directory: tests that use the
// process-wide catalogues run from the shipped assets folder.
inline void enterGameFolder()
{
    if (chdir(BATTLE_ASSETS) != 0)
        std::abort();
}

// A scratch folder for fixture files, removed with everything in it at the end of a test.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "battle-data-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        root = pattern;
    }
    ~TempFolder() { std::filesystem::remove_all(root); }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    void write(const std::string &relative, const std::string &content) const
    {
        std::filesystem::path file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    // The folder as a prefix for relative paths: ends with a slash.
    std::string prefix() const { return root.string() + "/"; }
    const std::filesystem::path &path() const { return root; }

private:
    std::filesystem::path root;
};
