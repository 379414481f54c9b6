#include "fx/TextureImage.h"

#include <cstring>
#include <fstream>
#include <istream>
#include <new>
#include "common/RegularFile.h"

namespace {

constexpr unsigned char requiredHeader[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Reads up to `count` bytes; true only when all of them arrived.
bool readBytes(std::istream &in, unsigned char *into, std::streamsize count)
{
    in.read(reinterpret_cast<char *>(into), count);
    return in.gcount() == count;
}

// Bytes left between the read position and the end, or -1 when the stream cannot say.
std::streamoff bytesLeft(std::istream &in)
{
    std::streampos here = in.tellg();
    if (here == std::streampos(-1))
        return -1;
    in.seekg(0, std::ios::end);
    std::streampos end = in.tellg();
    in.seekg(here);
    if (end == std::streampos(-1) || !in)
        return -1;
    return end - here;
}

} // namespace

TextureImage::~TextureImage()
{
    delete[] data;
}

void TextureImage::clear()
{
    delete[] data;
    data = nullptr;
    bitsPerPixel = 0;
    width = 0;
    height = 0;
}

bool loadTga(TextureImage &image, const char *path)
{
    image.clear();
    // A named pipe or a device would block start-up or never end: only a file is read.
    if (pathKind(path) != PathKind::RegularFile)
        return false;
    std::ifstream file(path, std::ios::in | std::ios::binary);
    if (!file)
        return false;
    return loadTga(image, file);
}

bool loadTga(TextureImage &image, std::istream &in)
{
    image.clear();

    unsigned char header[12];
    if (!readBytes(in, header, sizeof header) || std::memcmp(header, requiredHeader, sizeof header) != 0)
        return false;

    unsigned char info[6];
    if (!readBytes(in, info, sizeof info))
        return false;
    image.width = static_cast<uint32_t>(info[0]) | static_cast<uint32_t>(info[1]) << 8;
    image.height = static_cast<uint32_t>(info[2]) | static_cast<uint32_t>(info[3]) << 8;
    if (image.width == 0 || image.height == 0)
        return false;
    if (info[4] != 24 && info[4] != 32)
        return false;
    image.bitsPerPixel = info[4];

    uint32_t bytesPerPixel = image.bitsPerPixel / 8;
    uint64_t byteCount = static_cast<uint64_t>(image.width) * image.height * bytesPerPixel;
    if (byteCount > UINT32_MAX)
        return false;
    // A short file fails here, as it would after reading, but before the buffer exists:
    // a few bytes of header must not buy gigabytes.
    std::streamoff left = bytesLeft(in);
    if (left < 0 || static_cast<uint64_t>(left) < byteCount)
        return false;

    unsigned char *pixels = new (std::nothrow) unsigned char[static_cast<size_t>(byteCount)];
    if (!pixels)
        return false;
    if (!readBytes(in, pixels, static_cast<std::streamsize>(byteCount))) {
        delete[] pixels;
        return false;
    }
    for (uint64_t i = 0; i < byteCount; i += bytesPerPixel) {
        unsigned char blue = pixels[i];
        pixels[i] = pixels[i + 2];
        pixels[i + 2] = blue;
    }
    image.data = pixels;
    return true;
}
