// The serializer registry: dirty marks, saving with its reports, the load orders and the archetype list.
#include "Serialization/SerializationManager.h"

#include "Core/ScopedMessageSink.h"
#include "Serialization/SerializerNames.h"
#include "support/FakeSerializationHost.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace KestrinEngine {
namespace {

namespace Names = SerializerNames;
using KestrinTest::FakeEditorLink;
using KestrinTest::FakeSerializationHost;
using KestrinTest::ScopedWorkingDirectory;
using KestrinTest::TemporaryFolder;

// Records every save and load into one shared journal.
class RecordingSerializer : public SerialObject {
public:
    // Takes the journal by reference, so all recorders of a test append to one vector and the
    // order across categories can be compared.
    RecordingSerializer(SerializationHost* host, std::string name, std::vector<std::string>& journal)
        : SerialObject(host, std::move(name))
        , journal_(journal)
    {
    }
    // The entry is added before the result is returned, so a save that fails still shows up. With
    // saves set to false, Level saved to Config leaves "save Level Config" and returns false.
    bool Save(const std::string& project) override
    {
        journal_.push_back("save " + GetName() + " " + project);
        return saves;
    }
    // The item stands in brackets even when empty, so a load without one reads "load Sound Config
    // []". The target is only tested for null, never dereferenced, which lets a test pass an
    // address that is no GameObject.
    void Load(const std::string& project, const std::string& item, GameObject* target) override
    {
        journal_.push_back("load " + GetName() + " " + project + " [" + item + "]" + (target ? " target" : ""));
    }
    // What Save returns. Tests reach it through the recorders map to make one category fail while
    // the others succeed.
    bool saves = true;

private:
    std::vector<std::string>& journal_;
};

// Registers a recorder under each of eleven category names, so a test can drive the manager and
// compare the journal and the editor messages with what it expects.
class SerializationManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // With an editor on the host, the manager's reports land in editor.messages; the last test
        // leaves it out and finds the report in the log.
        host.editor = &editor;
        for (const char* name :
             {Names::Level, Names::Archetypes, Names::Sound, Names::Kits, Names::BackWindow, Names::PropertiesWindow,
              Names::MessageWindow, Names::QuickWindow, Names::RenderWindow, Names::Project, Names::GameStart}) {
            auto serializer = std::make_unique<RecordingSerializer>(&host, name, journal);
            // The raw pointer is taken before the move below, after which serializer is null and
            // the manager owns the recorder.
            recorders[name] = serializer.get();
            manager.Register(std::move(serializer));
        }
    }

    FakeEditorLink editor;
    FakeSerializationHost host;
    // Built from the address of host, so host has to stay declared above it: members are
    // constructed in the order of their declaration.
    SerializationManager manager{&host};
    std::vector<std::string> journal;
    // Non-owning pointers by category name, usable as long as the manager keeps the serializers.
    std::map<std::string, RecordingSerializer*> recorders;
};

// One mark on Level gives three dirty categories. The first SaveAll writes and reports those three
// and clears their marks, so the second has nothing to do.
TEST_F(SerializationManagerTest, MarkDirtyAlsoMarksProjectAndGameStart)
{
    manager.MarkDirty(Names::Level);
    EXPECT_TRUE(manager.IsDirty(Names::Level));
    EXPECT_TRUE(manager.IsDirty(Names::Project));
    EXPECT_TRUE(manager.IsDirty(Names::GameStart));
    EXPECT_FALSE(manager.IsDirty(Names::Sound));

    EXPECT_TRUE(manager.SaveAll("Config").AllSaved());
    // Sorting keeps this test independent of the save order, which
    // SavesInCategoryOrderTellingEachWrittenCategory checks. Alphabetically, Game Start comes
    // first.
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal,
              (std::vector<std::string>{"save Game Start Config", "save Level Config", "save Project Config"}));
    ASSERT_EQ(editor.messages.size(), 3u);
    for (const auto& [colour, text] : editor.messages) {
        EXPECT_EQ(colour, EditorLink::White);
        // A reverse search from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(text.rfind("Saved: ", 0), 0u) << text;
    }

    journal.clear();
    editor.messages.clear();
    EXPECT_TRUE(manager.SaveAll("Config").AllSaved());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(editor.messages.empty());
}

