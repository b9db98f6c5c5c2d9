// Whole-program runs of the object editor's Transform rows, number boxes and undo as a designer meets them:
// the real Idrazel with -editor on a copy of the bundled project whose start level holds one crate, driven by
// an event script (keys, typing, clicks, drags and drops) and observed through the interface dump (the rows'
// slots and `selectedTransform`) and the level file that Ctrl+S writes. Each run ends on its one dump. Keys
// and presses act as they come, however quick: keys of one frame each with its own modifiers, a press right
// after the one that selected as a drag.
#include "EditorUI/MemberEditing/NumberText.h"
#include "EditorUI/MemberEditing/TextMemberStores.h"
#include "Platform/Json/JsonValue.h"
#include "support/EditorEventSteps.h"
#include "support/EditorProgramRun.h"
#include "support/ProgramChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using KestrinEngine::FormatNumberText;
using KestrinEngine::Platform::JsonValue;
using KestrinTest::EditorProgramRun;
using KestrinTest::ExpectCleanExit;
using KestrinTest::FindDumpWidget;
using KestrinTest::FindSavedObject;
using KestrinTest::ProgramRunner;

namespace {

// "Crate" stands 40 x 40 around (12, 0), turned by 45 degrees; the game view shows the origin at its pixel
// (640, 360), 3.6 pixels to a unit, so the crate's middle is near the pixel (683, 360).
const char* const FieldsLevel = R"({
    "~~Space": "Fields",
    "Crate1": {
        "~~Name": "Crate",
        "Transform": {
            "rotation_": 0.785398,
            "scale_": { "x": 40.0, "y": 40.0 },
            "translation_": { "x": 12.0, "y": 0.0, "z": 5.0 }
        },
        "Sprite": {
            "framesY": 1.0, "framesX": 1.0, "mirrorX": false, "shaderFile_": "minimal",
            "textureFileName_": "DefaultSquare.png",
            "color": { "x": 1.0, "y": 1.0, "z": 1.0, "w": 1.0 }
        }
    }
})";
constexpr const char* Crate = "game 683 360";

// The crate's object editor in the bundled 625-pixel-wide properties window: the Transform header on row 7;
// opened, rotation_ stands on row 8, scale_ on 9 and translation_ (three slots) on 10, the boxes from x 176,
// 448 wide, their slots sharing the width.
int SlotMiddle(int slot, int slots)
{
    return 176 + 448 * slot / slots + 448 / slots / 2;
}
std::string RowSlot(int row, int slot, int slots)
{
    return "properties " + std::to_string(SlotMiddle(slot, slots)) + " " + std::to_string(25 * row + 12);
}
const std::string RotationBox = RowSlot(8, 0, 1);
const std::string ScaleSlot[] = {RowSlot(9, 0, 2), RowSlot(9, 1, 2)};
const std::string TranslationSlot[] = {RowSlot(10, 0, 3), RowSlot(10, 1, 3), RowSlot(10, 2, 3)};
const std::string TransformHeader = "properties 100 187";

// The event script of a run, from frame 5 on.
class Steps : public KestrinTest::EditorEventSteps<Steps> {
public:
    Steps() : EditorEventSteps(5) { }

    // The crate selected (the press that selects never drags) and its Transform rows opened.
    Steps& OpenCrate() { return Click(Crate).Click(TransformHeader); }
    // Clicks into the slot and types the text over what it held.
    Steps& TypeInto(const std::string& at, const std::string& text)
    {
        Click(at).Key("ctrl a");
        return Line("text properties " + text, 3);
    }
    // The one dump, then the lines that come after it (a save, which drops the selection), then the end.
    std::string End(const std::vector<std::string>& afterDump = {})
    {
        Line("dump end", 3);
        for (const std::string& line : afterDump)
            Line(line, 3);
        return Line("quit", 1).Events();
    }
};

class FieldsRun : public EditorProgramRun {
public:
    FieldsRun() { StartOnLevel("Fields", FieldsLevel); }

