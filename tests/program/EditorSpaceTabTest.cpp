// Whole-program runs of the properties window's Space tab, driven by the event script in a copy of the
// bundled project whose start level is a small level of two overlapping objects: a locked object is skipped
// by picking on the game view, a renamed space is saved under its new name and listed so in the project,
// and deleting the selected object from the object list leaves no undo record that could act on it.
#include "Platform/Json/JsonValue.h"
#include "support/EditorProgramRun.h"
#include "support/ProgramChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using KestrinEngine::Platform::JsonValue;
using KestrinTest::EditorProgramRun;
using KestrinTest::ExpectCleanExit;
using KestrinTest::FindDumpWidget;
using KestrinTest::FindSavedObject;
using KestrinTest::ProgramRunner;

namespace {

constexpr auto Click = &EditorProgramRun::Click;

// "Front" (z 5) lies over "Back" (z 1), both 40 x 40 around the origin, which the editor's game view shows
// at its pixel (640, 360). In the object list "Front" is the first object, on row 6 (y 150 to 175): with the
// properties window 625 wide its lock box spans x 287 to 312, its "Delete" button x 468 to 624.
const char* const MeadowLevel = R"({
    "~~Space": "Meadow",
    "Front1": {
        "~~Name": "Front",
        "Transform": {
            "rotation_": 0.0,
            "scale_": { "x": 40.0, "y": 40.0 },
            "translation_": { "x": 0.0, "y": 0.0, "z": 5.0 }
        }
    },
    "Back10": {
        "~~Name": "Back",
        "Transform": {
            "rotation_": 0.0,
            "scale_": { "x": 40.0, "y": 40.0 },
            "translation_": { "x": 0.0, "y": 0.0, "z": 1.0 }
        }
    }
})";

class MeadowRun : public EditorProgramRun {
public:
    MeadowRun()
    {
        StartOnLevel("Meadow", MeadowLevel);
        Runner().SetEnvironment("KESTRIN_MESSAGE_BOX_ANSWER", "yes");
    }
};

std::vector<std::string> Strings(const JsonValue& array)
{
    std::vector<std::string> texts;
    for (const JsonValue& value : array.GetArray())
        texts.push_back(value.GetString());
    return texts;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

// Two editor runs, unlocked and locked, each started afresh and drawing the 21 frames of its event script
// through the software renderer.
TEST(EditorSpaceTab, PickingOnTheGameViewSkipsAnObjectLockedInTheObjectList)
{
    for (const bool lock : {false, true}) {
        SCOPED_TRACE(lock ? "locked" : "unlocked");
        MeadowRun run;
        const std::string script = Click("properties", 300, 12, 5) + (lock ? Click("properties", 299, 162, 9) : "") +
                                   Click("game", 640, 360, 13) + Click("properties", 300, 12, 16) +
                                   "frame 19\ndump picked\nframe 21\nquit\n";
        ASSERT_TRUE(run.Start(script));
        ProgramRunner& runner = run.Runner();
        JsonValue dump;
        ASSERT_TRUE(run.WaitForDump("picked", dump)) << runner.Output() << runner.Errors();
        ExpectCleanExit(runner.Wait(), runner);

        const JsonValue* box = FindDumpWidget(dump, "properties", [](const JsonValue& widget) {
            return widget.GetObject().at("type").GetString() == "EditorCheckBox" &&
                   widget.GetObject().at("row").GetInteger() == 6;
        });
        ASSERT_NE(box, nullptr);
        const JsonValue* label = FindDumpWidget(dump, "properties", [](const JsonValue& widget) {
            return widget.GetObject().at("type").GetString() == "EditorText" &&
                   widget.GetObject().at("row").GetInteger() == 6;
        });
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetObject().at("text").GetString(), "Front");
        EXPECT_EQ(box->GetObject().at("state").GetInteger(), lock ? 1 : 0);
        EXPECT_EQ(dump["selectedObject"].GetString(), lock ? "Back" : "Front");
    }
}

TEST(EditorSpaceTab, ARenamedSpaceIsSavedUnderItsNewNameAndListedInTheProject)
{
    MeadowRun run;
    ASSERT_TRUE(run.Start(Click("properties", 300, 12, 5) + Click("properties", 125, 75, 8) +
                          Click("properties", 100, 187, 11) +
                          "frame 13\ndown properties 100 187 left 2\nframe 14\nup properties 100 187\n"
                          "frame 15\ntext properties Misty Peaks\nframe 17\nkey press ctrl s\n"
                          "frame 20\ndump renamed\nframe 22\nquit\n"));
    ProgramRunner& runner = run.Runner();
    JsonValue dump;
    ASSERT_TRUE(run.WaitForDump("renamed", dump)) << runner.Output() << runner.Errors();
    ExpectCleanExit(runner.Wait(), runner);

    const std::filesystem::path level = run.Config() / "Level - Misty Peaks.json";
    ASSERT_TRUE(std::filesystem::exists(level)) << runner.Output();
    JsonValue saved;
    saved.LoadFromFile(level);
    EXPECT_EQ(saved["~~Space"].GetString(), "Misty Peaks");
    JsonValue project;
    project.LoadFromFile(run.Config() / "Project.proj");
    const std::vector<std::string> spaces = Strings(project["Spaces"]);
    EXPECT_TRUE(Contains(spaces, "Misty Peaks"));
    EXPECT_FALSE(Contains(spaces, "Meadow"));
    EXPECT_TRUE(Contains(spaces, "Main Menu"));
    // The level it was loaded from stays as it was.
    EXPECT_EQ(EditorProgramRun::ReadText(run.Config() / "Level - Meadow.json"), MeadowLevel);
}

