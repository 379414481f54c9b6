#include "platform/web/WebPlatform.h"

WebPlatform &WebPlatform::instance()
{
    static WebPlatform *platform = new WebPlatform;
    return *platform;
}

Platform &builtInPlatform()
{
    return WebPlatform::instance();
}

ModuleHandle WebPlatform::getModuleHandle()
{
    static char module;
    return reinterpret_cast<ModuleHandle>(&module);
}
