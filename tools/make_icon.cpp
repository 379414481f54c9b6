// Writes the game's icon: two crossed swords over a round shield with a spark where the
// blades meet. One table of shapes is written as an SVG and rasterised (4 x 4 samples a
// pixel) into PNGs at the desktop's icon sizes and a Windows .ico, so every file shows the
// same picture. Only integer and IEEE-exact arithmetic (+ - * / sqrt) is used, so the
// pixels come out the same on every run, and libpng writes the PNGs. From the repository root:
//   c++ -std=c++20 -O2 tools/make_icon.cpp -o /tmp/make_icon -lpng && /tmp/make_icon packaging/icons
// (or build the `icons` target that tools/CMakeLists.txt defines).
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <png.h>

namespace {

using Bytes = std::vector<uint8_t>;

// ---- The picture, in a 256 x 256 space with y growing downwards (as in SVG) ----

struct Rgba {
    // Channels run from 0 to 1, with colour not multiplied by alpha; render does the weighting
    // when it blends.
    double r, g, b, a;
};

// The offset is a fraction of the gradient's radius. A paint lists its stops by rising offset,
// because paintAt takes the first one at or beyond the distance.
struct Stop {
    double offset;
    Rgba colour;
};

// A fill: one colour, or a radial gradient around (cx, cy) out to radius r.
struct Paint {
    // This must hold at least one stop, as the first is read without a check. With two or more, r
    // must be above 0 and id must be set, since paintAt divides by r and svg makes a string from
    // id.
    std::vector<Stop> stops; // one stop: a plain colour
    double cx = 0, cy = 0, r = 0;
    const char *id = nullptr; // the gradient's SVG id
};

// clang-format off
enum class Kind { circle, polygon };
// clang-format on

struct Shape {
    Kind kind;
    // Polygons must also be convex: inside tests a point against each edge in turn and would
    // misjudge a dent.
    std::vector<std::array<double, 2>> points; // polygon corners, clockwise on screen; circle: centre
    double radius;
    Paint paint;
    int turn; // the group it is drawn in: 0 upright, +1 or -1 turned by 45 degrees about the centre
};

// The svg function writes this point as a literal 128 128 in its rotate, so a change here has to
// be made there too.
constexpr double centre = 128.0;

// Takes 0xRRGGBB. For example 0xd6a83a becomes 214/255, 168/255 and 58/255, about 0.839, 0.659 and
// 0.227.
Rgba hex(uint32_t rgb, double alpha = 1.0)
{
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Paint solid(uint32_t rgb)
{
    return {{{0.0, hex(rgb)}}};
}

// The parts are listed in the order they are painted, so the fuller lies on the blade. The tip at
// y = 24 and the pommel's lower edge at 221 + 11 = 232 are both 104 from the centre, so the turned
// sword stays within the shield's radius of 114.
std::vector<Shape> sword(int turn)
{
    // Pointing up before it is turned: blade, fuller, crossguard, grip, pommel.
    std::vector<Shape> s;
    s.push_back({Kind::polygon, {{128, 24}, {141, 46}, {141, 166}, {115, 166}, {115, 46}}, 0, solid(0xe4eaf1), turn});
    s.push_back({Kind::polygon, {{127, 52}, {129, 52}, {129, 160}, {127, 160}}, 0, solid(0x8c97a6), turn});
    s.push_back({Kind::polygon, {{92, 166}, {164, 166}, {164, 180}, {92, 180}}, 0, solid(0xd6a83a), turn});
    s.push_back({Kind::polygon, {{121, 180}, {135, 180}, {135, 212}, {121, 212}}, 0, solid(0x6e3f1d), turn});
    s.push_back({Kind::circle, {{128, 221}}, 11, solid(0xd6a83a), turn});
    return s;
}

// Shapes are listed back to front, the order both render and svg paint them in. The disc of radius
// 124 shows as a rim 10 wide around the shield of 114, and the sword turned by +1 lies over the
// one turned by -1.
std::vector<Shape> picture()
{
    std::vector<Shape> shapes;
    shapes.push_back({Kind::circle, {{centre, centre}}, 124, solid(0xb8862b), 0});
    // The gradient's centre is 28 above the shield's, which puts the light high. The shield's
    // lowest point is 142 from it, beyond the radius of 130, and so takes the last colour.
    Paint shield{{{0.0, hex(0x36497a)}, {1.0, hex(0x0b1020)}}, centre, 100, 130, "shield"};
    shapes.push_back({Kind::circle, {{centre, centre}}, 114, shield, 0});
    for (int turn : {-1, 1})
        for (const Shape &s : sword(turn))
            shapes.push_back(s);
    // The last stop has alpha 0 at radius 40, the radius of the circle it fills, so the glow ends
    // without a visible edge.
    Paint spark{{{0.0, hex(0xfffbe8, 1.0)}, {0.3, hex(0xffc850, 0.85)}, {1.0, hex(0xff6a00, 0.0)}},
                centre,
                centre,
                40,
                "spark"};
    shapes.push_back({Kind::circle, {{centre, centre}}, 40, spark, 0});
    return shapes;
}

// ---- Rasterising ----

Rgba paintAt(const Paint &paint, double x, double y)
{
    if (paint.stops.size() == 1)
        return paint.stops[0].colour;
    double dx = x - paint.cx, dy = y - paint.cy;
    // The distance as a fraction of the radius. In the spark, 26 units out gives t = 0.65, halfway
    // between the stops at 0.3 and 1.0, so f = 0.5 and the alpha is 0.425.
    double t = std::sqrt(dx * dx + dy * dy) / paint.r;
    const auto &stops = paint.stops;
    if (t <= stops.front().offset)
        return stops.front().colour;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].offset) {
            const Stop &a = stops[i - 1], &b = stops[i];
            double f = (t - a.offset) / (b.offset - a.offset);
            return {a.colour.r + (b.colour.r - a.colour.r) * f, a.colour.g + (b.colour.g - a.colour.g) * f,
                    a.colour.b + (b.colour.b - a.colour.b) * f, a.colour.a + (b.colour.a - a.colour.a) * f};
        }
    }
    // Beyond the last offset the last colour carries on, as SVG gradients do by default.
    return stops.back().colour;
}

