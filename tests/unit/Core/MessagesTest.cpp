// Messages reach the installed sink, or standard output with the level's prefix.
#include "Core/Messages.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace KestrinEngine;

TEST(Messages, StandardOutputPrefixesByLevel)
{
    SetMessageSink({});
    struct Case { int level; const char* printed; };
    const Case cases[] = {{UserMessage, "hello\n"}, {Message, "hello\n"}, {Warning, "WARNING: hello\n"},
                          {3, "hello\n"}, {MissingArchetype, "hello\n"}, {Error, "ERROR: hello\n"}};
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        LogMessage("hello", c.level);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.level;
    }
}

TEST(Messages, SinkReceivesEveryMessageFromManyThreads)
{
    std::vector<std::pair<std::string, int>> received;
    SetMessageSink([&](const std::string& text, int level) { received.emplace_back(text, level); });
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i)
                LogMessage("worker " + std::to_string(t), t % 6);
        });
    for (auto& thread : threads)
        thread.join();
    SetMessageSink({});
    EXPECT_EQ(received.size(), 8u * 500u);
}