// Marks are cleared per category: Level fails and keeps its mark, while Project, marked along with
// it, is saved and becomes clean.
TEST_F(SerializationManagerTest, AFailedSaveIsReportedAndStaysDirty)
{
    recorders[Names::Level]->saves = false;
    manager.MarkDirty(Names::Level);
    EXPECT_FALSE(manager.SaveAll("Config").AllSaved());
    EXPECT_TRUE(manager.IsDirty(Names::Level));
    EXPECT_FALSE(manager.IsDirty(Names::Project));
    const std::pair<unsigned, std::string> failure{EditorLink::Red, "Save failed: Level"};
    EXPECT_NE(std::find(editor.messages.begin(), editor.messages.end(), failure), editor.messages.end());
    // The two successes are Project and Game Start, the companions of the Level mark.
    EXPECT_EQ(std::count_if(editor.messages.begin(), editor.messages.end(),
                            [](const auto& m) { return m.second.rfind("Saved: ", 0) == 0; }),
              2);
}

// A copy (a backup) holds the whole project: every category is written, dirty or not, and every mark stays.
TEST_F(SerializationManagerTest, CopiesHoldEveryCategoryAndKeepTheMarks)
{
    // Marks Kits, Project and Game Start, which leaves eight of the eleven categories clean. The
    // copy must write those too.
    manager.MarkDirty(Names::Kits);
    const SerializationManager::SaveReport report = manager.SaveCopies("Backups/alice/Latest");
    EXPECT_TRUE(report.AllSaved());
    EXPECT_EQ(report.saved.size(), 11u);
    EXPECT_EQ(journal.size(), 11u);
    for (const std::string& entry : journal) {
        EXPECT_TRUE(entry.starts_with("save ") && entry.ends_with(" Backups/alice/Latest")) << entry;
    }
    EXPECT_TRUE(editor.messages.empty()) << "only failures are told; the saver says where the copy went";
    for (const char* category : {Names::Kits, Names::Project, Names::GameStart}) {
        EXPECT_TRUE(manager.IsDirty(category)) << category;
    }
    // A copy adds no marks either: Level was written by it and is still clean.
    EXPECT_FALSE(manager.IsDirty(Names::Level));

    journal.clear();
    EXPECT_TRUE(manager.SaveAll("Config").AllSaved());
    // Three entries, because the marks of Kits, Project and Game Start survived the copy. Had
    // SaveCopies cleared them, this save would write nothing.
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_FALSE(manager.IsDirty(Names::Kits));
}

// The level is written before the project and game-start files that list it, and the one that saves is told
// of each category as it is written, in both kinds of save; a category that failed is not told.
TEST_F(SerializationManagerTest, SavesInCategoryOrderTellingEachWrittenCategory)
{
    recorders[Names::Sound]->saves = false;
    // Runs the same check for a copy and for a plain save. The journal is shared, so each run
    // empties it first.
    const auto save = [&](bool copies) {
        journal.clear();
        // Marked in the order Kits, Sound, Level, which is not the expected order of writing, so
        // the order of the marks cannot make the test pass.
        for (const char* category : {Names::Kits, Names::Sound, Names::Level}) {
            manager.MarkDirty(category);
        }
        // The callback writes into the recorders' journal, so the comparison also shows that each
        // category is told right after its own save and before the next one starts.
        const auto written = [&](const std::string& category) { journal.push_back("written " + category); };
        const SerializationManager::SaveReport report =
            copies ? manager.SaveCopies("Copy", written) : manager.SaveAll("Copy", written);
        EXPECT_EQ(report.failed, std::vector<std::string>{Names::Sound});
        // A copy writes every category, a save the dirty ones.
        const std::vector<std::string> categories =
            copies
                ? std::vector<std::string>(std::begin(Names::All), std::end(Names::All))
                : std::vector<std::string>{Names::Level, Names::Sound, Names::Kits, Names::Project, Names::GameStart};
        // Level adds "save Level Copy" and "written Level", while Sound adds only its save line
        // because it fails. The plain save therefore expects nine entries: five saves and four
        // notices.
        std::vector<std::string> expected;
        for (const std::string& category : categories) {
            expected.push_back("save " + category + " Copy");
            if (category != Names::Sound) {
                expected.push_back("written " + category);
            }
        }
        EXPECT_EQ(journal, expected);
    };
    save(true);
    save(false);
}

