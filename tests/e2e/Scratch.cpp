#include "e2e/Scratch.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

Scratch::Scratch(const std::string &prefix)
{
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    root = pattern;
}

Scratch::~Scratch()
{
    fs::remove_all(root);
}

fs::path Scratch::path(const std::string &relative) const
{
    return root / relative;
}

std::string Scratch::launcher(const std::string &lines) const
{
    fs::path script = root / "launch";
    std::ofstream(script) << "#!/bin/bash\n"
                          << lines << "\n";
    fs::permissions(script, fs::perms::owner_all);
    return script.string();
}

std::string Scratch::waitForGo() const
{
    return "for ((i = 0; i < 600; i++)); do [[ -e " + (root / "go").string() + " ]] && break; sleep 0.05; done";
}

void Scratch::go() const
{
    std::ofstream(root / "go") << "go\n";
}
