// Feeds arbitrary bytes to the TGA loader as a file held in memory. Besides not crashing,
// a load must agree with its own result: true with a whole pixel buffer of the stored
// size taken from the bytes after the header (B and R exchanged), false with no buffer.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include "fx/TextureImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char *>(bytes), size), std::ios::in | std::ios::binary);
    TextureImage image;
    bool loaded = loadTga(image, in);
    if (!loaded) {
        if (image.data)
            __builtin_trap();
        return 0;
    }
    if (!image.data || (image.bitsPerPixel != 24 && image.bitsPerPixel != 32) || image.width == 0 || image.height == 0)
        __builtin_trap();
    size_t pixelBytes = static_cast<size_t>(image.width) * image.height * (image.bitsPerPixel / 8);
    if (size < 18 || pixelBytes > size - 18)
        __builtin_trap();
    for (size_t i = 0; i < pixelBytes; i += image.bitsPerPixel / 8) {
        const uint8_t *stored = bytes + 18 + i;
        if (image.data[i] != stored[2] || image.data[i + 1] != stored[1] || image.data[i + 2] != stored[0])
            __builtin_trap();
    }
    return 0;
}
