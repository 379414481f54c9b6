#include <gtest/gtest.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>
#include "app/TraceWriter.h"
#include "support/SmallPipe.h"

namespace {

// Lines of sixteen bytes: "line 0000000001\n" and on.
std::string numbered(int n)
{
    char text[32];
    std::snprintf(text, sizeof text, "line %010d\n", n);
    return text;
}

std::string numberedFrom(int first, int last)
{
    std::string text;
    for (int n = first; n <= last; ++n)
        text += numbered(n);
    return text;
}

// A write that blocks ends the test program (SIGALRM's default) instead of hanging it.
class Deadline {
public:
    explicit Deadline(unsigned seconds) { alarm(seconds); }
    ~Deadline() { alarm(0); }
};

TEST(TraceWriter, EveryLineReachesAReaderThatKeepsUpAsItIsWritten)
{
    SmallPipe out, errors;
    ASSERT_TRUE(out.ok() && errors.ok());
    TraceWriter writer(out.writer(), errors.writer(), 8192);
    std::ostream trace(&writer);
    Deadline deadline(10);
    std::string read;
    for (int n = 1; n <= 2000; ++n) {
        trace << "line " << std::string(numbered(n)).substr(5);
        read += out.drain();
    }
    EXPECT_EQ(read, numberedFrom(1, 2000));
    EXPECT_EQ(writer.waitingBytes(), 0u);
    EXPECT_EQ(errors.drain(), "");
}

TEST(TraceWriter, HalfALineWaitsForItsEnd)
{
    SmallPipe out, errors;
    ASSERT_TRUE(out.ok() && errors.ok());
    TraceWriter writer(out.writer(), errors.writer(), 8192);
    std::ostream trace(&writer);
    trace << "Reru Vuvuzod THP: " << std::flush;
    EXPECT_EQ(out.drain(), "");
    trace << 12 << '\n';
    EXPECT_EQ(out.drain(), "Reru Vuvuzod THP: 12\n");
}

// Nobody reads: the pipe takes the first line, the buffer 8192 bytes (512 lines more), and
// the other 9487 lines are dropped, all without waiting. Once the reader catches up, the
// kept lines come whole and in order, and one line says how many went.
TEST(TraceWriter, AFullPipeBlocksNoWriteKeepsWhatFitsAndSaysOnceHowManyLinesWereDropped)
{
    SmallPipe out, errors;
    ASSERT_TRUE(out.ok() && errors.ok());
    TraceWriter writer(out.writer(), errors.writer(), 8192);
    std::ostream trace(&writer);
    {
        Deadline deadline(10);
        for (int n = 1; n <= 10000; ++n)
            trace << numbered(n);
    }
    EXPECT_EQ(writer.waitingBytes(), 8192u);
    EXPECT_EQ(writer.droppedLines(), 9487u);
    EXPECT_EQ(errors.drain(), "");

    std::string read;
    for (int round = 0; round < 10 && !writer.writeWaiting(); ++round)
        read += out.drain();
    read += out.drain();
    EXPECT_EQ(read, numberedFrom(1, 513));
    EXPECT_EQ(errors.drain(), "battle: standard output was not being read: 9487 trace lines dropped\n");

    // Writing on as before, and nothing more said.
    trace << numbered(10001);
    EXPECT_EQ(out.drain(), numbered(10001));
    EXPECT_EQ(errors.drain(), "");
}

TEST(TraceWriter, AtTheEndWhatWaitsIsGivenUpWhenTheReaderTakesNothing)
{
    SmallPipe out, errors;
    ASSERT_TRUE(out.ok() && errors.ok());
    TraceWriter writer(out.writer(), errors.writer(), 1 << 20);
    std::ostream trace(&writer);
    Deadline deadline(10);
    for (int n = 1; n <= 1000; ++n)
        trace << numbered(n);
    EXPECT_EQ(writer.waitingBytes(), 999u * 16u);
    auto start = std::chrono::steady_clock::now();
    writer.finish(50);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(out.drain(), numbered(1));
    EXPECT_EQ(errors.drain(), "");
}

// The reader has gone (the broken-pipe signal is ignored, as in the game): the lines are
// dropped without a word and the writes fail no more.
TEST(TraceWriter, AReaderThatHasGoneEndsTheWritesQuietly)
{
    std::signal(SIGPIPE, SIG_IGN);
    SmallPipe errors;
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    TraceWriter writer(ends[1], errors.writer(), 8192);
    std::ostream trace(&writer);
    for (int n = 1; n <= 100; ++n)
        trace << numbered(n);
    EXPECT_TRUE(writer.writeWaiting());
    EXPECT_EQ(writer.droppedLines(), 0u);
    EXPECT_EQ(errors.drain(), "");
    close(ends[1]);
}

} // namespace
