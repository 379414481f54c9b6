#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>
#include "data/DataReader.h"
#include "support/RepeatedText.h"

namespace {
struct Row {
    std::string name;
    float accuracy, power;
    int32_t cost;
    bool operator==(const Row &o) const
    {
        return name == o.name && accuracy == o.accuracy && power == o.power && cost == o.cost;
    }
};

void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.name << " " << row.accuracy << " " << row.power << " " << row.cost;
}

// The attack file layout, "%s %f %f %d", read the way every loader reads.
std::vector<Row> readRows(std::istream &in, std::string &problem)
{
    DataReader reader(in, "moves/attack.txt");
    std::vector<Row> rows;
    while (reader.startRecord()) {
        Row row;
        row.name = reader.word("name");
        row.accuracy = reader.number<float>("accuracy");
        row.power = reader.number<float>("power");
        row.cost = reader.number<int32_t>("apCost");
        reader.endRecord();
        if (!reader.ok())
            break;
        rows.push_back(row);
    }
    problem = reader.problem();
    return rows;
}

std::vector<Row> readRows(const std::string &text, std::string &problem)
{
    std::istringstream in(text);
    return readRows(in, problem);
}

const std::string name63(63, 'n');
const std::string name64(64, 'n');
const std::string tail300 = " " + std::string(300, 'x') + " Fake 1 1 1";

struct ReadCase {
    const char *label;
    std::string text;
    std::vector<Row> rows;
    std::string problem;
};

class ReadRecords : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadRecords, GivesTheRecordsOrTheFirstProblem)
{
    const ReadCase &c = GetParam();
    std::string problem;
    std::vector<Row> rows = readRows(c.text, problem);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(problem, c.problem);
}

