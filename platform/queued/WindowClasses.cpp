#include "platform/queued/WindowClasses.h"

bool WindowClasses::add(const WindowClass &windowClass)
{
    if (!windowClass.className || !windowClass.proc || classes.count(windowClass.className))
        return false;
    classes[windowClass.className] = windowClass;
    return true;
}

bool WindowClasses::remove(const char *className)
{
    return className && classes.erase(className) == 1;
}

const WindowClass *WindowClasses::find(const char *className) const
{
    auto found = className ? classes.find(className) : classes.end();
    return found == classes.end() ? nullptr : &found->second;
}
