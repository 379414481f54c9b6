#pragma once
#include <map>
#include <string>
#include "platform/Platform.h"

// The window classes registered with a backend that keeps its own (SDL, the web page), by
// name: a class with a name and a procedure registers once and unregisters once, and a
// window is made from one. Part of QueuedPlatform.
class WindowClasses {
public:
    bool add(const WindowClass &windowClass);
    bool remove(const char *className);
    // The registered class of that name, or null.
    const WindowClass *find(const char *className) const;

private:
    std::map<std::string, WindowClass> classes;
};