const Row slash{"Slash", 2.0f, 1.0f, 3};
const Row cross{"CrossSlash", 2.0f, 2.0f, 5};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Inputs, ReadRecords, ::testing::Values(
    ReadCase{"OneLine", "Slash 2 1 3\n", {slash}, ""},
    ReadCase{"BlankLines", "\n\nSlash 2 1 3\n\n \t\nCrossSlash 2 2 5\n\n\n", {slash, cross}, ""},
    ReadCase{"TrailingText", "Slash 2 1 3 swing it 9 9\nCrossSlash 2 2 5 x\n", {slash, cross}, ""},
    ReadCase{"TextStuckToTheLastNumber", "Slash 2 1 3abc\nCrossSlash 2 2 5\n", {slash, cross}, ""},
    ReadCase{"SpreadOverLines", "Slash\n2\n\n1\n3 rest\nCrossSlash 2 2 5", {slash, cross}, ""},
    ReadCase{"NoFinalNewline", "Slash 2 1 3", {slash}, ""},
    ReadCase{"CarriageReturnsAndTabs", "Slash\t2\t1\t3\r\nCrossSlash 2 2 5\r\n", {slash, cross}, ""},
    ReadCase{"EmptyFile", "", {}, ""},
    ReadCase{"OnlyWhitespace", " \n\t\n\r\n", {}, ""},
    ReadCase{"DuplicatesStay", "Slash 2 1 3\nSlash 9 9 9\n", {slash, {"Slash", 9.0f, 9.0f, 9}}, ""},
    ReadCase{"NumbersAsTheLibraryReadsThem", "Dart 0.1 -2.5e1 -7\nOdd 2.5.5 +4\nHex 0x1p3 1e-50 0\n",
             {{"Dart", 0.1f, -25.0f, -7}, {"Odd", 2.5f, 0.5f, 4}, {"Hex", 8.0f, 0.0f, 0}}, ""},
    ReadCase{"HugeFloatIsInfinity", "Big 1e39 1 1\n", {{"Big", std::numeric_limits<float>::infinity(), 1.0f, 1}}, ""},
    ReadCase{"Int32Limits", "Low 1 1 -2147483648\nHigh 1 1 2147483647\n",
             {{"Low", 1.0f, 1.0f, std::numeric_limits<int32_t>::min()},
              {"High", 1.0f, 1.0f, std::numeric_limits<int32_t>::max()}}, ""},
    ReadCase{"Name63", name63 + " 2 1 3\n", {{name63, 2.0f, 1.0f, 3}}, ""},
    ReadCase{"Name64", "Slash 2 1 3\n" + name64 + " 2 1 3\n", {slash},
             "moves/attack.txt:2: name \"" + name63 + "...\" is longer than 63 characters"},
    ReadCase{"OverlongRestOfLineGoesWhole", "Slash 2 1 3" + tail300 + "\nCrossSlash 2 2 5\n", {slash, cross}, ""},
    ReadCase{"CutOffRecord", "Slash 2 1 3\nCrossSlash 2 2\n\n", {slash},
             "moves/attack.txt:2: expected a number for apCost, found the end of the file"},
    ReadCase{"NotANumber", "Slash 2 1 3\n\n\nCrossSlash 2\nx 5\n", {slash},
             "moves/attack.txt:5: expected a number for power, found \"x\""},
    ReadCase{"LoneSign", "Slash - 1 3\n", {}, "moves/attack.txt:1: expected a number for accuracy, found \"-\""},
    ReadCase{"UnprintableShownInHex", std::string("Slash 2 \x01z 3\n"), {},
             "moves/attack.txt:1: expected a number for power, found \"\\x01z\""},
    ReadCase{"HighBytesShownInHex", "Slash 2 \xEF\xBB\xBF" "1 3\n", {},
             "moves/attack.txt:1: expected a number for power, found \"\\xEF\\xBB\\xBF" "1\""},
    ReadCase{"BeyondInt32", "Slash 2 1 2147483648\n", {},
             "moves/attack.txt:1: the number for apCost \"2147483648\" is outside the 32-bit range"},
    ReadCase{"BeyondInt64", "Slash 2 1 -99999999999999999999\n", {},
             "moves/attack.txt:1: the number for apCost \"-99999999999999999999\" is outside the 32-bit range"},
    ReadCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBFSlash 2 1 3\nCrossSlash 2 2 5\n", {slash, cross}, ""},
    ReadCase{"ByteOrderMarkOnALaterLineIsText", "Slash 2 1 3\n\xEF\xBB\xBFSlash 2 1 3\n",
             {slash, {"\xEF\xBB\xBFSlash", 2.0f, 1.0f, 3}}, ""},
    ReadCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF", {}, ""},
    ReadCase{"ATailOfAMegabyteGoesUnkept", "Slash 2 1 3 " + std::string(1000000, 'x') + "\nCrossSlash 2 2 5\n",
             {slash, cross}, ""},
    ReadCase{"FieldsFarAlongALine", "Slash" + std::string(10000, ' ') + "2 1 3\n", {slash}, ""},
    ReadCase{"ANumberAcrossTheKeptPart", "Slash" + std::string(4090, ' ') + "2.25 1 3\n", {{"Slash", 2.25f, 1.0f, 3}}, ""},
    ReadCase{"HighBytesInALongName", std::string(64, '\xE9') + " 1 1 1\n", {},
             "moves/attack.txt:1: name \"" + repeated("\\xE9", 63) + "...\" is longer than 63 characters"},
    ReadCase{"ControlBytesInALongName", std::string("\x1b[31m") + name64 + " 1 1 1\n", {},
             "moves/attack.txt:1: name \"\\x1B[31m" + std::string(58, 'n') + "...\" is longer than 63 characters"},
    ReadCase{"MoreThanAMegabyte", std::string(1u << 20, ' ') + "Slash 2 1 3\n", {},
             "moves/attack.txt: larger than the 1 MiB a data file may hold"},
    ReadCase{"ExactlyAMegabyte", std::string((1u << 20) - 12, ' ') + "Slash 2 1 3\n", {slash}, ""}),
    [](const ::testing::TestParamInfo<ReadCase> &tested) { return std::string(tested.param.label); });
