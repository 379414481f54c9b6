/*
 * Passes the font calls on to FakePlatform and also writes them to GlRecorder's log, so font and
 * GL calls stand in one sequence. Handles are logged as pointer text, which lets a handle returned
 * by one line be matched with its use in a later one.
 */
#include "FontPlatform.h"

#include <cstdio>
#include "GlRecorder.h"

namespace {
std::string pointer(const void *p)
{
    char text[32];
    std::snprintf(text, sizeof text, "%p", p);
    return text;
}
} // namespace

DeviceContext FontPlatform::getCurrentDC()
{
    DeviceContext dc = FakePlatform::getCurrentDC();
    GlRecorder::log().push_back("getCurrentDC() = " + pointer(dc));
    return dc;
}

FontHandle FontPlatform::createFont(const FontRequest &request)
{
    FontHandle font = FakePlatform::createFont(request);
    faces.push_back(request.faceName ? request.faceName : "");
    requests.push_back(request);
    // The caller's string may be gone when a test reads the request, so the kept request points at
    // the copy in faces. A null name becomes an empty string.
    requests.back().faceName = faces.back().c_str();
    GlRecorder::log().push_back("createFont(" + faces.back() + ") = " + pointer(font));
    return font;
}

FontHandle FontPlatform::selectObject(DeviceContext dc, FontHandle font)
{
    GlRecorder::log().push_back("selectObject(" + pointer(dc) + "," + pointer(font) + ")");
    return FakePlatform::selectObject(dc, font);
}

bool FontPlatform::useFontBitmaps(DeviceContext dc, unsigned first, unsigned count, unsigned listBase)
{
    GlRecorder::log().push_back("useFontBitmaps(" + pointer(dc) + "," + std::to_string(first) + "," +
                                std::to_string(count) + "," + std::to_string(listBase) + ")");
    return FakePlatform::useFontBitmaps(dc, first, count, listBase);
}
