#pragma once
#include <deque>
#include "support/FakePlatform.h"

// The fake platform with a current context whose font operations are also written into
// the GL log, with their arguments, so one line shows the whole building of a font.
class FontPlatform : public FakePlatform {
public:
    FontPlatform() { contextCurrent = true; }

    DeviceContext getCurrentDC() override;
    FontHandle createFont(const FontRequest &request) override;
    FontHandle selectObject(DeviceContext dc, FontHandle font) override;
    bool useFontBitmaps(DeviceContext dc, unsigned first, unsigned count, unsigned listBase) override;

    std::vector<FontRequest> requests; // every request, faceName pointing into faces
    std::deque<std::string> faces;     // a deque: pushing keeps earlier strings in place
};