    // Runs the script to its dump and the editor's end.
    bool Run(const std::string& script, JsonValue& dump)
    {
        if (!Start(script) || !WaitForDump("end", dump))
            return false;
        ExpectCleanExit(Runner().Wait(), Runner());
        return true;
    }
    std::string Trace() { return Runner().Output() + Runner().Errors(); }
};

const JsonValue& At(const JsonValue& object, const std::string& key)
{
    return object.GetObject().at(key);
}

std::vector<double> Numbers(const JsonValue& array)
{
    std::vector<double> numbers;
    for (const JsonValue& value : array.GetArray())
        numbers.push_back(value.GetDouble());
    return numbers;
}

struct Placement {
    std::vector<double> translation;
    std::vector<double> scale;
    double rotation;
};

Placement SelectedPlacement(const JsonValue& dump)
{
    const JsonValue& t = At(dump, "selectedTransform");
    return {Numbers(At(t, "translation")), Numbers(At(t, "scale")), At(t, "rotation").GetDouble()};
}

// The slots of the dumped row of that member, or none when the row is not shown.
std::vector<std::string> RowSlots(const JsonValue& dump, const std::string& member)
{
    const JsonValue* row = FindDumpWidget(dump, "properties", [&](const JsonValue& widget) {
        return widget.GetObject().at("name").GetString() == member &&
               widget.GetObject().at("type").GetString() == "EditorTextInput";
    });
    std::vector<std::string> slots;
    if (row != nullptr)
        for (const JsonValue& slot : At(*row, "slots").GetArray())
            slots.push_back(slot.GetString());
    return slots;
}

// The rows show the selection's Transform as the editor writes numbers (the rotation in degrees).
void ExpectRowsShowTheSelection(const JsonValue& dump)
{
    const Placement at = SelectedPlacement(dump);
    std::vector<std::string> translation;
    for (double value : at.translation)
        translation.push_back(FormatNumberText(static_cast<float>(value)));
    std::vector<std::string> scale;
    for (double value : at.scale)
        scale.push_back(FormatNumberText(static_cast<float>(value)));
    EXPECT_EQ(RowSlots(dump, "translation_"), translation);
    EXPECT_EQ(RowSlots(dump, "scale_"), scale);
    EXPECT_EQ(RowSlots(dump, "rotation_"), std::vector<std::string>{FormatNumberText(
                                               KestrinEngine::TransformDegrees(static_cast<float>(at.rotation)))});
}

void ExpectPlacement(const JsonValue& dump, const Placement& expected)
{
    const Placement at = SelectedPlacement(dump);
    ASSERT_EQ(at.translation.size(), 3u);
    ASSERT_EQ(at.scale.size(), 2u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(at.translation[i], expected.translation[i], 1e-3) << "translation " << i;
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(at.scale[i], expected.scale[i], 1e-3) << "scale " << i;
    EXPECT_NEAR(at.rotation, expected.rotation, 1e-5);
}

// Runs the steps on the crate, which ends selected where `expected` says.
void RunOnCrate(const std::string& steps, const Placement& expected, JsonValue& dump)
{
    FieldsRun run;
    ASSERT_TRUE(run.Run(steps, dump)) << run.Trace();
    ASSERT_EQ(dump["selectedObject"].GetString(), "Crate") << run.Trace();
    ExpectPlacement(dump, expected);
}

constexpr double FortyFive = 0.785398;

} // namespace

