// Compares two call tables of tools/make_settled_frame (bench/SettledFrame.inc and one
// taken today) by what the reference program replays, not by their bytes:
//  - the same calls, of the same kinds, in the same order, with the same numbers and data;
//  - display lists by their place among the game's lists: an id counts from what the first
//    glGenLists returned (Mesa 22 starts at 1, Mesa 25 at 32);
//  - a glyph bitmap by its advance (exactly) and its ink placed at its origin, within a
//    pixel: FreeType's releases hint a stroke's edge a pixel apart here and there, so a
//    glyph may differ in at most two pixels and the tables in at most eight, each lit
//    pixel beside ink the other table's glyph has at that place.
//   compare_settled_frame RECORDED TODAY        status 0 when they agree, else 1 and why
// Ours rather than `apitrace diff`, which compares two traces' dumps as text: every list id
// and every glyph pixel that moved would count as a difference.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Call {
    std::string op;
    std::vector<std::string> numbers;
    std::string blob; // the bytes a pointer argument points to
    bool hasBlob = false;
};

struct Table {
    std::map<std::string, std::vector<Call>> calls; // by the table's name
    bool ok = false;
};

Table read(const char *path)
{
    Table table;
    std::ifstream in(path);
    if (!in) {
        std::perror(path);
        return table;
    }
    std::map<std::string, std::string> blobs;
    std::string blobName, callsName;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("const unsigned char ", 0) == 0) {
            blobName = line.substr(20, line.find('[') - 20);
            blobs[blobName];
        } else if (line.rfind("const GlCall ", 0) == 0) {
            callsName = line.substr(13, line.find('[') - 13);
            table.calls[callsName];
        } else if (line == "};") {
            blobName.clear();
            callsName.clear();
        } else if (!blobName.empty()) {
            std::istringstream bytes(line);
            for (std::string byte; bytes >> byte;)
                blobs[blobName] += static_cast<char>(std::strtoul(byte.c_str(), nullptr, 16));
        } else if (!callsName.empty()) {
            // "    {GlOp::NAME, {N, N}, blobK, sizeof blobK}," or "... nullptr, 0},"
            std::size_t op = line.find("GlOp::"), open = line.find('{', op), close = line.find('}', open);
            if (op == std::string::npos || open == std::string::npos || close == std::string::npos) {
                std::cerr << path << ": cannot read the call \"" << line << "\"\n";
                return table;
            }
            Call call;
            call.op = line.substr(op + 6, line.find(',', op) - op - 6);
            std::istringstream numbers(line.substr(open + 1, close - open - 1));
            for (std::string number; std::getline(numbers, number, ',');)
                call.numbers.push_back(number.substr(number.find_first_not_of(' ')));
            std::size_t blob = line.find("blob", close);
            if (blob != std::string::npos) {
                std::string name = line.substr(blob, line.find(',', blob) - blob);
                if (!blobs.count(name)) {
                    std::cerr << path << ": the call \"" << line << "\" names no blob before it\n";
                    return table;
                }
                call.blob = blobs[name];
                call.hasBlob = true;
            }
            table.calls[callsName].push_back(call);
        }
    }
    table.ok = !table.calls.empty();
    if (!table.ok)
        std::cerr << path << ": no call table in it\n";
    return table;
}

// Which number of a call is a display list's id (or a base added to one), -1 for none.
int listArgument(const std::string &op)
{
    if (op == "glGenLists")
        return 1;
    if (op == "glNewList" || op == "glListBase" || op == "glCallList" || op == "glDeleteLists" || op == "glIsList")
        return 0;
    return -1;
}

// The first list id glGenLists returned in the table; 0 when it makes none.
std::uint32_t firstList(const Table &table)
{
    for (const auto &[name, calls] : table.calls)
        for (const Call &call : calls)
            if (call.op == "glGenLists" && call.numbers.size() > 1)
                return static_cast<std::uint32_t>(std::strtoul(call.numbers[1].c_str(), nullptr, 10));
    return 0;
}

// A glyph's lit pixels, each placed where glBitmap draws it from the raster position.
std::set<std::pair<int, int>> ink(const Call &bitmap)
{
    std::set<std::pair<int, int>> lit;
    int width = std::atoi(bitmap.numbers[0].c_str()), height = std::atoi(bitmap.numbers[1].c_str());
    int xorig = static_cast<int>(std::strtod(bitmap.numbers[2].c_str(), nullptr));
    int yorig = static_cast<int>(std::strtod(bitmap.numbers[3].c_str(), nullptr));
    std::size_t stride = static_cast<std::size_t>(width + 7) / 8;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::size_t at = static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x / 8);
            if (at < bitmap.blob.size() && (static_cast<unsigned char>(bitmap.blob[at]) & (0x80u >> (x % 8))))
                lit.insert({x - xorig, y - yorig});
        }
    return lit;
}

