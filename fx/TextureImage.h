#pragma once
#include <cstdint>
#include <iosfwd>

// A plain pixel buffer in R, G, B (, A) byte order with its size, filled by loadTga and
// uploaded by its particle emitter at every draw. Owned by that emitter; the buffer is
// freed only with its owner.
struct TextureImage {
    TextureImage() = default;
    ~TextureImage();
    TextureImage(const TextureImage &) = delete;
    TextureImage &operator=(const TextureImage &) = delete;

    // Frees the pixels and sets every field back to 0.
    void clear();

    unsigned char *data = nullptr; // width x height pixels, rows in file order; null when no image
    uint32_t bitsPerPixel = 0;     // 24 or 32
    uint32_t width = 0;
    uint32_t height = 0;
};

// Reads an uncompressed true-colour TGA (image type 2, no image ID, no colour map, origin
// 0, 24 or 32 bits) into `image`, exchanging B and R. False on any other layout, on a
// short file and on an image whose byte count does not fit in 32 bits; the fields then
// say how far the header got: width and height once stored, bitsPerPixel once accepted,
// data always null. An image that already holds pixels is emptied first. Only a regular
// file is opened; anything else at path (a named pipe, a device) is refused unread.
bool loadTga(TextureImage &image, const char *path);
// The same from a stream opened in binary mode. The stream must be able to tell how many
// bytes it has left: a header that promises more pixels than that is refused before any
// buffer is allocated.
bool loadTga(TextureImage &image, std::istream &in);