bool inside(const Shape &shape, double x, double y)
{
    if (shape.turn != 0) {
        // Back into the upright sword's own space: the inverse of SVG's rotate(45 * turn).
        const double s = std::sqrt(0.5);
        // The sine and cosine of 45 degrees are equal, so turn only sets the sine's sign. The +1
        // sword's tip is drawn near (201.5, 54.5) and comes back to (128, 24). Both differences
        // are taken first because x is overwritten before y is worked out.
        double dx = x - centre, dy = y - centre, sine = shape.turn * s;
        x = centre + dx * s + dy * sine;
        y = centre - dx * sine + dy * s;
    }
    if (shape.kind == Kind::circle) {
        double dx = x - shape.points[0][0], dy = y - shape.points[0][1];
        return dx * dx + dy * dy <= shape.radius * shape.radius;
    }
    const auto &p = shape.points;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto &a = p[i], &b = p[(i + 1) % p.size()];
        // The cross product is negative when the point lies to the left of the edge as one walks
        // clockwise, which is outside. For the edge (128, 24) to (141, 46), the point (150, 30)
        // gives 13 * 6 - 22 * 22 = -406 and is rejected. A point on the edge gives 0 and counts as
        // inside.
        if ((b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]) < 0)
            return false;
    }
    return true;
}

// side x side straight (not premultiplied) RGBA, rows top first.
Bytes render(const std::vector<Shape> &shapes, int side)
{
    constexpr int samples = 4;
    Bytes image(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4);
    // Picture units per pixel: 16 at side 16, where the four samples across the first pixel fall
    // at 2, 6, 10 and 14.
    const double scale = 256.0 / side;
    for (int py = 0; py < side; ++py)
        for (int px = 0; px < side; ++px) {
            // Samples are summed with colour already weighted by alpha, so transparent ones don't
            // darken the edges of the picture.
            double sum[4] = {0, 0, 0, 0}; // premultiplied
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    double x = (px + (sx + 0.5) / samples) * scale, y = (py + (sy + 0.5) / samples) * scale;
                    double r = 0, g = 0, b = 0, a = 0;
                    for (const Shape &shape : shapes) {
                        if (!inside(shape, x, y))
                            continue;
                        Rgba c = paintAt(shape.paint, x, y);
                        // Each shape goes over what is beneath it, which keeps a share of 1 -
                        // alpha. The spark's middle stop, at alpha 0.85, lets 15 percent of the
                        // blades through.
                        r = c.r * c.a + r * (1 - c.a);
                        g = c.g * c.a + g * (1 - c.a);
                        b = c.b * c.a + b * (1 - c.a);
                        a = c.a + a * (1 - c.a);
                    }
                    sum[0] += r, sum[1] += g, sum[2] += b, sum[3] += a;
                }
            uint8_t *out = &image[static_cast<std::size_t>(py * side + px) * 4];
            // Dividing by the summed alpha takes the weighting out again: with 8 of 16 samples
            // covered by one opaque colour, the pixel keeps that full colour and gets alpha 128.
            // Fully transparent pixels become black, which avoids dividing 0 by 0.
            double alpha = sum[3] / (samples * samples);
            for (int c = 0; c < 3; ++c)
                out[c] = alpha > 0 ? static_cast<uint8_t>(std::lround(sum[c] / sum[3] * 255.0)) : 0;
            out[3] = static_cast<uint8_t>(std::lround(alpha * 255.0));
        }
    return image;
}

