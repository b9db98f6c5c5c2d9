// Messages reach the installed sink, or standard output with the level's prefix; stream text reaches its
// stream as it is; scoped sinks record both, and keep the streams quiet while they live.
#include "Core/Messages.h"

#include "Core/ScopedMessageSink.h"
#include "Platform/OS/StandardStreams.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace KestrinEngine;

TEST(Messages, StandardOutputPrefixesByLevel)
{
    // An empty sink selects the route to standard output, whatever an earlier test had installed.
    SetMessageSink({});
    struct Case {
        int level;
        const char* printed;
    };
    // Only warnings and errors get a prefix. Any other level, including the bare number 3, prints
    // the text and a line end alone.
    const Case cases[] = {{UserMessage, "hello\n"}, {Message, "hello\n"},          {Warning, "WARNING: hello\n"},
                          {3, "hello\n"},           {MissingArchetype, "hello\n"}, {Error, "ERROR: hello\n"}};
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        LogMessage("hello", c.level);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.level;
    }
}

TEST(Messages, SinkReceivesEveryMessageFromManyThreads)
{
    std::vector<std::pair<std::string, int>> received;
    // The vector has no lock of its own, so this test relies on LogMessage calling the sink from
    // one thread at a time. Overlapping calls would lose entries or corrupt the vector.
    SetMessageSink([&](const std::string& text, int level) { received.emplace_back(text, level); });
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i)
                LogMessage("worker " + std::to_string(t), t % 6);
        });
    for (auto& thread : threads)
        thread.join();
    // The sink refers to a local vector and has to be removed before the test returns.
    SetMessageSink({});
    EXPECT_EQ(received.size(), 8u * 500u);
}

TEST(Messages, StreamTextReachesItsStreamAsItIs)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Stream text gets neither a prefix nor a line end, so two calls can build one line.
    LogMessage("no line end, ", StandardOutput);
    LogMessage("then one\n", StandardOutput);
    LogMessage("to the errors\n", StandardError);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "no line end, then one\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "to the errors\n");
}

TEST(Messages, AScopedSinkRecordsBothKindsAndKeepsTheStreamsQuiet)
{
    SetMessageSink({});
    // The capture starts before the scoped sink, so anything the sink let through would show up in
    // the last check.
    testing::internal::CaptureStdout();
    {
        ScopedMessageSink sink;
        LogMessage("a warning", Warning);
        LogMessage("plain text\n", StandardOutput);
        LogMessage("bad\n", StandardError);
        // This bypasses LogMessage and is still recorded, so the scoped sink also takes over the
        // stream below it.
        Platform::WriteToStream(Platform::Stream::Output, "from a platform layer\n");
        // Only text logged with a message level is listed here. The output holds the same warning
        // in its printed form, together with the plain text.
        EXPECT_EQ(sink.Messages(), (std::vector<std::pair<std::string, int>>{{"a warning", Warning}}));
        EXPECT_EQ(sink.Output(), "WARNING: a warning\nplain text\nfrom a platform layer\n");
        // Taking the errors hands them over and empties the record, as the next line shows.
        EXPECT_EQ(sink.TakeErrors(), "bad\n");
        EXPECT_EQ(sink.Errors(), "");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(Messages, NestedSinksEachSeeWhatIsLoggedInTheirLife)
{
    ScopedMessageSink outer;
    LogMessage("one\n", StandardOutput);
    {
        ScopedMessageSink inner;
        LogMessage("two\n", StandardOutput);
        EXPECT_EQ(inner.Output(), "two\n");
    }
    // When the inner sink ends, the outer one goes on recording. It also received what was logged
    // while the inner one lived.
    LogMessage("three\n", StandardOutput);
    EXPECT_EQ(outer.TakeOutput(), "one\ntwo\nthree\n");
    EXPECT_EQ(outer.Output(), "");
}

TEST(Messages, AScopedSinkSeesTheConsolesMessagesAndItsCopyOnStandardOutput)
{
    std::vector<std::string> consoleSaw;
    SetMessageSink([&](const std::string& text, int level) {
        consoleSaw.push_back(text);
        // The sink calls LogMessage from inside a LogMessage call, as a console does that also
        // prints. That nested call must not wait for the outer one to finish, or the test would
        // hang.
        LogMessage(MessagePrefix(level) + text + "\n", StandardOutput);
    });
    // Installed after the console's sink without replacing it: the console still gets the message,
    // and its printed copy is recorded here.
    ScopedMessageSink sink;
    std::thread([] { LogMessage("from a worker", Error); }).join();
    SetMessageSink({});
    // A single entry shows that stream text does not go back to the sink. If it did, the sink
    // would call itself without end.
    EXPECT_EQ(consoleSaw, std::vector<std::string>{"from a worker"});
    EXPECT_EQ(sink.Messages(), (std::vector<std::pair<std::string, int>>{{"from a worker", Error}}));
    EXPECT_EQ(sink.Output(), "ERROR: from a worker\n");
}