// Two editor runs, kept and deleted, each started afresh and drawing the 30 frames of its event script through
// the software renderer.
TEST(EditorSpaceTab, DeletingTheSelectedObjectLeavesNoUndoRecordThatActsOnIt)
{
    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "deleted" : "kept");
        MeadowRun run;
        // Select "Front", drag it 10 world units to the right (36 pixels), open the object list.
        std::string script = Click("game", 640, 360, 5) +
                             "frame 9\ndown game 640 360\nframe 10\nmotion game 658 360\n"
                             "frame 11\nmotion game 676 360\nframe 12\nup game 676 360\n" +
                             Click("properties", 300, 12, 14);
        if (remove)
            script += Click("properties", 540, 162, 18);
        script += "frame 22\nkey press ctrl z\nframe 24\nkey press ctrl s\nframe 28\ndump end\nframe 30\nquit\n";
        ASSERT_TRUE(run.Start(script));
        ProgramRunner& runner = run.Runner();
        JsonValue dump;
        ASSERT_TRUE(run.WaitForDump("end", dump)) << runner.Output() << runner.Errors();
        ExpectCleanExit(runner.Wait(), runner);

        JsonValue saved;
        saved.LoadFromFile(run.Config() / "Level - Meadow.json");
        EXPECT_NE(FindSavedObject(saved, "Back"), nullptr);
        EXPECT_EQ(runner.Output().find("Can't undo"), std::string::npos) << runner.Output();
        // Saving drops the selection.
        EXPECT_TRUE(dump["selectedObject"].IsNull());
        if (remove) {
            EXPECT_EQ(dump["undo"]["records"].GetInteger(), 0);
            EXPECT_EQ(FindSavedObject(saved, "Front"), nullptr);
        } else {
            // Ctrl+Z undid the drag, which stays on the stack to be redone.
            EXPECT_EQ(dump["undo"]["records"].GetInteger(), 1);
            EXPECT_EQ(dump["undo"]["applied"].GetInteger(), 0);
            const JsonValue* front = FindSavedObject(saved, "Front");
            ASSERT_NE(front, nullptr);
            EXPECT_EQ(front->GetObject().at("Transform").GetObject().at("translation_").GetObject().at("x").GetDouble(),
                      0.0);
        }
    }
}

// Deleting the space being edited (the project's start level too) in the spaces panel takes the editor to
// the other space, and the save after it lists the deleted space nowhere, while its file stays on disk.
TEST(EditorSpaceTab, ADeletedCurrentSpaceIsNotBroughtBackByTheNextSave)
{
    MeadowRun run;
    // The spaces panel; "Meadow" is the second space listed, on row 14 (y 350 to 375), "Delete Space" at its
    // right end.
    ASSERT_TRUE(run.Start(Click("properties", 300, 12, 5) + Click("properties", 125, 75, 8) +
                          Click("properties", 540, 362, 11) +
                          "frame 14\nkey press ctrl s\nframe 18\ndump deleted\n"
                          "frame 20\nquit\n"));
    ProgramRunner& runner = run.Runner();
    JsonValue dump;
    ASSERT_TRUE(run.WaitForDump("deleted", dump)) << runner.Output() << runner.Errors();
    ExpectCleanExit(runner.Wait(), runner);

    EXPECT_NE(runner.Output().find("[editor purple] The start level is now Main Menu."), std::string::npos)
        << runner.Output();
    EXPECT_NE(runner.Output().find("[editor green] Saved Project in: Resources\\Config\\"), std::string::npos);
    JsonValue project;
    project.LoadFromFile(run.Config() / "Project.proj");
    EXPECT_EQ(Strings(project["Spaces"]), (std::vector<std::string>{"Main Menu"}));
    EXPECT_EQ(project["ZInitial Level"].GetString(), "Main Menu");
    JsonValue gameStart;
    gameStart.LoadFromFile(run.Config() / "GameStart.json");
    EXPECT_EQ(Strings(gameStart["2Spaces"]), (std::vector<std::string>{"Main Menu"}));
    EXPECT_EQ(gameStart["3Initial Level"].GetString(), "Main Menu");
    EXPECT_EQ(EditorProgramRun::ReadText(run.Config() / "Level - Meadow.json"), MeadowLevel);
    // The spaces panel gives way to the object list of the space now shown.
    EXPECT_EQ(FindDumpWidget(dump, "properties",
                             [](const JsonValue& widget) {
                                 return widget.GetObject().at("type").GetString() == "EditorText" &&
                                        widget.GetObject().at("text").GetString() == "Front";
                             }),
              nullptr);
}
