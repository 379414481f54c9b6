/*
 * Feeds loadTga small TGA files built in memory and checks the pixels it stores, or the fields it
 * leaves behind when it refuses one. A Header starts out valid, sized() and with() change single
 * fields, tga() turns it into bytes and load() passes those through a stream. Tables of cases
 * drive the accepting, rejecting and oversized tests. The remaining tests use real paths, load
 * twice into one image, or inspect the flare asset itself.
 */
#include <gtest/gtest.h>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>
#include "AllocationCounter.h"
#include "fx/TextureImage.h"
#ifndef _WIN32
#include <unistd.h>
#include "support/NamedPipe.h"
#include "support/TempFolder.h"
#endif

namespace {

using Bytes = std::vector<uint8_t>;

// The 18 header bytes followed by `pixels`.
struct Header {
    // The defaults describe a file the loader accepts: image type 2 (uncompressed true colour), no
    // colour map, no ID, 1 x 1 at 24 bits. A rejection case therefore changes just what it is
    // about.
    uint8_t idLength = 0, colorMapType = 0, imageType = 2;
    uint8_t colorMap[5] = {0, 0, 0, 0, 0};
    uint16_t xOrigin = 0, yOrigin = 0, width = 1, height = 1;
    uint8_t depth = 24, descriptor = 0;
};

// Two-byte fields go out low byte first, so a height of 16384 becomes 0x00, 0x40. The pixel bytes
// are not checked against the header's size; the truncated and oversized cases rely on that.
Bytes tga(const Header &h, const Bytes &pixels)
{
    Bytes bytes = {h.idLength, h.colorMapType, h.imageType, h.colorMap[0], h.colorMap[1], h.colorMap[2],
                   h.colorMap[3], h.colorMap[4],
                   uint8_t(h.xOrigin), uint8_t(h.xOrigin >> 8), uint8_t(h.yOrigin), uint8_t(h.yOrigin >> 8),
                   uint8_t(h.width), uint8_t(h.width >> 8), uint8_t(h.height), uint8_t(h.height >> 8),
                   h.depth, h.descriptor};
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

Header sized(uint16_t width, uint16_t height, uint8_t depth)
{
    Header h;
    h.width = width;
    h.height = height;
    h.depth = depth;
    return h;
}

// Works on its own copy of the header, so the caller's stays as it was. The change is a plain
// function pointer, which only a lambda without captures converts to.
Header with(Header h, void (*change)(Header &))
{
    change(h);
    return h;
}

// The image belongs to the caller, so that a test can load into the same one twice and see what
// remains of the first.
bool load(TextureImage &image, const Bytes &bytes)
{
    std::istringstream in(std::string(bytes.begin(), bytes.end()), std::ios::in | std::ios::binary);
    return loadTga(image, in);
}

Bytes pixelsOf(const TextureImage &image)
{
    if (!image.data)
        return {};
    // The length comes from the image's own fields, for example 2 x 1 x 24 / 8 = 6 bytes, so they
    // have to be right for the comparison to mean anything.
    return Bytes(image.data, image.data + image.width * image.height * image.bitsPerPixel / 8);
}

struct AcceptedCase {
    const char *name;
    Bytes file;
    uint32_t bitsPerPixel, width, height;
    Bytes rgb;
};
class LoadTgaAccepts : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(LoadTgaAccepts, StoresThePixelsWithBlueAndRedExchanged)
{
    const AcceptedCase &c = GetParam();
    TextureImage image;
    EXPECT_TRUE(load(image, c.file));
    EXPECT_EQ(image.bitsPerPixel, c.bitsPerPixel);
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    ASSERT_NE(image.data, nullptr);
    EXPECT_EQ(pixelsOf(image), c.rgb);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, LoadTgaAccepts, ::testing::Values(
    AcceptedCase{"TwoPixels24", tga(sized(2, 1, 24), {0x10, 0x20, 0x30, 0x40, 0x50, 0x60}), 24, 2, 1,
                 {0x30, 0x20, 0x10, 0x60, 0x50, 0x40}},
    AcceptedCase{"OnePixel32KeepsAlpha", tga(sized(1, 1, 32), {0x10, 0x20, 0x30, 0x80}), 32, 1, 1,
                 {0x30, 0x20, 0x10, 0x80}},
    AcceptedCase{"RowsStayInFileOrder", tga(sized(1, 2, 24), {1, 2, 3, 4, 5, 6}), 24, 1, 2, {3, 2, 1, 6, 5, 4}},
    AcceptedCase{"DescriptorIgnored", tga(with(sized(1, 1, 24), [](Header &h) { h.descriptor = 0x20; }), {7, 8, 9}),
                 24, 1, 1, {9, 8, 7}},
    AcceptedCase{"FooterNotRead", tga(sized(1, 1, 24), {7, 8, 9, 0xAA, 0xBB, 0xCC, 0xDD}), 24, 1, 1, {9, 8, 7}}),
    [](const auto &tested) { return std::string(tested.param.name); });
// clang-format on

// What a rejected file leaves: width and height once stored, bitsPerPixel once accepted,
// never a buffer.
struct RejectedCase {
    const char *name;
    Bytes file;
    uint32_t bitsPerPixel, width, height;
};
class LoadTgaRejects : public ::testing::TestWithParam<RejectedCase> {};

// The expected fields show the order of the checks. A short header, a wrong type, a colour map, an
// ID or an origin is refused before the size is stored. Width and height are then stored together,
// so a zero width still leaves the height of 5. An unsupported depth is refused next, with
// bitsPerPixel still 0, and the byte count and the pixel data come last.
TEST_P(LoadTgaRejects, ReturnsFalseLeavingTheFieldsAsFarAsTheHeaderGot)
{
    const RejectedCase &c = GetParam();
    TextureImage image;
    EXPECT_FALSE(load(image, c.file));
    EXPECT_EQ(image.data, nullptr);
    EXPECT_EQ(image.bitsPerPixel, c.bitsPerPixel);
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
}

// Exactly the three bytes a 1 x 1 image at 24 bits needs, so the cases using it are refused for
// their header and not for missing pixels.
const Bytes onePixel = {1, 2, 3};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, LoadTgaRejects, ::testing::Values(
    RejectedCase{"Empty", {}, 0, 0, 0},
    RejectedCase{"ShortHeader", Bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0},
    RejectedCase{"HeaderWithoutSize", Bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1}, 0, 0, 0},
    RejectedCase{"RunLengthEncoded", tga(with(sized(1, 1, 24), [](Header &h) { h.imageType = 10; }), onePixel), 0, 0, 0},
    RejectedCase{"ColourMapped", tga(with(sized(1, 1, 24), [](Header &h) {
        h.colorMapType = 1;
        h.imageType = 1;
        // Low byte of the map's length: together with the entry size below, this describes a
        // consistent map of two 24-bit entries.
        h.colorMap[2] = 2;
        h.colorMap[4] = 24;
    }), onePixel), 0, 0, 0},
    RejectedCase{"ColourMapSpecification", tga(with(sized(1, 1, 24), [](Header &h) { h.colorMap[4] = 24; }), onePixel),
                 0, 0, 0},
    RejectedCase{"ImageId", tga(with(sized(1, 1, 24), [](Header &h) { h.idLength = 3; }), {'i', 'd', '!', 1, 2, 3}),
                 0, 0, 0},
    RejectedCase{"XOrigin", tga(with(sized(1, 1, 24), [](Header &h) { h.xOrigin = 1; }), onePixel), 0, 0, 0},
    RejectedCase{"YOrigin", tga(with(sized(1, 1, 24), [](Header &h) { h.yOrigin = 256; }), onePixel), 0, 0, 0},
    RejectedCase{"Monochrome", tga(with(sized(1, 1, 8), [](Header &h) { h.imageType = 3; }), {1}), 0, 0, 0},
    RejectedCase{"ZeroWidth", tga(sized(0, 5, 24), {}), 0, 0, 5},
    RejectedCase{"ZeroHeight", tga(sized(5, 0, 24), {}), 0, 5, 0},
    RejectedCase{"SixteenBitAfterSizeStored", tga(sized(3, 2, 16), Bytes(12, 0)), 0, 3, 2},
    RejectedCase{"EightBitAfterSizeStored", tga(sized(2, 7, 8), Bytes(14, 0)), 0, 2, 7},
    RejectedCase{"TruncatedPixels", tga(sized(2, 2, 24), Bytes(11, 0x55)), 24, 2, 2},
    RejectedCase{"TruncatedLastAlpha", tga(sized(1, 1, 32), {1, 2, 3}), 32, 1, 1},
    // 65535 x 65535 x 4 bytes does not fit in 32 bits.
    RejectedCase{"ByteCountBeyond32Bits", tga(sized(65535, 65535, 32), Bytes(22, 0)), 32, 65535, 65535},
    // Fits in 32 bits (4294901760 bytes), but the file holds 22.
    RejectedCase{"PromisesMoreThanTheFileHolds", tga(sized(65535, 16384, 32), Bytes(22, 0)), 32, 65535, 16384}),
    [](const auto &tested) { return std::string(tested.param.name); });
