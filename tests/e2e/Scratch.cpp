#include "e2e/Scratch.h"

#include <fstream>

namespace fs = std::filesystem;

std::string Scratch::launcher(const std::string &lines) const
{
    fs::path script = path("launch");
    std::ofstream(script) << "#!/bin/bash\n"
                          << lines << "\n";
    fs::permissions(script, fs::perms::owner_all);
    return script.string();
}

std::string Scratch::waitForGo() const
{
    return "for ((i = 0; i < 600; i++)); do [[ -e " + quoted(path("go")) + " ]] && break; sleep 0.05; done";
}

void Scratch::go() const
{
    std::ofstream(path("go")) << "go\n";
}

std::string Scratch::quoted(const fs::path &path)
{
    std::string out = "'";
    for (char c : path.string())
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
