// Turns a log of the game's GL calls (tools/record_gl_calls, as tools/record-settled-frame
// takes it) into the call table the reference program replays, bench/SettledFrame.inc:
// every call before the first swap (the context's set-up, the fonts' display lists with
// their glyph bitmaps, the texture state), then one frame of the settled game.
//   make_settled_frame LOG OUTPUT
// The settled frame is the log's last whole frame. It must have been drawn the same way
// for the last 30 frames and draw no particle, and the frames before it may only draw
// particles beside what it does itself (nothing made mid-way that the reference would
// miss); otherwise nothing is written and the status is 1.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr size_t settledFrames = 30;

struct Call {
    std::string line; // as logged: what two calls are compared by
    std::string name;
    std::vector<std::string> numbers;
    std::string data; // hex bytes of a pointer argument, empty if there is none
    bool hasData = false;
    bool nullData = false;
};

Call parse(const std::string &line)
{
    Call call;
    call.line = line;
    std::istringstream words(line);
    words >> call.name;
    std::string word;
    while (words >> word) {
        if (word == "=" || word == "text")
            continue;
        if (word == "null" && call.name == "glGetString")
            continue;
        if (word == "null") {
            call.hasData = call.nullData = true;
        } else if (word[0] == 'x') {
            call.hasData = true;
            call.data = word.substr(1);
        } else {
            call.numbers.push_back(word);
        }
    }
    return call;
}

// Calls that only describe particles in flight; everything else a frame does, the
// settled frame must do too.
bool particleCall(const std::string &name)
{
    return name == "glBegin" || name == "glEnd" || name == "glColor4f" || name == "glTexCoord2f" ||
           name == "glVertex3f";
}

// The bytes of a hex string as text, anything outside printable ASCII as '.'.
std::string printable(const std::string &hex)
{
    std::string text;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        int byte = std::stoi(hex.substr(i, 2), nullptr, 16);
        text += byte >= 32 && byte < 127 && byte != '"' && byte != '\\' ? static_cast<char>(byte) : '.';
    }
    return text;
}

class TableWriter {
public:
    explicit TableWriter(std::ostream &out_) : out(out_) {}

    void table(const char *name, const std::vector<Call> &calls)
    {
        for (const Call &call : calls)
            if (call.hasData && !call.nullData && !blobs.count(call.data)) {
                size_t index = blobs.size();
                blobs[call.data] = index;
                out << "const unsigned char blob" << index << "[] = {";
                for (size_t i = 0; i + 1 < call.data.size(); i += 2)
                    out << (i % 48 == 0 ? "\n    " : " ") << "0x" << call.data.substr(i, 2) << ",";
                out << "\n};\n";
            }
        out << "const GlCall " << name << "[] = {\n";
        for (const Call &call : calls) {
            out << "    {GlOp::" << call.name << ", {";
            for (size_t i = 0; i < call.numbers.size(); ++i)
                out << (i ? ", " : "") << call.numbers[i];
            out << "}, ";
            if (call.hasData && !call.nullData)
                out << "blob" << blobs[call.data] << ", sizeof blob" << blobs[call.data];
            else
                out << "nullptr, 0";
            out << "},";
            if (call.name == "glCallLists")
                out << " // \"" << printable(call.data) << "\"";
            out << "\n";
        }
        out << "};\n";
    }

private:
    std::ostream &out;
    std::map<std::string, size_t> blobs;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: make_settled_frame LOG OUTPUT\n";
        return 2;
    }
    std::ifstream log(argv[1]);
    if (!log) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<Call> startUp;
    std::vector<std::vector<Call>> frames;
    std::vector<Call> *current = &startUp;
    for (std::string line; std::getline(log, line);) {
        if (line == "swap") {
            frames.emplace_back();
            current = &frames.back();
            continue;
        }
        if (!line.empty())
            current->push_back(parse(line));
    }
    // The calls after the last swap are a frame cut short.
    if (!frames.empty())
        frames.pop_back();
    if (frames.size() < settledFrames + 1) {
        std::cerr << "make_settled_frame: " << frames.size() << " whole frames in the log, not "
                  << settledFrames + 1 << " or more\n";
        return 1;
    }
    const std::vector<Call> &settled = frames.back();
    auto same = [](const std::vector<Call> &a, const std::vector<Call> &b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].line != b[i].line)
                return false;
        return true;
    };
    for (size_t i = frames.size() - settledFrames; i < frames.size(); ++i)
        if (!same(frames[i], settled)) {
            std::cerr << "make_settled_frame: frame " << i << " differs from the last one: the game had not settled\n";
            return 1;
        }
    std::set<std::string> settledNames;
    for (const Call &call : settled) {
        if (particleCall(call.name)) {
            std::cerr << "make_settled_frame: the last frame still draws particles\n";
            return 1;
        }
        settledNames.insert(call.name);
    }
    for (size_t i = 0; i < frames.size(); ++i)
        for (const Call &call : frames[i])
            if (!particleCall(call.name) && !settledNames.count(call.name)) {
                std::cerr << "make_settled_frame: frame " << i << " calls " << call.name
                          << ", which the settled frame does not\n";
                return 1;
            }

    std::ostringstream table;
    table << "// The game's GL calls, written by tools/make_settled_frame from a log that\n"
             "// tools/record-settled-frame took of the game itself: do not edit. "
          << startUp.size() << " calls\n// before the first swap, then the " << settled.size()
          << " calls of one settled frame.\n";
    TableWriter writer(table);
    writer.table("startUpCalls", startUp);
    writer.table("settledFrameCalls", settled);
    std::ofstream out(argv[2], std::ios::binary);
    out << table.str();
    if (!out.flush()) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
