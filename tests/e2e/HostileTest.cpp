// The real game against hostile data sets and hostile process set-ups: what it reads
// comes from its working directory, so every case plays in a copy of the shipped assets
// with one path replaced. Each must end with its clear message and status 1, or play on
// and close with status 0, without hanging (every wait has a generous bound) and without
// its memory growing.
#include <gtest/gtest.h>
#include "e2e/ClientRows.h"
#include "e2e/Scratch.h"
#include "support/RepeatedText.h"
#include "support/Waiting.h"
#include "support/x11/GameSession.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A scratch copy of the shipped data, removed with everything in it at the end.
class DataCopy : public Scratch {
public:
    DataCopy() : Scratch("battle-hostile") { copyIn(BATTLE_ASSETS); }

    // Takes the shipped file away so that something else can stand in its place.
    fs::path replace(const std::string &relative) const
    {
        fs::remove(path(relative));
        return path(relative);
    }
    std::string dir() const { return folder().string(); }
};

// The game process this test started: the one child running the given binary. Its peak
// resident memory (VmHWM) in KiB, or -1 when there is no such child.
long peakKibOfChild(const std::string &binary)
{
    const fs::path wanted = fs::canonical(binary);
    for (const auto &entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        std::size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream fields(line.substr(close + 2));
        char state;
        long parent = 0;
        fields >> state >> parent;
        std::error_code error;
        if (parent != getpid() || fs::read_symlink(entry.path() / "exe", error) != wanted)
            continue;
        std::ifstream status(entry.path() / "status");
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0)
                return std::stol(line.substr(6));
    }
    return -1;
}

// How often text occurs in a string.
std::size_t occurrences(const std::string &text, const std::string &part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

struct Broken {
    long peakKib = -1;
    double seconds = 0;
    int status = -1;
};

// Starts the game in dir, waits for its error box while the peak memory is taken, and
// answers the box the way a player does.
Broken runBroken(GameSession &game)
{
    Broken result;
    auto start = std::chrono::steady_clock::now();
    Window box = game.waitForWindow("ERROR");
    if (box == 0)
        return result;
    result.peakKib = peakKibOfChild(BATTLE_GAME_A);
    game.keyTo(box, "Return");
    result.status = game.waitForExit(patienceMs);
    result.seconds = secondsSince(start);
    return result;
}

// The peak memory of a start-up that stops at an ordinary data error, taken once: what
// the hostile cases are measured against.
long ordinaryPeakKib()
{
    static long peak = [] {
        DataCopy data;
        data.write("moves/spell.txt", "Poison 2.0 1.0 2 0\nTrueDart x 1.0 2 0\n");
        GameSession game(BATTLE_GAME_A, data.dir());
        return runBroken(game).peakKib;
    }();
    return peak;
}

struct HostileCase {
    const char *label;
    // Makes the data hostile; given the copy.
    std::function<void(const DataCopy &)> spoil;
    std::string message; // the line on standard error
};
void PrintTo(const HostileCase &c, std::ostream *out) { *out << c.label; }

class HostileData : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileData, EndsWithItsMessageAndStatusOneSoonAndSmall)
{
    const HostileCase &c = GetParam();
    long ordinary = ordinaryPeakKib();
    ASSERT_GT(ordinary, 0);
    DataCopy data;
    c.spoil(data);
    GameSession game(BATTLE_GAME_A, data.dir());
    Broken run = runBroken(game);
    ASSERT_GT(run.peakKib, 0) << "no error box came; standard error: " << game.errors();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(occurrences(game.errors(), "battle: " + c.message + "\n"), 1u) << game.errors();
    EXPECT_EQ(occurrences(game.errors(), "battle: "), 1u) << game.errors();
    EXPECT_EQ(game.errors().find('\x1b'), std::string::npos);
    EXPECT_EQ(game.output(), "");
    // A few MiB of slack over an ordinary failed start-up, never the file's size.
    EXPECT_LT(run.peakKib, ordinary + 8L * 1024) << "ordinary start-up: " << ordinary << " KiB";
    std::printf("[ hostile  ] %s: status %d after %.2f s, peak %ld KiB (ordinary %ld KiB)\n", c.label, run.status,
                run.seconds, run.peakKib, ordinary);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, HostileData, ::testing::Values(
    HostileCase{"NamedPipe", [](const DataCopy &d) { mkfifo(d.replace("moves/attack.txt").c_str(), 0600); },
                "moves/attack.txt: not a regular file"},
    HostileCase{"LinkToDevZero",
                [](const DataCopy &d) { fs::create_symlink("/dev/zero", d.replace("items/weapon.txt")); },
                "items/weapon.txt: not a regular file"},
    HostileCase{"Directory", [](const DataCopy &d) { fs::create_directory(d.replace("enemies/orc/spell.txt")); },
                "enemies/orc/spell.txt: not a regular file"},
    HostileCase{"EscapeByteInAName", [](const DataCopy &d) { d.write("enemies/orc/attack.txt", "Sl\x1b[31mash\n"); },
                "enemies/orc/attack.txt:1: no attack named \"Sl\\x1B[31mash\""},
    HostileCase{"ByteOrderMarkOnALaterLine",
                [](const DataCopy &d) { d.write("enemies/orc/attack.txt", "Cleave\n\xEF\xBB\xBF" "Bash\n"); },
                "enemies/orc/attack.txt:2: no attack named \"\\xEF\\xBB\\xBF" "Bash\""},
    HostileCase{"SparseFileOfZeros",
                [](const DataCopy &d) {
                    d.write("moves/spell.txt", "");
                    fs::resize_file(d.path("moves/spell.txt"), uintmax_t{4} << 30);
                },
                "moves/spell.txt:1: name \"" + repeated("\\x00", 63) + "...\" is longer than 63 characters"},
    HostileCase{"MoreThanAMebibyteOfBlankLines",
                [](const DataCopy &d) { d.write("items/armor.txt", std::string(3 << 20, '\n') + "Shield 1 1 0\n"); },
                "items/armor.txt: larger than the 1 MiB a data file may hold"}),
    [](const ::testing::TestParamInfo<HostileCase> &tested) { return std::string(tested.param.label); });