// ---- SVG ----

std::string number(double v)
{
    // The %g format drops trailing zeros, giving 128 and 0.85, but keeps just six significant
    // digits.
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Alpha is left out and goes into stop-opacity instead. The buffer holds exactly "#rrggbb" and its
// terminator, so channels must lie within 0 to 1.
std::string colour(const Rgba &c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return text;
}

std::string svg(const std::vector<Shape> &shapes)
{
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
                    "  <defs>\n";
    // Gradients are defined first and the shapes then refer to them by id. Their coordinates are
    // in user space, the picture's own units, to match paintAt. That holds for upright shapes:
    // paintAt works on unturned coordinates, while a turned group would turn the gradient with it.
    for (const Shape &shape : shapes) {
        const Paint &p = shape.paint;
        if (p.stops.size() < 2)
            continue;
        s += "    <radialGradient id=\"" + std::string(p.id) + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" +
             number(p.cx) + "\" cy=\"" + number(p.cy) + "\" r=\"" + number(p.r) + "\">\n";
        for (const Stop &stop : p.stops)
            s += "      <stop offset=\"" + number(stop.offset) + "\" stop-color=\"" + colour(stop.colour) +
                 "\" stop-opacity=\"" + number(stop.colour.a) + "\"/>\n";
        s += "    </radialGradient>\n";
    }
    s += "  </defs>\n";
    // Neighbouring shapes with the same turn share one group. Going from -1 to +1 closes one group
    // and opens the next, and the upright spark closes the last, so the paint order is unchanged.
    int group = 0;
    for (const Shape &shape : shapes) {
        if (shape.turn != group) {
            if (group != 0)
                s += "  </g>\n";
            if (shape.turn != 0)
                s += "  <g transform=\"rotate(" + number(45.0 * shape.turn) + " 128 128)\">\n";
            group = shape.turn;
        }
        std::string indent = group != 0 ? "    " : "  ";
        std::string fill = shape.paint.stops.size() < 2 ? colour(shape.paint.stops[0].colour)
                                                        : "url(#" + std::string(shape.paint.id) + ")";
        if (shape.kind == Kind::circle) {
            s.append(indent).append("<circle cx=\"").append(number(shape.points[0][0]));
            s.append("\" cy=\"").append(number(shape.points[0][1])).append("\" r=\"").append(number(shape.radius));
            s.append("\" fill=\"").append(fill).append("\"/>\n");
        } else {
            // Corners come out in SVG's form, as in "128,24 141,46".
            std::string points;
            for (const auto &p : shape.points) {
                if (!points.empty())
                    points += ' ';
                points += number(p[0]);
                points += ',';
                points += number(p[1]);
            }
            s.append(indent).append("<polygon points=\"").append(points).append("\" fill=\"").append(fill).append("\"/>\n");
        }
    }
    // Closes the group if the list ends on a turned shape.
    if (group != 0)
        s += "  </g>\n";
    s += "</svg>\n";
    return s;
}

// ---- PNG: written by libpng ----
// The same sources give the same bytes on one machine (what the package needs); another
// release of libpng or zlib may compress them otherwise, so the regenerate test compares
// the icons' pixels (tools/CheckGenerated.cmake), not their bytes. The rows go unfiltered
// and deflated at zlib's best: the icon's flat fills and hard edges compress about a fifth
// smaller so than with libpng's default per-row filters (the site downloads three of them).

void appendWritten(png_structp writer, png_bytep data, png_size_t length)
{
    auto *file = static_cast<Bytes *>(png_get_io_ptr(writer));
    file->insert(file->end(), data, data + length);
}

void flushNothing(png_structp) {}

void failWriting(png_structp writer, png_const_charp message)
{
    std::fprintf(stderr, "make_icon: libpng cannot write %s: %s\n",
                 static_cast<const std::string *>(png_get_error_ptr(writer))->c_str(), message);
    png_longjmp(writer, 1);
}

bool png(const std::string &name, const Bytes &rgba, int side, Bytes &file)
{
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, const_cast<std::string *>(&name),
                                                 failWriting, nullptr);
    png_infop info = writer ? png_create_info_struct(writer) : nullptr;
    if (!info) {
        std::fprintf(stderr, "make_icon: libpng cannot write %s: out of memory\n", name.c_str());
        png_destroy_write_struct(&writer, nullptr);
        return false;
    }
    file.clear();
    std::vector<png_bytep> rows(static_cast<std::size_t>(side));
    for (int y = 0; y < side; ++y)
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(&rgba[static_cast<std::size_t>(y * side) * 4]);
    if (setjmp(png_jmpbuf(writer))) {
        png_destroy_write_struct(&writer, &info);
        return false;
    }
    png_set_write_fn(writer, &file, appendWritten, flushNothing);
    png_set_IHDR(writer, info, static_cast<png_uint_32>(side), static_cast<png_uint_32>(side), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(writer, 9);
    png_set_compression_mem_level(writer, 9);
    png_set_rows(writer, info, rows.data());
    png_write_png(writer, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&writer, &info);
    return true;
}

// ---- ICO: 32-bit DIBs for the small sizes, a PNG for 256 (as Windows' own icons) ----

void littleEndian(Bytes &out, uint32_t v, int bytes)
{
    // Writes the low bytes of v, lowest first; the count must be from 1 to 4 to keep the shift
    // below 32.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

Bytes dib(const Bytes &rgba, int side)
{
    Bytes out;
    // Mask rows hold one bit a pixel, padded to a multiple of 4 bytes: 4 bytes at side 24, 8 at
    // side 48.
    const uint32_t maskStride = static_cast<uint32_t>((side + 31) / 32 * 4);
    littleEndian(out, 40, 4); // BITMAPINFOHEADER
    littleEndian(out, static_cast<uint32_t>(side), 4);
    littleEndian(out, static_cast<uint32_t>(side * 2), 4); // colour rows, then mask rows
    littleEndian(out, 1, 2);
    littleEndian(out, 32, 2);
    littleEndian(out, 0, 4); // BI_RGB
    littleEndian(out, static_cast<uint32_t>(side * side * 4) + maskStride * static_cast<uint32_t>(side), 4);
    for (int i = 0; i < 4; ++i)
        littleEndian(out, 0, 4);
    for (int y = side - 1; y >= 0; --y) // bottom row first
        for (int x = 0; x < side; ++x) {
            const uint8_t *p = &rgba[static_cast<std::size_t>(y * side + x) * 4];
            out.insert(out.end(), {p[2], p[1], p[0], p[3]});
        }
    for (int y = side - 1; y >= 0; --y) { // the AND mask: 1 where transparent
        Bytes row(maskStride, 0);
        for (int x = 0; x < side; ++x)
            if (rgba[static_cast<std::size_t>(y * side + x) * 4 + 3] == 0)
                row[static_cast<std::size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

Bytes ico(const std::vector<std::pair<int, Bytes>> &images)
{
    Bytes out;
    littleEndian(out, 0, 2);
    littleEndian(out, 1, 2); // an icon
    littleEndian(out, static_cast<uint32_t>(images.size()), 2);
    // Picture data starts after the 6-byte header and one 16-byte entry per image, at 86 for five
    // images. The offsets add up in list order, so the data below must be appended in that same
    // order.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
    for (const auto &[side, data] : images) {
        // One byte can't hold 256, and the format reads 0 as that size.
        out.push_back(static_cast<uint8_t>(side >= 256 ? 0 : side));
        out.push_back(static_cast<uint8_t>(side >= 256 ? 0 : side));
        out.push_back(0); // no palette
        out.push_back(0);
        littleEndian(out, 1, 2);  // planes
        littleEndian(out, 32, 2); // bits a pixel
        littleEndian(out, static_cast<uint32_t>(data.size()), 4);
        littleEndian(out, offset, 4);
        offset += static_cast<uint32_t>(data.size());
    }
    for (const auto &image : images)
        out.insert(out.end(), image.second.begin(), image.second.end());
    return out;
}

bool write(const std::string &path, const Bytes &data)
{
    std::FILE *out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::perror(path.c_str());
        return false;
    }
    bool written = std::fwrite(data.data(), 1, data.size(), out) == data.size();
    // The file is closed first, whether or not the write succeeded, because buffered data can
    // still fail to reach the disk at that point.
    if (std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "make_icon: could not write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon OUTPUT_FOLDER\n"
                             "writes battle.svg, battle-SIZE.png for the usual sizes and battle.ico there\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::vector<Shape> shapes = picture();
    std::string text = svg(shapes);
    bool ok = write(folder + "/battle.svg", Bytes(text.begin(), text.end())), written = true;
    std::vector<std::pair<int, Bytes>> icoImages;
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        Bytes rgba = render(shapes, side);
        Bytes file;
        const std::string name = folder + "/battle-" + std::to_string(side) + ".png";
        if (!png(name, rgba, side, file)) {
            written = false;
            continue;
        }
        ok = write(name, file) && ok;
        if (side == 256)
            icoImages.emplace_back(side, file);
        else if (side == 16 || side == 24 || side == 32 || side == 48)
            icoImages.emplace_back(side, dib(rgba, side));
    }
    // The .ico carries the 256-pixel PNG: none is written without all of them.
    if (!written)
        return 1;
    ok = write(folder + "/battle.ico", ico(icoImages)) && ok;
    return ok ? 0 : 1;
}
