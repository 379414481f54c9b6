// Writes the particle texture: a 64 x 64 uncompressed 24-bit TGA of a soft, round, white
// glow that fades to black at its rim, so the additively blended squares show no edges.
// Re-run it from the repository root whenever the picture should change:
//   c++ -std=c++20 -O2 tools/make_flare.cpp -o /tmp/make_flare && /tmp/make_flare assets/flare.tga
// (or build the `flare` target that tools/CMakeLists.txt defines).
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int side = 64;

// Brightness 0..255 at a distance r from the centre, r = 1 at the rim: a bright core that
// falls off smoothly and reaches 0 with a flat slope at the rim.
unsigned char glow(double r)
{
    if (r >= 1.0)
        return 0;
    double falloff = (1.0 - r * r) * (1.0 - r * r);
    double core = std::exp(-6.0 * r * r);
    double value = 255.0 * (0.65 * falloff + 0.35 * core);
    return static_cast<unsigned char>(std::lround(value));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_flare OUTPUT.tga\n");
        return 2;
    }
    // Image type 2 (uncompressed true colour), no ID, no colour map, origin 0, 24 bits,
    // descriptor 0 (rows bottom-up; the picture is symmetric either way).
    unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                side & 0xff, side >> 8, side & 0xff, side >> 8, 24, 0};
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<size_t>(side) * side * 3);
    double centre = (side - 1) / 2.0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            double r = std::hypot(x - centre, y - centre) / (side / 2.0);
            unsigned char v = glow(r);
            pixels.insert(pixels.end(), {v, v, v}); // B, G, R
        }

    std::FILE *out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    bool written = std::fwrite(header, 1, sizeof header, out) == sizeof header &&
                   std::fwrite(pixels.data(), 1, pixels.size(), out) == pixels.size();
    if (std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "make_flare: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