// The keys, a snap's redo and typing change the crate's Transform; its rows show every change, and a slot
// typed before a key changed its member is not written again when the next slot is typed.
// Three editor runs, one per case, each drawing the editor's windows through the software renderer for the 35
// to 80 frames of its event script.
TEST(EditorFields, TheTransformRowsShowWhatTheTransformHolds)
{
    const struct {
        const char* what;
        std::string steps;
        Placement expected;
    } cases[] = {
        {"keys",
         Steps()
             .OpenCrate()
             .Key("Right")
             .Key("Up")
             .Key("ctrl Right")
             .Key("ctrl Down")
             .Key("alt Up")
             .Key("alt Up")
             .Key("alt Down")
             .Key("T")
             .End(),
         {{22, 10, 6}, {50, 30}, 0.0}},
        {"a snap undone and redone",
         Steps().OpenCrate().Key("S").Key("ctrl z").Click(TransformHeader).Key("ctrl y").End(),
         {{0, 0, 5}, {32, 32}, 32.0 / 180.0 * 3.14159}},
        {"typed slots around Alt+Up and Ctrl+Right",
         Steps()
             .OpenCrate()
             .TypeInto(TranslationSlot[2], "5")
             .Key("alt Up")
             .Key("alt Up")
             .TypeInto(TranslationSlot[0], "1")
             .TypeInto(ScaleSlot[0], "30")
             .Key("ctrl Right")
             .TypeInto(ScaleSlot[1], "25")
             .End(),
         {{1, 0, 7}, {40, 25}, FortyFive}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JsonValue dump;
        ASSERT_NO_FATAL_FAILURE(RunOnCrate(c.steps, c.expected, dump));
        ASSERT_FALSE(RowSlots(dump, "translation_").empty()) << "the Transform rows are not shown";
        ExpectRowsShowTheSelection(dump);
    }
}

// A number box shows what its member holds: "5-3" typed into the rotation is committed as 5 degrees, and the
// click that tidies it shows 5, which Ctrl+S saves; a picture dropped on the box types nothing into it. The
// save comes after the dump, as it drops the selection.
// One editor run whose event script draws about 55 frames of the editor's windows through the software renderer.
TEST(EditorFields, ARotationBoxShowsTheAngleItStores)
{
    FieldsRun run;
    const std::filesystem::path picture = run.Runner().WorkingFolder() / "Desktop/tile30.png";
    std::filesystem::create_directories(picture.parent_path());
    EditorProgramRun::Write(picture, "picture");
    Steps steps;
    steps.OpenCrate().TypeInto(RotationBox, "5-3").Click("properties 60 450");
    steps.Line("motion " + RotationBox, 2).Line("drop properties " + picture.string(), 3).Key("Tab");
    JsonValue dump;
    ASSERT_TRUE(run.Run(steps.End({"key press ctrl s"}), dump)) << run.Trace();
    EXPECT_EQ(RowSlots(dump, "rotation_"), std::vector<std::string>{"5"}) << run.Trace();
    ExpectPlacement(dump, {{12, 0, 5}, {40, 40}, 5.0f / 180.0f * 3.14159f});
    EXPECT_FALSE(std::filesystem::exists(run.Config().parent_path() / "Textures/tile30.png"))
        << "a number box took the picture";

    JsonValue level;
    level.LoadFromFile(run.Config() / "Level - Fields.json");
    const JsonValue* crate = FindSavedObject(level, "Crate");
    ASSERT_NE(crate, nullptr) << EditorProgramRun::ReadText(run.Config() / "Level - Fields.json");
    EXPECT_NEAR(At(At(*crate, "Transform"), "rotation_").GetDouble(), 5.0 / 180.0 * 3.14159, 1e-6);
}

// The bar's snap boxes are tidied by a click like the object editor's: "5-3" shows the 5 that the
// translation snap took, and S snaps the crate's x of 12 to 10.
TEST(EditorFields, ASnapBoxShowsTheStepItStores)
{
    FieldsRun run;
    // The bar's units are a twentieth of the 1915-pixel-wide main window: "Transform" spans x 380 to 570,
    // and so does the "Trans Snap" box of the menu it opens, right of its label (190 to 380).
    Steps steps;
    steps.Click("back 450 14").Click("back 450 14").Key("ctrl a").Line("text back 5-3", 3).Click("back 300 14");
    steps.Click(Crate).Key("S");
    JsonValue dump;
    ASSERT_TRUE(run.Run(steps.End(), dump)) << run.Trace();
    const JsonValue* box = FindDumpWidget(dump, "back", [](const JsonValue& widget) {
        return widget.GetObject().at("type").GetString() == "EditorTextInput";
    });
    ASSERT_NE(box, nullptr) << "the snap boxes are not shown";
    EXPECT_EQ(At(*box, "text").GetString(), "5");
    ExpectPlacement(dump, {{10, 0, 5}, {32, 32}, 32.0 / 180.0 * 3.14159});
}

// Keys of one frame act as they were pressed: Ctrl+Z then S, both before a frame, is an undo with nothing to
// undo and a snap, not a save; the crate is snapped by the default step of 32 and no file is written.
TEST(EditorFields, CtrlZThenSInOneFrameSnapsAndSavesNothing)
{
    FieldsRun run;
    const std::string before = EditorProgramRun::ReadText(run.Config() / "Level - Fields.json");
    Steps steps;
    steps.Click(Crate).Line("key press ctrl z\nkey press S", 3);
    JsonValue dump;
    ASSERT_TRUE(run.Run(steps.End(), dump)) << run.Trace();
    ASSERT_EQ(dump["selectedObject"].GetString(), "Crate") << "the selection stays" << run.Trace();
    ExpectPlacement(dump, {{0, 0, 5}, {32, 32}, 32.0 / 180.0 * 3.14159});
    EXPECT_EQ(dump["undo"]["records"].GetInteger(), 1) << "the snap";
    EXPECT_EQ(EditorProgramRun::ReadText(run.Config() / "Level - Fields.json"), before);
    EXPECT_EQ(run.Trace().find("Saved"), std::string::npos) << run.Trace();
}

// The press that drags the crate may follow the one that selected it at once: the window system counts it a
// double click, and the drag still follows it.
TEST(EditorFields, AQuickSecondPressDragsTheSelection)
{
    FieldsRun run;
    Steps steps;
    steps.Line("motion " + std::string(Crate), 1).Line("down " + std::string(Crate), 1);
    steps.Line("up " + std::string(Crate), 1).Line("down " + std::string(Crate) + " left 2", 1);
    steps.Line("motion game 719 360", 1).Line("motion game 755 360", 1).Line("up game 755 360", 3);
    JsonValue dump;
    ASSERT_TRUE(run.Run(steps.End(), dump)) << run.Trace();
    ASSERT_EQ(dump["selectedObject"].GetString(), "Crate") << run.Trace();
    // 72 pixels right are 20 units at 3.6 pixels a unit.
    ExpectPlacement(dump, {{32, 0, 5}, {40, 40}, FortyFive});
    EXPECT_EQ(dump["undo"]["records"].GetInteger(), 1) << "the drag";
}

// Ctrl+Z undoes what its action changed and keeps what the stack never recorded: an arrow move after a
// rotation, a typed position after a snap. A click on the selection that moves nothing records nothing.
// Two editor runs, one per case, each drawing the editor's windows through the software renderer for the 45
// to 50 frames of its event script.
TEST(EditorFields, CtrlZKeepsWhatItNeverRecorded)
{
    const struct {
        const char* what;
        std::string steps;
        Placement expected;
        int records;
    } cases[] = {
        {"a still click, a rotation, an arrow move",
         Steps()
             .OpenCrate()
             .Click(Crate)
             .Key("W")
             .Line("motion game 700 360", 1)
             .Line("down game 700 360", 2)
             .Line("motion game 683 320", 2)
             .Line("motion game 660 300", 2)
             .Line("up game 660 300", 3)
             .Key("Right")
             .Key("ctrl z")
             .End(),
         {{22, 0, 5}, {40, 40}, FortyFive},
         1},
        {"a snap, a typed y",
         Steps().OpenCrate().Key("S").TypeInto(TranslationSlot[1], "50").Key("ctrl z").End(),
         {{12, 50, 5}, {40, 40}, FortyFive},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JsonValue dump;
        ASSERT_NO_FATAL_FAILURE(RunOnCrate(c.steps, c.expected, dump));
        EXPECT_EQ(dump["undo"]["records"].GetInteger(), c.records);
        EXPECT_EQ(dump["undo"]["applied"].GetInteger(), 0);
    }
}
