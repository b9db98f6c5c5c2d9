// Saving the project: the refusals, the report lines, failed saves, backups and their names, the low-battery
// backup and the report time stamps. Real project and kit files are written into a temporary folder.
#include "EditorUI/Editing/ProjectSaver.h"

#include "Core/GameObject.h"
#include "EditorUI/Widgets/EditorException.h"
#include "Platform/Json/JsonValue.h"
#include "Serialization/KitSerializer.h"
#include "Serialization/ProjectSerializer.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"
#include "support/FakeSerializationHost.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace KestrinEngine {
namespace {

namespace Names = SerializerNames;
using KestrinTest::FakeEditorLink;
using KestrinTest::FakeSerializationHost;
using KestrinTest::ScopedWorkingDirectory;
using KestrinTest::TemporaryFolder;
using Line = std::pair<unsigned, std::string>;
using Result = ProjectSaver::SaveResult;

// A level category whose save fails, or throws the editor's error, on request.
class LevelStandIn : public SerialObject {
public:
    // Registers under the level's category name, so the saver treats this object as the level and
    // a test can steer its outcome through the fields below.
    explicit LevelStandIn(SerializationHost* host) : SerialObject(host, Names::Level) { }
    bool Save(const std::string& project) override
    {
        // The throw comes before the folder is recorded, so a save that throws leaves no entry in
        // savedInto, whereas one that returns false does.
        if (throws) {
            // The second argument comes back from Function() and is the first half of the crash
            // line the fixture records.
            throw EditorException("Null Access", "LevelStandIn Save", "space was nullptr");
        }
        savedInto.push_back(project);
        return saves;
    }
    void Load(const std::string&, const std::string&, GameObject*) override { }

    bool saves = true;
    bool throws = false;
    std::vector<std::string> savedInto;
};

std::tm SundayTwentiethOfDecemberAt(int hour, int minute)
{
    // Years count from 1900 and months from 0, so 120 and 11 mean December 2020. The weekday is
    // set by hand, with 0 for Sunday, because nothing here calculates it from the date. The other
    // fields stay zero.
    std::tm time{};
    time.tm_year = 120;
    time.tm_mon = 11;
    time.tm_mday = 20;
    time.tm_wday = 0;
    time.tm_hour = hour;
    time.tm_min = minute;
    return time;
}

class ProjectSaverTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A relative path is enough: the working directory is already the temporary folder when
        // SetUp runs.
        std::filesystem::create_directories("Resources/Config");
        host.editor = &editor;
        host.levelSpace = &space;
        // The title here and the start level below are both required for saving, so the fixture
        // begins in a state that SaveProject accepts and a test removes what it wants to see
        // refused.
        host.gameTitle = "Idrazel";
        editor.projectName = "Config";
        editor.startLevel = "Green Hill Zone";
        editor.spaceNames = {"Green Hill Zone"};
        // The manager takes ownership and hands back the registered object. The cast is valid
        // because the object was created as a LevelStandIn in the same expression. Tests use the
        // pointer to make the level fail.
        level = static_cast<LevelStandIn*>(serializers.Register(std::make_unique<LevelStandIn>(&host)));
        serializers.Register(std::make_unique<KitSerializer>(&host, Names::Kits));
        serializers.Register(std::make_unique<ProjectSerializer>(&host, Names::Project));
    }

    // Each call builds a new saver over the same fixture state. The backup count and the battery
    // state belong to the saver, while dirty marks, messages and the version number live in the
    // fixture and carry over.
    ProjectSaver MakeSaver(std::string user = "alice")
    {
        ProjectSaver::Services services;
        services.serializers = &serializers;
        services.engine = &host;
        services.editor = &editor;
        services.dropSelection = [this] { ++selectionDrops; };
        services.reportCrash = [this](const EditorException& error, const std::string& detail) {
            // The function named by the error and the saver's own detail are joined with a bar, so
            // that a single string comparison covers both.
            crashes.push_back(error.Function() + " | " + detail);
        };
        // The clock stands still at 14:05 on a Sunday, which makes the names of backups and the
        // time stamps predictable.
        services.localTime = [this] { return clock; };
        services.userName = std::move(user);
        return ProjectSaver(std::move(services));
    }

    // Looks for an exact pair of colour and text anywhere in the log. Tests that care about
    // position look at the last messages instead.
    bool HasLine(const Line& line) const
    {
        return std::find(editor.messages.begin(), editor.messages.end(), line) != editor.messages.end();
    }

    // The order of these members matters. The folder exists before the working directory moves
    // into it, and on destruction the directory is left before the folder goes. The host comes
    // before the serialization manager that is given its address.
    TemporaryFolder folder;
    ScopedWorkingDirectory inFolder{folder.Path()};
    FakeSerializationHost host;
    FakeEditorLink editor;
    GameObject space{"Green Hill Zone"};
    SerializationManager serializers{&host};
    // Not owned: the object belongs to the serialization manager above.
    LevelStandIn* level = nullptr;
    std::tm clock = SundayTwentiethOfDecemberAt(14, 5);
    int selectionDrops = 0;
    std::vector<std::string> crashes;
};

