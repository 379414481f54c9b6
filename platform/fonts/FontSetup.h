#pragma once

struct FT_LibraryRec_;

// fontconfig's set-up (its configuration and the caches of every installed font) and the
// FreeType library the game's fonts are made in, once a process: on a thread of its own
// from start(), which the SDL platform calls as it makes the first window so that the work
// is done beside SDL's loading of the GL driver, or else by the first font asked for.
// GlyphSource and FontFile wait for it; what it found is what they would have found doing
// it themselves, and nothing else of the fonts leaves the platform's thread. Once the
// fonts are made it can be given back (release()), and whoever asks after that gets it
// made again.
class FontSetup {
public:
    static void start();
    // Waits for the set-up; false when fontconfig could not load its configuration.
    static bool fontconfigReady();
    // Waits for the set-up; null when FreeType could not start.
    static FT_LibraryRec_ *freeType();
    // True while a set-up is done and held; false before it, while it runs on its thread
    // and after release().
    static bool held();
    // Gives back the FreeType library of a held set-up, with every face made in it, and
    // with withFontconfig fontconfig's configuration and caches too (FcFini); does nothing
    // unless held(). Only the caller knows whether other libraries of the process use
    // fontconfig (on Wayland the window's decorations match their title's font with it):
    // FcFini under their matches fails an assertion of fontconfig's. Whoever holds a face
    // of that library must have let go of it first (GlyphSource::releaseFaces).
    static void release(bool withFontconfig);
};