// clang-format on

// A stream that never ends, as a file linked to /dev/zero reads: one byte forever.
class Endless : public std::streambuf {
public:
    explicit Endless(char fill) { chunk.assign(4096, fill); }
    std::size_t handedOut = 0;

protected:
    int_type underflow() override
    {
        setg(chunk.data(), chunk.data(), chunk.data() + chunk.size());
        handedOut += chunk.size();
        return traits_type::to_int_type(chunk[0]);
    }

private:
    std::string chunk;
};

struct EndlessCase {
    const char *label;
    std::string start;
    char fill;
    std::string problem;
};
void PrintTo(const EndlessCase &c, std::ostream *out) { *out << c.label; }

class EndlessStream : public ::testing::TestWithParam<EndlessCase> {};

// Whatever the stream holds, reading stops with its message and takes no more from the
// stream than the size bound (and what the stream's buffer hands out at once).
TEST_P(EndlessStream, EndsAtTheSizeBound)
{
    const EndlessCase &c = GetParam();
    Endless endless(c.fill);
    std::string problem;
    {
        // The start of the file, then the endless part.
        std::stringstream whole;
        whole << c.start;
        struct Joined : std::streambuf {
            std::streambuf *first, *second;
            Joined(std::streambuf *a, std::streambuf *b) : first(a), second(b) {}
            int_type underflow() override
            {
                int_type next = first->sgetc();
                if (next != traits_type::eof())
                    return next;
                first = second;
                return second->sgetc();
            }
            int_type uflow() override
            {
                int_type next = underflow();
                if (next != traits_type::eof())
                    first->sbumpc();
                return next;
            }
        } joined(whole.rdbuf(), &endless);
        std::istream stream(&joined);
        readRows(stream, problem);
    }
    EXPECT_EQ(problem, c.problem);
    EXPECT_LE(endless.handedOut, DataReader::maxFileBytes + 8192);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Streams, EndlessStream, ::testing::Values(
    EndlessCase{"Zeros", "", '\0', "moves/attack.txt:1: name \"" + repeated("\\x00", 63) + "...\" is longer than 63 characters"},
    EndlessCase{"Spaces", "", ' ', "moves/attack.txt: larger than the 1 MiB a data file may hold"},
    EndlessCase{"BlankLines", "Slash 2 1 3\n", '\n', "moves/attack.txt: larger than the 1 MiB a data file may hold"},
    EndlessCase{"TailAfterARecord", "Slash 2 1 3 ", 'x', "moves/attack.txt: larger than the 1 MiB a data file may hold"}),
    [](const ::testing::TestParamInfo<EndlessCase> &tested) { return std::string(tested.param.label); });
// clang-format on

TEST(DataReader, KeepsOnlyTheFirstProblemAndThenReadsNothing)
{
    std::istringstream in("x y\n1 2 3\n");
    DataReader reader(in, "f.txt");
    ASSERT_TRUE(reader.startRecord());
    EXPECT_EQ(reader.word("name"), "x");
    EXPECT_EQ(reader.number<int32_t>("a"), 0);
    reader.fail(9, "something else");
    EXPECT_EQ(reader.number<int32_t>("b"), 0);
    EXPECT_FALSE(reader.startRecord());
    EXPECT_EQ(reader.problem(), "f.txt:1: expected a number for a, found \"y\"");
}

TEST(DataReader, ANameCutOffByTheEndOfTheFileIsNamed)
{
    std::istringstream in("Orc 1 2\n");
    DataReader reader(in, "enemies/orc/stat.txt");
    ASSERT_TRUE(reader.startRecord());
    reader.word("name");
    reader.number<int32_t>("strength");
    reader.number<int32_t>("agility");
    reader.word("weapon");
    EXPECT_EQ(reader.problem(), "enemies/orc/stat.txt:1: expected a word for weapon, found the end of the file");
}
}
