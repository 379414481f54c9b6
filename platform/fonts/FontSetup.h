#pragma once

struct FT_LibraryRec_;

// fontconfig's set-up (its configuration and the caches of every installed font) and the
// FreeType library the game's fonts are made in, once a process: on a thread of its own
// from start(), which the SDL platform calls as it makes the first window so that the work
// is done beside SDL's loading of the GL driver, or else by the first font asked for.
// GlyphSource and FontFile wait for it; what it found is what they would have found doing
// it themselves, and nothing else of the fonts leaves the platform's thread.
class FontSetup {
public:
    static void start();
    // Waits for the set-up; false when fontconfig could not load its configuration.
    static bool fontconfigReady();
    // Waits for the set-up; null when FreeType could not start.
    static FT_LibraryRec_ *freeType();
};