// clang-format on

struct OversizedCase {
    // The size the header claims; the pixel data is 22 bytes in each case. Even the modest 3 x 3
    // at 24 bits needs 27.
    uint16_t width, height;
    uint8_t depth;
};
class LoadTgaOversized : public ::testing::TestWithParam<OversizedCase> {};

TEST_P(LoadTgaOversized, RefusesA40ByteFileBeforeAllocatingItsPromise)
{
    auto [width, height, depth] = GetParam();
    Bytes file = tga(sized(width, height, depth), Bytes(22, 0x7f));
    ASSERT_EQ(file.size(), 40u);
    // Built here instead of through load(), so that the stream's own copy of the file is made
    // before counting starts.
    std::istringstream in(std::string(file.begin(), file.end()), std::ios::in | std::ios::binary);
    TextureImage image;
    bool loaded;
    std::size_t largest;
    {
        // Counts only around the load: the block ends before the checks, and the result is copied
        // out while the counter still exists.
        AllocationCounter allocations;
        loaded = loadTga(image, in);
        largest = allocations.largest();
    }
    EXPECT_FALSE(loaded);
    EXPECT_EQ(image.data, nullptr);
    // Leaves room for small incidental allocations while ruling out a pixel buffer of the promised
    // size, which for the large headers runs to gigabytes.
    EXPECT_LT(largest, 4096u);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Headers, LoadTgaOversized, ::testing::Values(
    OversizedCase{65535, 65535, 32}, OversizedCase{65535, 16384, 32}, OversizedCase{65535, 65535, 24},
    OversizedCase{3, 3, 24}));