// clang-format on

bool bannerDiffers(const GameSession::Image &a, const GameSession::Image &b)
{
    for (int y = bannerTop; y < bannerBottom; ++y)
        for (int x = 0; x < 800; ++x)
            if (a.at(x, y) != b.at(x, y))
                return true;
    return false;
}

// Confirms three turns and closes the window; the banner must have left the opening
// message behind after the first. The first turn must write its trace when standard
// output is read (the player's move is always traced); a later one may write none, as the
// Orc can end the fight before the third turn (then a confirm shows the end message
// again), so the later turns only wait a moment for theirs. Returns the exit status.
int playThreeTurnsAndClose(GameSession &game, Window window, bool textShown, bool traced)
{
    GameSession::Image before;
    if (textShown) {
        EXPECT_TRUE(waitFor(patienceMs, [&] {
            before = game.grab(window);
            return before.width > 0 && before.count(0, bannerTop, 800, bannerBottom, isWhite) > 100;
        })) << "the opening banner never appeared";
    }
    // Keys typed before the game has taken the focus would reach no window.
    EXPECT_TRUE(game.waitForFocus(window, patienceMs)) << "the game never took the focus";
    for (int turn = 0; turn < 3; ++turn) {
        size_t lines = game.outputLines().size();
        // To the game window, which has the focus, as the other end-to-end checks type.
        game.key("Return");
        if (turn == 0 && textShown) {
            EXPECT_TRUE(waitFor(patienceMs, [&] { return bannerDiffers(game.grab(window), before); }))
                << "the banner still shows the opening message";
        }
        if (traced && turn == 0) {
            EXPECT_TRUE(waitFor(patienceMs, [&] { return game.outputLines().size() >= lines + 2; }))
                << "the first turn wrote no trace: " << game.output();
        } else if (traced) {
            waitFor(2000, [&] { return game.outputLines().size() >= lines + 2; });
        } else {
            sleepMs(300);
        }
    }
    game.requestClose(window);
    return game.waitForExit(patienceMs);
}

// Data the game cannot open: started from a folder without it, or with no file descriptor
// left for it. The box and standard error say the system's reason and the folder the game
// looked in, once.
struct UnreadableCase {
    const char *label;
    bool withData;       // started in a copy of the data, or in an empty folder
    std::string limits;  // launcher lines before the game
    std::string pattern; // the one "battle: " line, "$folder" for the folder it started in
};
void PrintTo(const UnreadableCase &c, std::ostream *out) { *out << c.label; }

class UnreadableData : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableData, SaysTheSystemsReasonAndTheFolderInTheBoxAndOnStandardError)
{
    const UnreadableCase &c = GetParam();
    DataCopy data;
    Scratch empty("battle-empty");
    std::string folder = c.withData ? data.dir() : empty.folder().string();
    GameSession::Host host = GameSession::Host::native();
    host.launcher = data.launcher(c.limits + "\nexec \"$1\"");
    GameSession game(BATTLE_GAME_A, folder, host);
    Window box = game.waitForWindow("ERROR");
    ASSERT_NE(box, 0u) << "no error box came; standard error: " << game.errors();
    game.keyTo(box, "Return");
    EXPECT_EQ(game.waitForExit(patienceMs), 1);
    std::string pattern = c.pattern;
    pattern.replace(pattern.find("$folder"), 7, folder);
    std::vector<std::string> lines = reasonLines(game.errors());
    ASSERT_EQ(lines.size(), 1u) << game.errors();
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(pattern))) << lines[0] << "\n against " << pattern;
    EXPECT_EQ(game.output(), "");
    std::printf("[ says why ] %s: %s\n", c.label, lines[0].c_str());
}

