// The log file: numbering past existing files, exclusive choice between writers, the header's lines, entries
// written whole from many threads, and an unwritable folder.
#include "Core/Logger.h"
#include "Core/ScopedMessageSink.h"
#include "Platform/OS/SystemInfo.h"

#include "support/ScopedEnvironment.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <thread>
#include <vector>

using namespace KestrinEngine;
using KestrinTest::ScopedEnvironment;
using KestrinTest::TemporaryFolder;

namespace {

// Splits text into lines without their line ends. An empty line in the middle is kept as an empty
// string, but a line end at the very end adds no further entry, so the counts below can be exact.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line))
        lines.push_back(line);
    return lines;
}

// Weekday, month, day, time and year, with the day padded by a blank or a zero to two places. It
// is used with regex_match, so the whole line has to fit and nothing may follow the year.
const std::regex stampLine(R"([A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\d \d\d:\d\d:\d\d \d{4,})");

} // namespace

TEST(Logger, FileNamesHaveAtLeastFourFigures)
{
    EXPECT_EQ(Logger::FileName("log", 1), "log_0001.log");
    EXPECT_EQ(Logger::FileName("log", 42), "log_0042.log");
    // Four figures are a minimum width: a longer number is written in full and not cut.
    EXPECT_EQ(Logger::FileName("log", 10000), "log_10000.log");
}

TEST(Logger, DefaultFolderIsBelowDocumentsUnlessTheLogFolderIsSet)
{
    ScopedEnvironment environment;
    // A log folder set in the environment of the test run would otherwise win over the documents
    // folder.
    environment.Set("KESTRIN_LOG_DIR", std::nullopt);
    environment.Set("XDG_DOCUMENTS_DIR", "/home/player/Dokumente");
    EXPECT_EQ(Logger::DefaultFolder(), std::filesystem::path("/home/player/Dokumente/Games/Idrazel/Logs"));
    // The documents folder is still set, so this shows which of the two wins. The log folder is
    // also used as it is, with nothing appended.
    environment.Set("KESTRIN_LOG_DIR", "/var/tmp/idrazel-logs");
    EXPECT_EQ(Logger::DefaultFolder(), std::filesystem::path("/var/tmp/idrazel-logs"));
}

TEST(Logger, TakesTheFirstFreeNumberAndCreatesTheFolders)
{
    TemporaryFolder folder;
    const auto logs = folder.Path() / "Documents" / "Games" / "Idrazel" / "Logs";
    Logger first("log", logs);
    // The file is chosen at the first write, and the missing folders are created on the way.
    first.Write("one");
    EXPECT_EQ(first.GetPath(), logs / "log_0001.log");

    // These two files appear from outside after the first logger took number 1, so the next free
    // number is 4.
    folder.Write("Documents/Games/Idrazel/Logs/log_0002.log", "");
    folder.Write("Documents/Games/Idrazel/Logs/log_0003.log", "");
    Logger fourth("log", logs);
    // Constructing a logger takes no number. The path stays empty until something is written.
    EXPECT_EQ(fourth.GetPath(), std::filesystem::path());
    fourth.Write("four");
    EXPECT_EQ(fourth.GetPath(), logs / "log_0004.log");
    // A file that already exists is passed over and not appended to.
    EXPECT_EQ(folder.Read(logs / "log_0003.log"), "");
}

TEST(Logger, ConcurrentLoggersNeverShareAFile)
{
    TemporaryFolder folder;
    std::vector<std::unique_ptr<Logger>> loggers;
    // All eight loggers exist before any thread starts, so the choice of numbers happens in the
    // racing writes. If looking for a free number and creating the file were two separate steps,
    // two loggers could settle on the same one.
    for (int i = 0; i < 8; ++i)
        loggers.push_back(std::make_unique<Logger>("log", folder.Path()));
    std::vector<std::thread> threads;
    for (auto& logger : loggers)
        threads.emplace_back([&logger] { logger->Write("hello"); });
    for (auto& thread : threads)
        thread.join();
    std::set<std::filesystem::path> paths;
    for (auto& logger : loggers)
        paths.insert(logger->GetPath());
    EXPECT_EQ(paths.size(), 8u);
    // Eight writers that each step past the taken numbers fill 1 to 8.
    EXPECT_EQ(paths.count(folder.Path() / "log_0008.log"), 1u);
}

