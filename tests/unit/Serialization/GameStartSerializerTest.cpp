// The game-start file: what it writes, what a load changes, and its guard lines.
#include "Serialization/GameStartSerializer.h"

#include "Core/ScopedMessageSink.h"
#include "Serialization/SerializerNames.h"
#include "support/FakeSerializationHost.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace KestrinEngine {
namespace {

using KestrinTest::FakeEditorLink;
using KestrinTest::FakeSerializationHost;
using KestrinTest::ScopedWorkingDirectory;
using KestrinTest::TemporaryFolder;

// Checks the game-start serializer by saving from a fake editor and host and comparing the text,
// and by loading hand-written files and looking at the host's title and level name afterwards.
// LoadFile joins the steps of a load: write the text, load it, return what was printed. The host
// belongs to the fixture and keeps its values between loads, so tests that load several times set
// a field again where they need a known start.
class GameStartSerializerTest : public testing::Test {
protected:
    TemporaryFolder folder;
    ScopedWorkingDirectory inFolder{folder.Path()};
    FakeSerializationHost host;
    FakeEditorLink editor;
    GameStartSerializer serializer{&host, SerializerNames::GameStart};

    std::string LoadFile(const std::string& text)
    {
        folder.Write("Resources/Config/GameStart.json", text);
        KestrinEngine::ScopedMessageSink streams;
        serializer.Load("Config", "", nullptr);
        return streams.TakeOutput();
    }
};

TEST_F(GameStartSerializerTest, WritesTitleSpacesAndInitialLevel)
{
    std::filesystem::create_directories("Resources/Config");
    host.editor = &editor;
    host.gameTitle = "Idrazel";
    editor.spaceNames = {"Menu"};
    editor.startLevel = "Level 1";
    ASSERT_TRUE(serializer.Save("Config"));
    // The digits in front of the keys match the order in which they are written. "Level 1" is the
    // initial level but not among the editor's spaces, and saving does not add it to the list.
    EXPECT_EQ(folder.Read("Resources/Config/GameStart.json"),
              "{\n    \"1Game Title\": \"Idrazel\",\n    \"2Spaces\": [\n        \"Menu\"\n    ],\n"
              "    \"3Initial Level\": \"Level 1\"\n}\n");

    editor.spaceNames.clear();
    ASSERT_TRUE(serializer.Save("Config"));
    // With no spaces the key stays and holds an empty array.
    EXPECT_NE(folder.Read("Resources/Config/GameStart.json").find("\"2Spaces\": []"), std::string::npos);
}

TEST_F(GameStartSerializerTest, LoadSetsTitleAndLevel)
{
    host.levelName = "Old";
    LoadFile(R"({"1Game Title": "Idrazel", "2Spaces": ["A"], "3Initial Level": "Tutorial"})");
    EXPECT_EQ(host.gameTitle, "Idrazel");
    EXPECT_EQ(host.levelName, "Tutorial");

    // A level given on the command line wins over the one in the file, so the host ends up with
    // "Cave" and not "Tutorial".
    host.commandLineLevel = "Cave";
    LoadFile(R"({"3Initial Level": "Tutorial"})");
    EXPECT_EQ(host.levelName, "Cave");

    host.levelName = "Kept";
    // A title that is a number reads as empty and still replaces the old one. Keys are matched by
    // case, so "1game title" does not count. Without an initial level in the file the level name
    // is left alone.
    LoadFile(R"({"1Game Title": 5, "1game title": "Other"})");
    EXPECT_EQ(host.gameTitle, "");
    EXPECT_EQ(host.levelName, "Kept");
}

// The file keeps ASCII only: a title typed with other letters loses them, and the load says so once, naming
// the file and the member.
TEST_F(GameStartSerializerTest, TextThatLostBytesIsReportedOncePerFile)
{
    const std::string output =
        LoadFile("{\"1Game Title\": \"Idrazel \xE2\x80\x93 Caf\xC3\xA9\", \"3Initial Level\": \"Men\xC3\xBC\"}");
    // Bytes are dropped without a substitute. The dash is three bytes between two spaces, so both
    // spaces remain side by side, and the accented letter's two bytes vanish from the end of the
    // word.
    EXPECT_EQ(host.gameTitle, "Idrazel  Caf");
    EXPECT_EQ(output, "WARNING: Resources/Config/GameStart.json: the text of \"1Game Title\", \"3Initial Level\" lost the "
                      "bytes outside ASCII, which this file does not keep\n");
    // The same serializer reads a plain title next and prints nothing, so the list of damaged
    // members does not carry over from one load to the next.
    EXPECT_EQ(LoadFile(R"({"1Game Title": "Idrazel"})"), "");
}

TEST_F(GameStartSerializerTest, RefusesALevelThatWouldLeaveTheProject)
{
    host.levelName = "Kept";
    const std::string output = LoadFile(R"({"3Initial Level": "../../etc/passwd"})");
    // A refusal does not clear the level name; the value from before the load stays.
    EXPECT_EQ(host.levelName, "Kept");
    EXPECT_NE(output.find("ERROR: Refused the initial level"), std::string::npos);
}

TEST_F(GameStartSerializerTest, AMissingFilePrintsTheGuardLines)
{
    host.levelName = "Kept";
    host.gameTitle = "Title";
    KestrinEngine::ScopedMessageSink streams;
    serializer.Load("Config", "", nullptr);
    const std::string output = streams.TakeOutput();
    // Only the text before the first warning is compared, so warnings that follow are not pinned
    // down. If there is none, the search gives npos and the whole output is taken.
    EXPECT_EQ(output.substr(0, output.find("WARNING")),
              "ERROR: Function: \"KestrinEngine::GameStartSerializer::Load\" -- Resources/Config/GameStart.json. \n"
              "ERROR: Line: \"74\" -- project.loadFromFile(fileName). Serialization/GameStartSerializer\n");
    EXPECT_EQ(host.levelName, "Kept");
    EXPECT_EQ(host.gameTitle, "Title");
}

TEST_F(GameStartSerializerTest, AMalformedFileChangesNothing)
{
    host.levelName = "Kept";
    // An empty file, a broken word and an array that is never closed. In the last one "Cave" can
    // be read before the text ends, yet it must not reach the host.
    for (const char* text : {"", "tru", "{\"3Initial Level\": [\"Cave\""}) {
        const std::string output = LoadFile(text);
        EXPECT_NE(
            output.find("ERROR: Line: \"74\" -- project.loadFromFile(fileName). Serialization/GameStartSerializer"),
            std::string::npos)
            << text;
        EXPECT_EQ(host.levelName, "Kept") << text;
    }
    // A fault inside the object is reported and skipped; what was read still applies.
    const std::string output = LoadFile("{\"3Initial Level\": \"Cave\", oops}");
    EXPECT_NE(output.find("Expected '\"', got 'o', ignoring it."), std::string::npos);
    EXPECT_EQ(host.levelName, "Cave");
}

TEST_F(GameStartSerializerTest, AFailedWriteIsReported)
{
    host.editor = &editor;
    KestrinEngine::ScopedMessageSink streams;
    EXPECT_FALSE(serializer.Save("Config")); // Resources/Config does not exist
    const std::string output = streams.TakeOutput();
    // A failed write is told in two ways, by the false result and by this printed line.
    EXPECT_NE(output.find("ERROR: Line: \"64\" -- save.writeToFile(fileName). Serialization/GameStartSerializer"),
              std::string::npos);
}

} // namespace
} // namespace KestrinEngine