// clang-format off
std::vector<UnreadableCase> unreadableCases()
{
    std::vector<UnreadableCase> cases{
        {"FolderWithoutTheData", false, "",
         "battle: moves/attack\\.txt: cannot open the file: No such file or directory \\(looked for in $folder\\)"},
    };
#if !defined(__SANITIZE_ADDRESS__)
    // Seven descriptors: the X connections take the last free ones before the data is read
    // (six leave SDL's start, which catches Xlib's words in a file of its own, none to spare).
    // (The sanitizers' own checks need descriptors of their own.)
    // Launcher lines that close what the test's own process left open to the launcher
    // first, so that the limit counts the game's descriptors alone.
    const std::string onlyTheStandardStreams = "for fd in /proc/$$/fd/*; do fd=${fd##*/}; ((fd > 2 && fd != 255)) && eval \"exec $fd>&-\"; done\n";
    cases.push_back({"OpenFilesLimit", true, onlyTheStandardStreams + "ulimit -n 7",
                     "battle: [a-z/]+\\.txt: cannot open the file: Too many open files \\(looked for in $folder\\)"});
#endif
    return cases;
}
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableData, ::testing::ValuesIn(unreadableCases()),
                         [](const ::testing::TestParamInfo<UnreadableCase> &tested) { return std::string(tested.param.label); });

TEST(HostileData, AByteOrderMarkBeforeTheFirstNameIsSkipped)
{
    DataCopy data;
    std::ifstream shipped(fs::path(BATTLE_ASSETS) / "moves" / "attack.txt", std::ios::binary);
    std::stringstream text;
    text << shipped.rdbuf();
    data.write("moves/attack.txt", "\xEF\xBB\xBF" + text.str());
    GameSession game(BATTLE_GAME_A, data.dir());
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    EXPECT_EQ(playThreeTurnsAndClose(game, window, true, true), 0);
    // Slash, the first name of the file, was found and played.
    EXPECT_EQ(game.output().rfind("Reru Vuvuzod THP: ", 0), 0u) << game.output();
    EXPECT_EQ(game.errors().find("battle: "), std::string::npos) << game.errors();
}

TEST(HostileData, ANamedPipeForTheTextureLeavesTheParticlesBareAndTheGamePlays)
{
    DataCopy data;
    mkfifo(data.replace("flare.tga").c_str(), 0600);
    GameSession game(BATTLE_GAME_A, data.dir());
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    EXPECT_EQ(playThreeTurnsAndClose(game, window, true, true), 0);
    EXPECT_GE(game.outputLines().size(), 2u) << game.output();
}

// The process faults: the game started by a launcher script that sets up its standard
// streams or environment and then becomes the game (exec keeps the process).
struct LaunchCase {
    const char *label;
    std::string script; // run by bash with the game binary as $1
    bool textShown;
    std::string output; // all of standard output, or "*" for the trace of three turns
    std::string errors; // all of standard error
};
void PrintTo(const LaunchCase &c, std::ostream *out) { *out << c.label; }

class ProcessFault : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(ProcessFault, PlaysThreeTurnsAndClosesWithStatusZero)
{
    const LaunchCase &c = GetParam();
    DataCopy data;
    std::ofstream(data.path("empty-fonts.conf")) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    GameSession::Host host = GameSession::Host::native();
    host.launcher = data.launcher(c.script);
    GameSession game(BATTLE_GAME_A, data.dir(), host);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    EXPECT_EQ(playThreeTurnsAndClose(game, window, c.textShown, c.output == "*"), 0);
    if (c.output == "*")
        EXPECT_GE(game.outputLines().size(), 2u) << game.output();
    else
        EXPECT_EQ(game.output(), c.output);
    if (c.errors.empty())
        EXPECT_EQ(game.errors().find("battle: "), std::string::npos) << game.errors();
    else
        EXPECT_EQ(occurrences(game.errors(), c.errors), 1u) << game.errors();
    EXPECT_EQ(occurrences(game.errors(), "battle: "), c.errors.empty() ? 0u : 1u) << game.errors();
}

const std::string noFont = "battle: no font \"Courier\" or any other could be found; the game shows no text\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ProcessFault, ::testing::Values(
    LaunchCase{"StandardOutputClosed", "exec \"$1\" >&-", true, "", ""},
    LaunchCase{"StandardOutputAndErrorClosed", "exec \"$1\" >&- 2>&-", true, "", ""},
    LaunchCase{"StandardInputClosed", "exec \"$1\" <&-", true, "*", ""},
    LaunchCase{"StandardOutputIntoHeadC1", "exec \"$1\" > >(exec head -c 1)", true, "R", ""},
    LaunchCase{"NoUsableFont", "FONTCONFIG_FILE=\"$PWD/empty-fonts.conf\" exec \"$1\"", false, "*", noFont}),
    [](const ::testing::TestParamInfo<LaunchCase> &tested) { return std::string(tested.param.label); });
// clang-format on

} // namespace