TEST_F(SerializationManagerTest, UnregisteredCategoriesDoNothing)
{
    // Has to exist before the calls below, since it catches the warning they log.
    KestrinEngine::ScopedMessageSink streams;
    manager.MarkDirty("Nonsense");
    manager.Load("Nonsense", "Config");
    EXPECT_FALSE(manager.Save("Nonsense", "Config"));
    const std::string output = streams.TakeOutput();
    EXPECT_NE(output.find("WARNING: No serializer is registered as \"Nonsense\""), std::string::npos);
    EXPECT_TRUE(journal.empty());
    // An unknown name does not mark the companions either, so a mistyped category cannot cause a
    // later save.
    EXPECT_FALSE(manager.IsDirty(Names::Project));
}

TEST_F(SerializationManagerTest, LoadOrders)
{
    TemporaryFolder folder;
    // Spike Ball is written before Crate, yet Crate is expected first in the loads: archetypes are
    // loaded in name order, not in the order of creation.
    folder.Write("Resources/Config/Archetype - Spike Ball.arch", "{}");
    folder.Write("Resources/Config/Archetype - Crate.arch", "{}");
    // The manager looks for archetypes under a relative Resources path, so the working directory
    // must be the folder before anything is loaded.
    ScopedWorkingDirectory inFolder(folder.Path());
    GameObject* space = reinterpret_cast<GameObject*>(&folder); // only passed through, never used
    // LoadProject has no parameters for the level or its target and takes both from the host,
    // hence "Cave" below. LoadGame is given its own and loads "Tutorial".
    host.levelSpace = space;
    host.levelName = "Cave";

    manager.LoadGame("Tutorial", "Config", space);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"load Archetypes Config [Crate]", "load Archetypes Config [Spike Ball]",
                                        "load Sound Config []", "load Level Config [Tutorial] target"}));

    journal.clear();
    // The windows and the project come first, and the level is last, after the archetypes, kits
    // and sounds.
    manager.LoadProject("Config");
    EXPECT_EQ(journal, (std::vector<std::string>{"load Back Window Config []", "load Message Window Config []",
                                                 "load Properties Window Config []", "load Quick Window Config []",
                                                 "load Render Window Config []", "load Project Config []",
                                                 "load Archetypes Config [Crate]",
                                                 "load Archetypes Config [Spike Ball]", "load Kits Config []",
                                                 "load Sound Config []", "load Level Config [Cave] target"}));

    journal.clear();
    manager.Load(Names::GameStart, "Config");
    // An empty level name is passed on as it is; the host's "Cave" does not replace it.
    manager.LoadLevel("Config", "", space);
    EXPECT_EQ(journal, (std::vector<std::string>{"load Game Start Config []", "load Level Config [] target"}));
}

TEST_F(SerializationManagerTest, ListsArchetypeFiles)
{
    TemporaryFolder folder;
    // Only the first two names count. The others fail on a further ending, an empty name between
    // prefix and ending, another prefix, or a lower-case first letter.
    for (const char* file : {"Archetype - Spike Ball.arch", "Archetype - Crate.arch", "Archetype - Crate.arch.bak",
                             "Archetype - .arch", "Level - Demo.json", "archetype - lower.arch"}) {
        folder.Write(std::string("Resources/Config/") + file, "{}");
    }
    // A directory whose name fits the pattern must not be listed as an archetype.
    std::filesystem::create_directories(folder.Path() / "Resources/Config/Archetype - Folder.arch");
    ScopedWorkingDirectory inFolder(folder.Path());
    EXPECT_EQ(manager.ListArchetypes("Config"), (std::vector<std::string>{"Crate", "Spike Ball"}));
    // A folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(manager.ListArchetypes("Missing").empty());
    EXPECT_TRUE(manager.ListArchetypes("../Config").empty());
}

TEST(SerializationManager, SavesWithoutTheEditorReportToTheLog)
{
    // This host has no editor set, so the report has to go to the log.
    FakeSerializationHost host;
    SerializationManager manager(&host);
    std::vector<std::string> journal;
    manager.Register(std::make_unique<RecordingSerializer>(&host, Names::Level, journal));
    manager.MarkDirty(Names::Level);
    KestrinEngine::ScopedMessageSink streams;
    EXPECT_TRUE(manager.SaveAll("Config").AllSaved());
    // Only Level is registered here. The exact match shows that the absent Project and Game Start
    // add no line, and the save still counts as complete.
    EXPECT_EQ(streams.TakeOutput(), "Saved: Level\n");
}

} // namespace
} // namespace KestrinEngine