// clang-format on

TEST(LoadTga, AMissingFileIsRejectedWithTheImageEmpty)
{
    TextureImage image;
    EXPECT_FALSE(loadTga(image, "no/such/flare.tga"));
    EXPECT_EQ(image.data, nullptr);
    EXPECT_EQ(image.bitsPerPixel + image.width + image.height, 0u);
}

#ifndef _WIN32
// A named pipe would block start-up until a writer came: it is refused unopened.
TEST(LoadTga, ANamedPipeIsRefusedWithoutWaitingForAWriter)
{
    TempFolder dir("battle-tga");
    const std::string flare = dir.prefix() + "flare.tga";
    TextureImage image;
    // Starts as true so that the check below fails if the load never ran.
    bool loaded = true;
    EXPECT_FALSE(waitedForAWriter(flare, [&] { loaded = loadTga(image, flare.c_str()); }));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(image.data, nullptr);
}
#endif

// A failed load does not keep the earlier picture: its buffer and depth are gone, and the size is
// that of the refused 16-bit file, since depth is checked after the size is stored.
TEST(LoadTga, LoadingAgainReplacesTheEarlierImage)
{
    TextureImage image;
    ASSERT_TRUE(load(image, tga(sized(2, 1, 24), {1, 2, 3, 4, 5, 6})));
    EXPECT_FALSE(load(image, tga(sized(1, 1, 16), {1, 2})));
    EXPECT_EQ(image.data, nullptr);
    EXPECT_EQ(image.bitsPerPixel, 0u);
    EXPECT_EQ(image.width, 1u);
    EXPECT_EQ(image.height, 1u);
}

// The texture the game ships: 64 x 64 true colour, a glow that is brightest at the centre
// and black along the border, so the particles' squares never show their edges.
TEST(FlareAsset, IsA64By64GlowFadingToBlackAtTheBorder)
{
    TextureImage image;
    ASSERT_TRUE(loadTga(image, BATTLE_ASSETS "/flare.tga"));
    EXPECT_EQ(image.bitsPerPixel, 24u);
    EXPECT_EQ(image.width, 64u);
    EXPECT_EQ(image.height, 64u);
    // Reads the first of a pixel's three bytes, which is red after loading. The centre, for
    // example, is at (32 x 64 + 32) x 3 = 6240.
    auto at = [&](int x, int y) { return image.data[static_cast<size_t>(y * 64 + x) * 3]; };
    EXPECT_GE(at(32, 32), 250);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(at(i, 0), 0) << i;
        EXPECT_EQ(at(i, 63), 0) << i;
        EXPECT_EQ(at(0, i), 0) << i;
        EXPECT_EQ(at(63, i), 0) << i;
    }
    // Walks from the centre to the right, where no pixel may be brighter than its left neighbour.
    // Column 63 is left out because the border loop already holds it to 0.
    for (int x = 33; x < 63; ++x)
        EXPECT_LE(at(x, 32), at(x - 1, 32)) << x;
}

} // namespace
