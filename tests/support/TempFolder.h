#pragma once
#include <sys/types.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// A folder of a test's own in the temporary directory (TMPDIR, else /tmp), removed with
// everything in it when the test ends: fixture files, copies of the shipped data a test
// spoils, launchers. Each test holds its own on its stack. A process that leaves through
// std::exit (a death test's child) runs no destructor, so the folders it made are removed
// when it exits too. Header only, as the rest of the kit.
class TempFolder {
public:
    // The folder's name begins with `prefix` ("battle-data"), made unique after it.
    explicit TempFolder(const std::string &prefix = "battle-test")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "cannot make a folder %s: %s\n", pattern.c_str(), std::strerror(errno));
            std::abort();
        }
        root = pattern;
        made(root, true);
    }
    ~TempFolder() { remove(); }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    const std::filesystem::path &path() const { return root; }
    std::filesystem::path path(const std::string &relative) const { return root / relative; }
    // The folder as a prefix for relative paths: ends with a slash.
    std::string prefix() const { return root.string() + "/"; }

    // Writes a file, making the folders on its way; whatever stood at its place goes first.
    void write(const std::string &relative, const std::string &content) const
    {
        std::filesystem::path file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::remove(file);
        std::ofstream(file, std::ios::binary) << content;
    }
    // Copies everything in the folder `source` (the shipped assets, say) into this one.
    void copyIn(const std::filesystem::path &source) const
    {
        std::filesystem::copy(source, root, std::filesystem::copy_options::recursive);
    }

    // Removes the folder now; the destructor then has nothing left to do.
    void remove()
    {
        if (root.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        made(root, false);
        root.clear();
    }

private:
    // The folders this process made and has not removed yet, with the process that made
    // them: a child forked from a test shares the list but not the folders' ownership.
    static void made(const std::filesystem::path &folder, bool live)
    {
        static std::mutex lock;
        static std::vector<std::pair<std::filesystem::path, pid_t>> folders;
        static bool atExit = false;
        std::lock_guard<std::mutex> hold(lock);
        if (!live) {
            std::erase_if(folders, [&](const auto &entry) { return entry.first == folder; });
            return;
        }
        folders.emplace_back(folder, getpid());
        if (!atExit) {
            atExit = true;
            std::atexit([] {
                for (const auto &[left, owner] : folders) {
                    std::error_code ignored;
                    if (owner == getpid())
                        std::filesystem::remove_all(left, ignored);
                }
            });
        }
    }

    std::filesystem::path root;
};