TEST_F(ProjectSaverTest, RefusesWithoutStartLevelOrTitle)
{
    const Line noStart{EditorLink::Red, "Error: Cannot save. No initial load level selected."};
    const Line noSpaces{EditorLink::Purple, "   Help: No spaces saved. Go to Space -> Spaces to add new spaces."};
    const Line noTitle{EditorLink::Red, "Error: Cannot save. Game title not chosen."};
    struct Case {
        const char* startLevel;
        bool spacesSaved;
        const char* title;
        std::vector<Line> lines;
    };
    // Both conditions are checked in one attempt, the start level first, so the last case gets all
    // three lines instead of stopping at the first error. The help line appears only when the
    // start level is missing and no space has been saved either.
    const Case cases[] = {
        {"", true, "Idrazel", {noStart}},
        {"", false, "Idrazel", {noStart, noSpaces}},
        {"Green Hill Zone", true, "", {noTitle}},
        {"", false, "", {noStart, noSpaces, noTitle}},
    };
    for (const auto& c : cases) {
        // The log and the space names carry over between cases, so both are emptied before the
        // case sets up its own.
        editor.messages.clear();
        editor.startLevel = c.startLevel;
        editor.spaceNames.clear();
        if (c.spacesSaved) {
            editor.spaceNames.insert("Demo");
        }
        host.gameTitle = c.title;
        // The mark gives the save something to write. After a refusal it must still be set and no
        // kit file may exist, or the edit would be lost or half saved.
        serializers.MarkDirty(Names::Kits);
        ProjectSaver saver = MakeSaver();
        EXPECT_EQ(saver.SaveProject("", "Config"), Result::Refused);
        EXPECT_EQ(editor.messages, c.lines) << c.startLevel << "/" << c.title;
        EXPECT_FALSE(std::filesystem::exists("Resources/Config/Kits.kit"));
        EXPECT_TRUE(serializers.IsDirty(Names::Kits));
        // The counter is never reset in this loop, so zero means that none of the refusals so far
        // cost the designer the selection.
        EXPECT_EQ(selectionDrops, 0);
    }
}

TEST_F(ProjectSaverTest, NothingDirtySaysSoAndDropsTheSelection)
{
    // Emptied so that the name found below can only have been put there by the save itself.
    editor.spaceNames.clear();
    ProjectSaver saver = MakeSaver();
    EXPECT_EQ(saver.SaveProject("", "Config"), Result::Saved);
    EXPECT_EQ(editor.messages,
              (std::vector<Line>{{EditorLink::White, "Nothing to save: every change is in Resources\\Config\\"}}));
    EXPECT_EQ(selectionDrops, 1);
    // The level has no unsaved edits, so its file counts as present and its space is listed,
    // although this save writes no file at all.
    EXPECT_EQ(editor.spaceNames.count("Green Hill Zone"), 1u);
    EXPECT_TRUE(level->savedInto.empty());
    EXPECT_TRUE(std::filesystem::is_empty("Resources/Config"));
}

