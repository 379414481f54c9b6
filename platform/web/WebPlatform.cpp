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

WebPlatform::WebPlatform() = default;
