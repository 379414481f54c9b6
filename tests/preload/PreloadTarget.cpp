// A library that says it has been loaded: its constructor adds its name to the environment
// variable PRELOAD_TARGET_LOADS of the process ("first second ...").
#include <cstdlib>
#include <string>

namespace {

[[gnu::constructor]] void loaded()
{
    const char *before = std::getenv("PRELOAD_TARGET_LOADS");
    std::string loads = before ? std::string(before) + " " : std::string();
    loads += PRELOAD_TARGET_NAME;
    setenv("PRELOAD_TARGET_LOADS", loads.c_str(), 1);
}

} // namespace