// The last line of a save says what happened: where the project went, that there was nothing to save, or
// which categories were not saved (a locked file is not replaced).
TEST_F(ProjectSaverTest, TheLastLineOfASaveSaysWhatHappened)
{
    struct Case {
        const char* name;
        std::vector<const char*> dirty;
        bool levelSaves;
        bool kitsLocked;
        Result result;
        Line last;
    };
    // The failed categories are named in the closing line: one stands alone, two are joined with
    // "and". A failure in one category makes the whole result Failed even if another was written.
    const Case cases[] = {
        {"nothing dirty",
         {},
         true,
         false,
         Result::Saved,
         {EditorLink::White, "Nothing to save: every change is in Resources\\Config\\"}},
        {"kits written",
         {Names::Kits},
         true,
         false,
         Result::Saved,
         {EditorLink::Green, "Saved Project in: Resources\\Config\\"}},
        {"the level failed",
         {Names::Level, Names::Kits},
         false,
         false,
         Result::Failed,
         {EditorLink::Red, "Error: Could not save Project in: Resources\\Config\\ - not saved: Level"}},
        {"the kit file is locked",
         {Names::Kits},
         true,
         true,
         Result::Failed,
         {EditorLink::Red, "Error: Could not save Project in: Resources\\Config\\ - not saved: Kits"}},
        {"both",
         {Names::Level, Names::Kits},
         false,
         true,
         Result::Failed,
         {EditorLink::Red, "Error: Could not save Project in: Resources\\Config\\ - not saved: Level and Kits"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty project folder, so a kit file written or locked by an
        // earlier case cannot influence this one.
        std::filesystem::remove_all("Resources/Config");
        std::filesystem::create_directories("Resources/Config");
        if (c.kitsLocked) {
            // The text is recognisable on purpose: it is compared after the save to show that the
            // locked file was left as it was.
            const auto kits = folder.Write("Resources/Config/Kits.kit", "{\"locked\": {}}");
            std::filesystem::permissions(kits, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                   std::filesystem::perms::others_read);
        }
        editor.messages.clear();
        // Set for each case, since the level object is shared and would otherwise keep failing
        // after a case that asked for it.
        level->saves = c.levelSaves;
        for (const char* category : c.dirty) {
            serializers.MarkDirty(category);
        }
        ProjectSaver saver = MakeSaver();
        EXPECT_EQ(saver.SaveProject("", "Config"), c.result);
        ASSERT_FALSE(editor.messages.empty());
        EXPECT_EQ(editor.messages.back(), c.last);
        if (c.kitsLocked) {
            EXPECT_EQ(folder.Read("Resources/Config/Kits.kit"), "{\"locked\": {}}");
            // The kits did not reach the disk, so the mark has to stay for a later save.
            EXPECT_TRUE(serializers.IsDirty(Names::Kits));
        }
        // Failed saves keep their marks. Without this reset the Level mark left by "the level
        // failed" would make the next case try the level too, although it expects Kits to be the
        // only category that fails.
        for (const char* category : {Names::Level, Names::Kits, Names::Project}) {
            serializers.Find(category)->SetDirty(false);
        }
    }
}

TEST_F(ProjectSaverTest, WritesTheDirtyCategoriesAndClearsTheirMarks)
{
    serializers.MarkDirty(Names::Kits);
    ProjectSaver saver = MakeSaver();
    EXPECT_EQ(saver.SaveProject("", "Config"), Result::Saved);
    EXPECT_TRUE(std::filesystem::exists("Resources/Config/Kits.kit"));
    // Only the kits were marked, yet the project file is written along with them and ends up
    // without a mark.
    EXPECT_TRUE(std::filesystem::exists("Resources/Config/Project.proj"));
    EXPECT_FALSE(serializers.IsDirty(Names::Kits));
    EXPECT_FALSE(serializers.IsDirty(Names::Project));
    // Each written category gets its own white line; the green line with the folder comes last.
    EXPECT_TRUE(HasLine({EditorLink::White, "Saved: Kits"}));
    EXPECT_EQ(editor.messages.back(), (Line{EditorLink::Green, "Saved Project in: Resources\\Config\\"}));
    // No temporary file may stay behind in the project folder after a successful save.
    for (const auto& entry : std::filesystem::directory_iterator("Resources/Config")) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
}

TEST_F(ProjectSaverTest, AFailedSaveIsRedAndKeepsItsMark)
{
    level->saves = false;
    serializers.MarkDirty(Names::Level);
    ProjectSaver saver = MakeSaver();
    EXPECT_EQ(saver.SaveProject("", "Config"), Result::Failed);
    // The mark survives the failure, so the next save tries the level again.
    EXPECT_TRUE(serializers.IsDirty(Names::Level));
    // A failure shows up twice: once for the category while saving and once in the closing line
    // that sums up the save.
    EXPECT_TRUE(HasLine({EditorLink::Red, "Save failed: Level"}));
    EXPECT_EQ(editor.messages.back(),
              (Line{EditorLink::Red, "Error: Could not save Project in: Resources\\Config\\ - not saved: Level"}));
    EXPECT_FALSE(HasLine({EditorLink::Green, "Saved Project in: Resources\\Config\\"}));
}

// A space is listed, in the project file written by the same save, only once its level file exists: a level
// with edits when its file was written, one without them when it is saved; the unnamed level never is.
TEST_F(ProjectSaverTest, TheLevelIsListedOnceItsFileIsWritten)
{
    struct Case {
        const char* level;
        bool edited;
        bool levelSaves;
        bool listed;
    };
    // An edited "Glade" is listed when its save succeeds and left out when it fails. An unedited
    // "Glade" is listed because its file is taken to exist already. "Space" is the name of a level
    // not yet named: unedited it has no file and is left out, but once edited and written it is
    // listed like the others.
    const Case cases[] = {
        {"Glade", true, true, true},   {"Glade", true, false, false}, {"Glade", false, true, true},
        {"Space", false, true, false}, {"Space", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + (c.edited ? " edited" : "") + (c.levelSaves ? "" : " failing"));
        editor.spaceNames = {"Green Hill Zone"};
        space.SetName(c.level);
        level->saves = c.levelSaves;
        // The failing case leaves the level marked. Without clearing it, the unedited case after
        // it would count as edited.
        level->SetDirty(false);
        // With an unedited level the project category is marked instead, so every case writes a
        // project file that can be read back below.
        serializers.MarkDirty(c.edited ? Names::Level : Names::Project);
        ProjectSaver saver = MakeSaver();
        // The result is not checked, as one of the cases fails on purpose; what matters here is
        // the list of spaces.
        saver.SaveProject("", "Config");
        EXPECT_EQ(editor.spaceNames.count(c.level), c.listed ? 1u : 0u);
        Platform::JsonValue project;
        project.LoadFromFile("Resources/Config/Project.proj");
        // The list in memory and the one in the file must agree. If the project were written
        // before the level's outcome was known, the file would miss a space just saved.
        bool inFile = false;
        for (const Platform::JsonValue& name : project["Spaces"].GetArray()) {
            inFile = inFile || name.GetString() == c.level;
        }
        EXPECT_EQ(inFile, c.listed);
    }
}

TEST_F(ProjectSaverTest, AnEditorErrorWhileWritingIsReportedAsACrash)
{
    level->throws = true;
    serializers.MarkDirty(Names::Level);
    ProjectSaver saver = MakeSaver();
    // The error is caught inside the saver and turned into a failed result; it must not reach the
    // caller.
    EXPECT_EQ(saver.SaveProject("", "Config"), Result::Failed);
    // The first part names the function that threw, the second the operation the saver was in.
    EXPECT_EQ(crashes, (std::vector<std::string>{"LevelStandIn Save | SaveProjectEditorEngine Crashed"}));
    // The level is written first: no line at all may claim the project was saved.
    for (const Line& line : editor.messages) {
        // Searching backwards from position 0 can match only at the start of the text, so this is
        // a test for the prefix.
        EXPECT_NE(line.second.rfind("Saved Project in:", 0), 0u) << line.second;
    }
    EXPECT_TRUE(serializers.IsDirty(Names::Level));
}

TEST(ProjectSaverNames, DatesAndClock)
{
    // The hour is on a twelve-hour clock and nothing is padded: 14:05 becomes 2_5. The month comes
    // before the weekday here, while the time stamp puts the weekday first and leaves out the day
    // of the month.
    EXPECT_EQ(ProjectSaver::BackupName("Config", 1, SundayTwentiethOfDecemberAt(14, 5)),
              "ConfigVersion1__Dec_Sun20_2_5");
    // Large counts are shortened in the name, so 1 and 1001 yield the same one. Names can
    // therefore repeat, and the saver has to look for a free folder before it writes.
    EXPECT_EQ(ProjectSaver::BackupName("Config", 1001, SundayTwentiethOfDecemberAt(14, 5)),
              "ConfigVersion1__Dec_Sun20_2_5");
    EXPECT_EQ(ProjectSaver::TimeStamp("Config", 0, SundayTwentiethOfDecemberAt(14, 5)), "Config V#0 Sun_Dec_2_5");
    // The time stamp shortens its count as well: 21 is shown as 1.
    EXPECT_EQ(ProjectSaver::TimeStamp("Config", 21, SundayTwentiethOfDecemberAt(14, 5)), "Config V#1 Sun_Dec_2_5");
    // Half past midnight keeps the hour 0 and does not turn into 12.
    EXPECT_EQ(ProjectSaver::BackupName("Demo", 12, SundayTwentiethOfDecemberAt(0, 30)),
              "DemoVersion12__Dec_Sun20_0_30");
}

TEST_F(ProjectSaverTest, ABackupCopiesTheDirtyCategoriesAndKeepsTheirMarks)
{
    serializers.MarkDirty(Names::Kits);
    ProjectSaver saver = MakeSaver();
    // One backup makes two copies: one in a folder named after count and time, one in the user's
    // Latest folder.
    EXPECT_TRUE(saver.SaveBackup());
    EXPECT_EQ(saver.BackupCount(), 1);
    // The editor's version number rises with the backup, so the count lives on in the project and
    // not just in this saver.
    EXPECT_EQ(editor.versionNumber, 1);
    const std::filesystem::path backup = "Resources/Backups/alice/ConfigVersion1__Dec_Sun20_2_5";
    // The path is relative to Resources and uses forward slashes, while the report lines show the
    // full path with backslashes.
    EXPECT_EQ(saver.LastBackupFolder(), "Backups/alice/ConfigVersion1__Dec_Sun20_2_5");
    EXPECT_TRUE(std::filesystem::exists(backup / "Kits.kit"));
    EXPECT_TRUE(std::filesystem::exists(backup / "Project.proj"));
    EXPECT_TRUE(std::filesystem::exists("Resources/Backups/Latest/alice/Latest/Kits.kit"));
    EXPECT_TRUE(
        HasLine({EditorLink::Green, "Saved Project in: Resources\\Backups\\alice\\ConfigVersion1__Dec_Sun20_2_5"}));
    EXPECT_TRUE(HasLine({EditorLink::Green, "Saved Project in: Resources\\Backups\\Latest\\alice\\Latest"}));
    // A backup is no substitute for saving: the project folder stays untouched and the mark stays
    // set, so the ordinary save further down still has the kits to write.
    EXPECT_FALSE(std::filesystem::exists("Resources/Config/Kits.kit"));
    EXPECT_TRUE(serializers.IsDirty(Names::Kits));

    EXPECT_EQ(saver.SaveProject("", "Config"), Result::Saved);
    EXPECT_TRUE(std::filesystem::exists("Resources/Config/Kits.kit"));
    EXPECT_TRUE(std::filesystem::exists("Resources/Config/Project.proj"));
}

// A backup holds the whole project as the editor holds it, whatever is unsaved: with nothing dirty every
// category is still written, and the marks stay as they were.
TEST_F(ProjectSaverTest, ABackupHoldsEveryCategoryWithNothingUnsaved)
{
    ProjectSaver saver = MakeSaver();
    EXPECT_TRUE(saver.SaveBackup());
    const std::filesystem::path backup = "Resources/Backups/alice/ConfigVersion1__Dec_Sun20_2_5";
    for (const std::filesystem::path& folderOfCopy :
         {backup, std::filesystem::path("Resources/Backups/Latest/alice/Latest")}) {
        EXPECT_TRUE(std::filesystem::exists(folderOfCopy / "Kits.kit")) << folderOfCopy;
        EXPECT_TRUE(std::filesystem::exists(folderOfCopy / "Project.proj")) << folderOfCopy;
    }
    // The level is unedited and still written twice, first into the numbered folder and then into
    // Latest.
    EXPECT_EQ(level->savedInto,
              (std::vector<std::string>{"Backups/alice/ConfigVersion1__Dec_Sun20_2_5", "Backups/Latest/alice/Latest"}));
    EXPECT_FALSE(HasLine({EditorLink::White, "Saved: Kits"})) << "a copy tells where it went, not each category";
    EXPECT_TRUE(
        HasLine({EditorLink::Green, "Saved Project in: Resources\\Backups\\alice\\ConfigVersion1__Dec_Sun20_2_5"}));
    for (const char* category : {Names::Level, Names::Kits, Names::Project}) {
        // Writing every category must not leave marks behind on a project that had none.
        EXPECT_FALSE(serializers.IsDirty(category)) << category;
    }
}

TEST_F(ProjectSaverTest, BackupsCountOnFromTheProjectsVersion)
{
    // The count goes on from the version stored in the project, here from 1006 to 1007, not from
    // zero for each new saver.
    editor.versionNumber = 1006;
    serializers.MarkDirty(Names::Project);
    ProjectSaver saver = MakeSaver();
    EXPECT_EQ(saver.GetTimeStamp(), "Config V#6 Sun_Dec_2_5");
    EXPECT_TRUE(saver.SaveBackup());
    EXPECT_EQ(saver.BackupCount(), 1007);
    EXPECT_EQ(saver.LastBackupFolder(), "Backups/alice/ConfigVersion7__Dec_Sun20_2_5");
    // The folder name carries the shortened number 7, but the file inside keeps the full 1007,
    // from which a later run can count on.
    EXPECT_NE(folder.Read("Resources/Backups/alice/ConfigVersion7__Dec_Sun20_2_5/Project.proj")
                  .find("\"Version Number\": 1007"),
              std::string::npos);
    EXPECT_EQ(saver.GetTimeStamp(), "Config V#7 Sun_Dec_2_5");
}

TEST_F(ProjectSaverTest, ABackupNeverOverwritesAnEarlierOne)
{
    // Two folders already hold the name this backup would get, one plain and one with the suffix
    // _2. The saver has to go on to _3, not stop after one attempt.
    const std::filesystem::path earlier =
        folder.Write("Resources/Backups/alice/ConfigVersion1__Dec_Sun20_2_5/Kits.kit", "{\"from an earlier run\": {}}");
    folder.Write("Resources/Backups/alice/ConfigVersion1__Dec_Sun20_2_5_2/Kits.kit", "{}");
    serializers.MarkDirty(Names::Kits);
    ProjectSaver saver = MakeSaver();
    EXPECT_TRUE(saver.SaveBackup());
    // The earlier backup must keep its content; a new folder name alone would not prove that.
    EXPECT_EQ(folder.Read(earlier), "{\"from an earlier run\": {}}");
    EXPECT_EQ(saver.LastBackupFolder(), "Backups/alice/ConfigVersion1__Dec_Sun20_2_5_3");
    EXPECT_TRUE(std::filesystem::exists("Resources/Backups/alice/ConfigVersion1__Dec_Sun20_2_5_3/Kits.kit"));
}

TEST_F(ProjectSaverTest, BackupFoldersFromUnsafeNamesStayBelowTheBackups)
{
    editor.projectName = "../../Escape";
    serializers.MarkDirty(Names::Kits);
    // Both the user name and the project name become parts of the path, so both are given
    // parent-folder steps here.
    ProjectSaver saver = MakeSaver("../../root");
    EXPECT_TRUE(saver.SaveBackup());
    // A leading dot and each slash turn into underscores: "../../root" becomes "_._.._root". The
    // two dots left in the middle are now part of a longer folder name and no longer lead upwards.
    EXPECT_EQ(saver.LastBackupFolder(), "Backups/_._.._root/_._.._EscapeVersion1__Dec_Sun20_2_5");
    EXPECT_TRUE(std::filesystem::exists("Resources/Backups/_._.._root/_._.._EscapeVersion1__Dec_Sun20_2_5/Kits.kit"));
    // The Latest copy uses the same cleaned user name, so neither of the two copies leaves the
    // Backups folder.
    EXPECT_TRUE(std::filesystem::exists("Resources/Backups/Latest/_._.._root/Latest/Kits.kit"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Escape"));
}

TEST_F(ProjectSaverTest, OneLowBatteryBackupPerRun)
{
    serializers.MarkDirty(Names::Kits);
    ProjectSaver saver = MakeSaver();
    EXPECT_EQ(saver.GetTimeStamp(), "Config V#0 Sun_Dec_2_5");
    // None of these readings starts a backup. 10 is still too high, and the negative one is
    // ignored although it is below the limit.
    for (int percent : {-1, 80, 45, 20, 10}) {
        saver.CheckBattery(percent);
    }
    EXPECT_EQ(saver.BackupCount(), 0);
    EXPECT_FALSE(std::filesystem::exists("Resources/Backups"));

    // 9 is the first reading low enough to start a backup.
    saver.CheckBattery(9);
    EXPECT_EQ(saver.BackupCount(), 1);
    EXPECT_TRUE(saver.BatteryBackupDone());
    const std::vector<Line> warning{{EditorLink::Purple, "Warning: Battery is low. Saved backup just in case."},
                                    {EditorLink::Purple, "Plug in your lap top!"}};
    // The backup reports its two folders first, so the warning is compared with the last two lines
    // only.
    EXPECT_EQ(std::vector<Line>(editor.messages.end() - 2, editor.messages.end()), warning);
    EXPECT_EQ(saver.GetTimeStamp(), "Config V#1 Sun_Dec_2_5");

    editor.messages.clear();
    // Once a backup has been written the check stays quiet for the rest of the run, even when the
    // charge drops to 0.
    saver.CheckBattery(5);
    saver.CheckBattery(0);
    EXPECT_EQ(saver.BackupCount(), 1);
    EXPECT_TRUE(editor.messages.empty());
}

// A low-battery backup that was not written says so in red and is tried again once the charge has fallen
// further; only a written backup ends the checks of the run.
TEST_F(ProjectSaverTest, ALowBatteryBackupThatWasNotWrittenIsToldAndTriedAgain)
{
    const Line failed{EditorLink::Red, "Error: Battery is low. The backup could not be saved."};
    const Line saved{EditorLink::Purple, "Warning: Battery is low. Saved backup just in case."};
    const Line plugIn{EditorLink::Purple, "Plug in your lap top!"};
    struct Case {
        const char* name;
        // Each case has one step that makes the backup fail and one that undoes it, so the second
        // attempt runs under the same conditions except for that obstacle.
        std::function<void()> spoil;
        std::function<void()> mend;
        // Tells whether the failed attempt used up a version number. A refusal or a folder that
        // cannot be made leaves it at 0; when the folders exist and only writing the level fails,
        // the number has already gone up to 1.
        int versionAfterFailure;
    };
    const Case cases[] = {
        {"no start level", [this] { editor.startLevel = ""; }, [this] { editor.startLevel = "Green Hill Zone"; }, 0},
        {"no game title", [this] { host.gameTitle = ""; }, [this] { host.gameTitle = "Idrazel"; }, 0},
        {"the level cannot be written", [this] { level->saves = false; }, [this] { level->saves = true; }, 1},
        {"the backups folder cannot be made", [this] { folder.Write("Resources/Backups", "a file in the way"); },
         [] { std::filesystem::remove("Resources/Backups"); }, 0},
        {"the latest backup's folder cannot be made",
         [this] { folder.Write("Resources/Backups/Latest", "a file in the way"); },
         [] { std::filesystem::remove("Resources/Backups/Latest"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This also removes a plain file of that name, should a failed case have left its obstacle
        // in place.
        std::filesystem::remove_all("Resources/Backups");
        editor.messages.clear();
        // Back to zero, so the expected numbers are counted from the same start in every case.
        editor.versionNumber = 0;
        serializers.MarkDirty(Names::Level);
        // A new saver for each case, because one that has written its low-battery backup does not
        // check again.
        ProjectSaver saver = MakeSaver();
        c.spoil();
        saver.CheckBattery(9);
        EXPECT_FALSE(saver.BatteryBackupDone());
        EXPECT_EQ(std::vector<Line>(editor.messages.end() - 2, editor.messages.end()),
                  (std::vector<Line>{failed, plugIn}));
        EXPECT_FALSE(HasLine(saved));
        EXPECT_EQ(editor.versionNumber, c.versionAfterFailure);

        editor.messages.clear();
        // The failed attempt was made at 9, so another reading of 9 must neither retry nor repeat
        // the warning; otherwise each check at an unchanged charge would add the same lines again.
        saver.CheckBattery(9);
        EXPECT_TRUE(editor.messages.empty()) << "not tried again at the same charge";

        c.mend();
        // 8 is below the charge of the failed attempt, which allows a second try, and with the
        // obstacle gone this one succeeds.
        saver.CheckBattery(8);
        EXPECT_TRUE(saver.BatteryBackupDone());
        EXPECT_EQ(std::vector<Line>(editor.messages.end() - 2, editor.messages.end()),
                  (std::vector<Line>{saved, plugIn}));
        EXPECT_FALSE(HasLine(failed));
        // The successful backup takes exactly one more number: 0 becomes 1, or 1 becomes 2 where
        // the failed attempt had already used one.
        EXPECT_EQ(editor.versionNumber, c.versionAfterFailure + 1);
    }
}

} // namespace
} // namespace KestrinEngine
