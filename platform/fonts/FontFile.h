#pragma once
#include <string>

struct _FcPattern; // fontconfig's own tag of FcPattern
struct FT_LibraryRec_;
struct FT_FaceRec_;

// A font file as fontconfig names it (its path, the face's index in it, the family), and
// the one way the platform opens one with FreeType. GlyphSource finds the game's fonts
// with it, and the X11 message box the face of its text.
class FontFile {
public:
    // The file of fontconfig's best match for a name in its own syntax ("sans-serif"),
    // completed by the machine's configuration; false when it matches none.
    static bool matching(const char *name, FontFile &file);
    // The file a pattern fontconfig matched names; false when it names none.
    static bool of(_FcPattern *font, FontFile &file);

    // The face in the file, in `library`; null when FreeType cannot open it.
    FT_FaceRec_ *open(FT_LibraryRec_ *library) const;

    std::string path;
    int index = 0;
    std::string family;
};
