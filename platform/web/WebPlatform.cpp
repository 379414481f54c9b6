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

WebPlatform::WebPlatform()
    : queue([this](WindowHandle handle) {
          WindowObject *object = windowOf(handle);
          return object ? object->proc : nullptr;
      })
{
}

ModuleHandle WebPlatform::getModuleHandle()
{
    static char module;
    return reinterpret_cast<ModuleHandle>(&module);
}