TEST(Logger, HeaderLinesThenOneStampedEntryPerMessage)
{
    TemporaryFolder folder;
    Logger logger("log", folder.Path());
    logger.Write("first message");
    logger.Write("second message");
    const std::vector<std::string> lines = Lines(folder.Read(logger.GetPath()));
    // An assertion and not an expectation, because the fixed header lines are indexed directly
    // below and a short file would be read past its end.
    ASSERT_GE(lines.size(), 14u);

    EXPECT_TRUE(std::regex_match(lines[0], stampLine)) << lines[0];
    EXPECT_EQ(lines[1], "Log file started. ");
    EXPECT_EQ(lines[2], "CPU Cores: " + std::to_string(Platform::GetProcessorCount()));
    std::ostringstream architecture;
    Platform::WriteArchitectureName(architecture, Platform::GetProcessorArchitecture());
    EXPECT_EQ(lines[3], "CPU Architecture: " + architecture.str());
    EXPECT_EQ(lines[4], "System RAM: " + std::to_string(Platform::GetTotalSystemMemory()) + " bytes");
    // What follows these three labels depends on the machine and on whether there is a graphics
    // context, so only the start of each line is compared.
    EXPECT_EQ(lines[5].rfind("GPU: ", 0), 0u);
    EXPECT_EQ(lines[6].rfind("OpenGL Version: ", 0), 0u);
    EXPECT_EQ(lines[7].rfind("Shader Language VersionL ", 0), 0u);
    EXPECT_TRUE(std::regex_match(lines[8], std::regex(R"(Primary Display is \d+x\d+ at \d+hz\.)"))) << lines[8];
    EXPECT_TRUE(std::regex_match(lines[9], std::regex(R"(System has \d+ connected display\(s\))"))) << lines[9];
    EXPECT_EQ(lines[10], "");

    std::size_t index = 11;
    for (const auto& feature : Platform::GetMissingProcessorFeatures())
        EXPECT_EQ(lines[index++], "This system does not support: " + Platform::PrettyFeatureName(feature));
    // The remaining six are two empty lines and two entries of a stamp and a text each. With no
    // missing feature the index stays 11 and the file has 17 lines.
    ASSERT_EQ(lines.size(), index + 6);
    EXPECT_EQ(lines[index], "");
    EXPECT_EQ(lines[index + 1], ""); // the header's own line end
    EXPECT_TRUE(std::regex_match(lines[index + 2], stampLine));
    EXPECT_EQ(lines[index + 3], "first message");
    EXPECT_TRUE(std::regex_match(lines[index + 4], stampLine));
    EXPECT_EQ(lines[index + 5], "second message");
}

TEST(Logger, EntriesFromManyThreadsStayWhole)
{
    TemporaryFolder folder;
    Logger logger("log", folder.Path());
    std::vector<std::thread> threads;
    // Nothing has been written yet, so the threads also race for the first write, which opens the
    // file and puts the header in it.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&logger, t] {
            for (int i = 0; i < 100; ++i)
                logger.Write("worker " + std::to_string(t) + " entry " + std::to_string(i));
        });
    for (auto& thread : threads)
        thread.join();
    const std::vector<std::string> lines = Lines(folder.Read(logger.GetPath()));
    int entries = 0;
    int headers = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "Log file started. ")
            ++headers;
        // If stamp and text were written in separate steps, another thread's entry could land
        // between them, and the line above a text would not be a stamp.
        if (lines[i].rfind("worker ", 0) == 0) {
            ++entries;
            ASSERT_GT(i, 0u);
            EXPECT_TRUE(std::regex_match(lines[i - 1], stampLine)) << lines[i - 1];
        }
    }
    EXPECT_EQ(headers, 1);
    // Eight threads with 100 entries each. A lost entry, or one glued to another line, lowers the
    // count.
    EXPECT_EQ(entries, 800);
}

TEST(Logger, UnwritableFolderReportsEachEntryOnStandardError)
{
    TemporaryFolder folder;
    // A plain file in the middle of the path makes creating the folder fail whatever rights the
    // test runs with.
    folder.Write("not a folder", "a file stands where the folder should be");
    Logger logger("log", folder.Path() / "not a folder" / "Logs");
    ScopedMessageSink streams;
    logger.Write("one");
    logger.Write("two");
    const std::string errors = streams.TakeErrors();
    // The sink was installed after the logger was constructed, so all three lines come from the
    // two writes. A failed write therefore does not stop the next one from trying and reporting
    // again.
    EXPECT_EQ(errors, "Logfile failed to open\nLogfile failed to open\nLogfile failed to open\n");
    EXPECT_EQ(logger.GetPath(), std::filesystem::path());
}