// How many pixels two glyphs differ in; -1 when one of them is away from the other's ink.
int glyphDifference(const Call &a, const Call &b)
{
    std::set<std::pair<int, int>> inkA = ink(a), inkB = ink(b);
    auto beside = [](const std::set<std::pair<int, int>> &other, std::pair<int, int> p) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (other.count({p.first + dx, p.second + dy}))
                    return true;
        return false;
    };
    int differing = 0;
    for (const auto &[mine, theirs] : {std::pair{&inkA, &inkB}, std::pair{&inkB, &inkA}})
        for (std::pair<int, int> p : *mine)
            if (!theirs->count(p)) {
                if (!beside(*theirs, p))
                    return -1;
                ++differing;
            }
    return differing;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: compare_settled_frame RECORDED TODAY\n";
        return 2;
    }
    Table recorded = read(argv[1]), today = read(argv[2]);
    if (!recorded.ok || !today.ok)
        return 1;
    std::uint32_t baseRecorded = firstList(recorded), baseToday = firstList(today);
    int problems = 0, glyphPixels = 0;
    auto problem = [&](const std::string &where, const std::string &what) {
        if (++problems <= 20)
            std::cerr << "compare_settled_frame: " << where << ": " << what << "\n";
    };
    for (const auto &[name, calls] : recorded.calls) {
        auto found = today.calls.find(name);
        if (found == today.calls.end()) {
            problem(name, "no such table in " + std::string(argv[2]));
            continue;
        }
        const std::vector<Call> &now = found->second;
        if (now.size() != calls.size())
            problem(name, std::to_string(calls.size()) + " calls recorded, " + std::to_string(now.size()) + " today");
        for (std::size_t i = 0; i < calls.size() && i < now.size(); ++i) {
            const Call &was = calls[i], &is = now[i];
            std::string where = name + "[" + std::to_string(i) + "] " + was.op;
            if (was.op != is.op || was.numbers.size() != is.numbers.size() || was.hasBlob != is.hasBlob) {
                problem(where, "today " + is.op + " with " + std::to_string(is.numbers.size()) + " numbers");
                continue;
            }
            if (was.op == "glBitmap" && was.numbers.size() == 6) {
                // The advance exactly; the ink within a pixel.
                if (was.numbers[4] != is.numbers[4] || was.numbers[5] != is.numbers[5]) {
                    problem(where, "advance " + was.numbers[4] + ", " + was.numbers[5] + " recorded, " + is.numbers[4] +
                                       ", " + is.numbers[5] + " today");
                    continue;
                }
                int differing = glyphDifference(was, is);
                if (differing < 0 || differing > 2)
                    problem(where, "the glyph's ink differs by more than a pixel here and there");
                else
                    glyphPixels += differing;
                continue;
            }
            int list = listArgument(was.op);
            for (std::size_t n = 0; n < was.numbers.size(); ++n) {
                if (static_cast<int>(n) == list) {
                    auto relative = [](const std::string &id, std::uint32_t base) {
                        return static_cast<std::uint32_t>(std::strtoul(id.c_str(), nullptr, 10)) - base;
                    };
                    if (relative(was.numbers[n], baseRecorded) != relative(is.numbers[n], baseToday))
                        problem(where, "list " + was.numbers[n] + " of lists from " + std::to_string(baseRecorded) +
                                           " recorded, " + is.numbers[n] + " of lists from " +
                                           std::to_string(baseToday) + " today");
                } else if (was.numbers[n] != is.numbers[n]) {
                    problem(where, "number " + std::to_string(n) + " is " + was.numbers[n] + " recorded, " +
                                       is.numbers[n] + " today");
                }
            }
            if (was.blob != is.blob)
                problem(where, "its data differ");
        }
    }
    for (const auto &[name, calls] : today.calls)
        if (!recorded.calls.count(name))
            problem(name, "no such table in " + std::string(argv[1]));
    if (glyphPixels > 8)
        problem("glyphs", std::to_string(glyphPixels) + " pixels differ in all, more than 8");
    if (problems > 0) {
        std::cerr << "compare_settled_frame: " << problems << " differences between " << argv[1] << " and " << argv[2]
                  << " (tools/make_settled_frame: cmake --build <dir> --target settled-frame writes it anew)\n";
        return 1;
    }
    std::cout << "compare_settled_frame: the tables agree (" << glyphPixels << " glyph pixels a pixel apart)\n";
    return 0;
}
