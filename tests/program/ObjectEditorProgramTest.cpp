// Whole-program runs of the object editor: the real Idrazel with -editor on a copy of the bundled project
// editing "Green Hill Zone", driven by an event script (KESTRIN_EVENT_SCRIPT) with the mouse and keys a user
// would use, and observed through the echoed message lines (KESTRIN_EDITOR_ECHO), the interface dump
// (KESTRIN_UI_DUMP) and the level file that Ctrl+S writes.
#include "Platform/Json/JsonValue.h"
#include "support/EditorEventSteps.h"
#include "support/EditorProgramRun.h"
#include "support/ProgramChecks.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using KestrinEngine::Platform::JsonValue;
using KestrinTest::EditorProgramRun;
using KestrinTest::ExpectCleanExit;
using KestrinTest::FindDumpWidget;
using KestrinTest::FindDumpWindow;
using KestrinTest::FindSavedObject;
using KestrinTest::ProgramRunner;

namespace {

constexpr auto* ReadText = &EditorProgramRun::ReadText;

// A level's frames on llvmpipe can take a second each on a loaded machine.
constexpr ProgramRunner::Duration RunLimit = std::chrono::minutes(4);

// Two objects the runs add to the level, high above the start where nothing else is but the sky: "Marker"
// (a Transform only) at (0, 60), the game view's pixel (640, 144), and "Sign" (a rigid body that is not
// static and a text) at (-100, 60), the pixel (280, 144). Each is 20 x 20 world units, 72 pixels.
const char* const AddedObjects = R"(
    "Marker90001": {
        "~~Name": "Marker",
        "Transform": { "rotation_": 0.0, "scale_": { "x": 20.0, "y": 20.0 },
                       "translation_": { "x": 0.0, "y": 60.0, "z": 12.0 } }
    },
    "Sign90002": {
        "~~Name": "Sign",
        "Transform": { "rotation_": 0.0, "scale_": { "x": 20.0, "y": 20.0 },
                       "translation_": { "x": -100.0, "y": 60.0, "z": 12.0 } },
        "RigidBody": { "static_": false, "hasGravity_": false },
        "SpriteText": { "Text": "Old", "fontFace_": "", "centerAlignment_": false,
                        "Color": { "x": 1.0, "y": 1.0, "z": 1.0, "w": 1.0 } }
    },)";

// The properties window of the bundled preferences is 625 pixels wide: the object editor's choosers stand at
// x 156, 468 wide, and its "Add" buttons at x 0, 156 wide.
constexpr int PropertiesWidth = 625;
constexpr int ChooserX = 300;
constexpr int AddButtonX = 60;

// The value rows stand right of their labels: number and vector boxes from x 176, 448 wide (a vector's slots
// share the width), check boxes at x 166, text boxes at x 135.
constexpr int NumberBoxX = 176;
constexpr int NumberBoxWidth = 448;
constexpr int CheckBoxX = 178;
constexpr int TextBoxX = 300;
constexpr int HeaderX = 100;

// The middle of slot `slot` of a number or vector box with `slots` slots.
int SlotMiddle(int slot, int slots)
{
    return NumberBoxX + NumberBoxWidth * slot / slots + NumberBoxWidth / slots / 2;
}

// The middle of row `row` of the properties window.
int RowMiddle(int row)
{
    return 25 * row + 12;
}

// The middle of option row `row` of the pop-up list a chooser on `chooserRow` opens (below it; rows of 24
// pixels after a 6-pixel margin).
int PopUpRowMiddle(int chooserRow, int row)
{
    return 25 * chooserRow + 25 + 6 + 24 * row + 12;
}

// The editor on a copy of the bundled project that opens "Green Hill Zone" with the two objects added.
class ObjectEditorRun : public EditorProgramRun {
public:
    ObjectEditorRun()
    {
        std::string project = ReadText(Config() / "Project.proj");
        const std::string from = "\"ZInitial Level\": \"Main Menu\"";
        if (const std::size_t at = project.find(from); at != std::string::npos)
            project.replace(at, from.size(), "\"ZInitial Level\": \"Green Hill Zone\"");
        Write(Config() / "Project.proj", project);
        std::string level = ReadText(LevelFile());
        level.insert(level.find('{') + 1, AddedObjects);
        Write(LevelFile(), level);
    }

    std::filesystem::path LevelFile() const { return Config() / "Level - Green Hill Zone.json"; }
};

// The event script of a run, from frame 6 on, in the properties window's rows and the object editor's
// choosers and buttons.
class EventScript : public KestrinTest::EditorEventSteps<EventScript> {
public:
    EventScript() : EditorEventSteps(6) { }

    using EditorEventSteps::Click;
    EventScript& Click(const std::string& window, int x, int y)
    {
        return Click(window + " " + std::to_string(x) + " " + std::to_string(y));
    }
    // Opens the chooser on `chooserRow` and picks its option shown on `optionRow` of the pop-up list.
    EventScript& Choose(int chooserRow, int optionRow)
    {
        Click("properties", ChooserX, RowMiddle(chooserRow));
        return Click("properties", ChooserX, PopUpRowMiddle(chooserRow, optionRow));
    }
    // The pop-up list of the chooser on `chooserRow` scrolled down by `rows`.
    EventScript& ScrollPopUp(int chooserRow, int rows)
    {
        Line("motion properties " + std::to_string(ChooserX) + " " + std::to_string(PopUpRowMiddle(chooserRow, 2)), 1);
        return Line("wheel properties 0 " + std::to_string(-rows), 2);
    }
    EventScript& Press(int row) { return Click("properties", AddButtonX, RowMiddle(row)); }
    // A section's header on that row: opens or closes its rows.
    EventScript& Toggle(int row) { return Click("properties", HeaderX, RowMiddle(row)); }
    // Clicks into a box at x on the row and types the text over what the slot held.
    EventScript& TypeInto(int x, int row, const std::string& text)
    {
        Click("properties", x, RowMiddle(row));
        Key("ctrl a");
        return Text(text);
    }
    // Tab to the box's next slot and the text typed over what it held.
    EventScript& TabAndType(const std::string& text)
    {
        Key("Tab");
        Key("ctrl a");
        return Text(text);
    }
    EventScript& Text(const std::string& text) { return Line("text properties " + text, 2); }
    EventScript& Dump(const std::string& label) { return Line("dump " + label, 2); }
    EventScript& Mark(const std::string& text) { return Line("mark " + text, 2); }
    std::string Finish() { return Line("quit", 0).Events(); }
};

// The dumped widget of the properties window with that name, or null.
const JsonValue* FindWidget(const JsonValue& dump, const std::string& name)
{
    return FindDumpWidget(dump, "properties",
                          [&](const JsonValue& widget) { return widget.GetObject().at("name").GetString() == name; });
}

std::vector<int> Rect(const JsonValue& widget)
{
    std::vector<int> rect;
    for (const JsonValue& value : widget.GetObject().at("rect").GetArray())
        rect.push_back(value.GetInteger());
    return rect;
}

bool Has(const JsonValue& object, const std::string& member)
{
    return object.IsObject() && object.GetObject().count(member) != 0;
}

const char* const SavedLine = "[editor green] Saved Project in: Resources\\Config\\";

} // namespace

// A Transform-only object cannot get a ButtonComponent before its sound emitter and sprite: the red line
// names what is missing and nothing is added; after the two, the button goes on, and Ctrl+S saves all three.
// One editor run on "Green Hill Zone": its event script of 13 clicks draws about 100 frames of the level and the
// editor's windows through the software renderer.
TEST(ObjectEditorProgram, AComponentIsAddedOnlyAfterWhatItRequires)
{
    ObjectEditorRun run;
    // The Marker's object editor: Transform on row 7, "Add Lua Script" on 8, "Add Component" on 9. Its first
    // chooser lists the 25 other types in byte order: ButtonComponent second, SoundEmitter 19th. Each chooser
    // after an add lists the types left in list order: Sprite first, then ButtonComponent fourth.
    EventScript script;
    script.Click("game", 640, 144).Dump("selected");
    script.Choose(9, 1).Press(9).Mark("refused");
    script.Click("properties", ChooserX, RowMiddle(9)).ScrollPopUp(9, 10);
    script.Click("properties", ChooserX, PopUpRowMiddle(9, 9)).Press(9);
    script.Choose(10, 0).Press(10);
    script.Choose(11, 3).Press(11).Dump("added");
    script.Key("ctrl S").Mark("saved");
    ASSERT_TRUE(run.Start(script.Finish()));
    ProgramRunner& runner = run.Runner();
    JsonValue dump;
    ASSERT_TRUE(run.WaitForDump("selected", dump, RunLimit)) << runner.Output() << runner.Errors();
    EXPECT_EQ(dump["selectedObject"].GetString(), "Marker");
    const JsonValue* properties = FindDumpWindow(dump, "properties");
    ASSERT_NE(properties, nullptr);
    ASSERT_EQ(Rect(*properties)[2], PropertiesWidth) << "the clicks assume the bundled window's width";
    const JsonValue* chooser = FindWidget(dump, "AddComponentChooserButton");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(Rect(*chooser), (std::vector<int>{156, 225, 468, 25}));
    ASSERT_TRUE(runner.WaitForOutput("[script] refused", RunLimit)) << runner.Output();
    ASSERT_TRUE(run.WaitForDump("added", dump, RunLimit)) << runner.Output() << runner.Errors();
    ASSERT_TRUE(runner.WaitForOutput("[script] saved", RunLimit)) << runner.Output();
    ExpectCleanExit(runner.Wait(RunLimit), runner);

    const std::string& output = runner.Output();
    const std::size_t refusal = output.find("[editor red] Object missing dependency: SoundEmitter\n");
    EXPECT_NE(refusal, std::string::npos) << output;
    EXPECT_LT(refusal, output.find("[script] refused"));
    EXPECT_EQ(output.find("[editor red] Object missing dependency: Sprite"), std::string::npos) << output;
    EXPECT_NE(output.find(SavedLine), std::string::npos) << output;
    JsonValue level;
    level.LoadFromFile(run.LevelFile());
    const JsonValue* marker = FindSavedObject(level, "Marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(Has(*marker, "SoundEmitter")) << output;
    EXPECT_TRUE(Has(*marker, "Sprite"));
    EXPECT_TRUE(Has(*marker, "ButtonComponent"));
    EXPECT_FALSE(Has(*marker, "LuaComponent")) << "looking at the object gave it nothing";
    EXPECT_NE(FindWidget(dump, "AddComponentChooserButton"), nullptr);
}

// The ground left of the start, picked on the game view: its Transform section opened, a translation of
// 1 Tab 2 Tab 3 and a rotation of 90 degrees typed into its rows, and Ctrl+S writes both into the level.
// One editor run on "Green Hill Zone" whose event script draws about 65 frames of the level and the editor's
// windows through the software renderer.
TEST(ObjectEditorProgram, TypedTransformValuesAreSavedWithTheLevel)
{
    ObjectEditorRun run;
    // The ground's sections: Transform on row 7, then Sprite, RigidBody and BoxColliderComp. Opened, the
    // Transform section shows rotation_ on row 8, scale_ on 9 and translation_ (three slots) on 10.
    EventScript script;
    script.Click("game", 496, 468).Toggle(7).Dump("opened");
    script.TypeInto(SlotMiddle(0, 3), 10, "1").TabAndType("2").TabAndType("3");
    script.TypeInto(SlotMiddle(0, 1), 8, "90");
    script.Key("ctrl S").Mark("saved");
    ASSERT_TRUE(run.Start(script.Finish()));
    ProgramRunner& runner = run.Runner();
    JsonValue dump;
    ASSERT_TRUE(run.WaitForDump("opened", dump, RunLimit)) << runner.Output() << runner.Errors();
    EXPECT_EQ(dump["selectedObject"].GetString(), "Ground");
    const JsonValue* translation = FindWidget(dump, "translation_");
    ASSERT_NE(translation, nullptr) << "the Transform section did not open";
    EXPECT_EQ(Rect(*translation), (std::vector<int>{NumberBoxX, 250, NumberBoxWidth, 25}));
    const JsonValue* rotation = FindWidget(dump, "rotation_");
    ASSERT_NE(rotation, nullptr);
    EXPECT_EQ(Rect(*rotation)[1], 200);
    ASSERT_TRUE(runner.WaitForOutput("[script] saved", RunLimit)) << runner.Output();
    ExpectCleanExit(runner.Wait(RunLimit), runner);
    EXPECT_NE(runner.Output().find(SavedLine), std::string::npos) << runner.Output();

    // The ground that was picked is the one now at (1, 2, 3).
    JsonValue level;
    level.LoadFromFile(run.LevelFile());
    const JsonValue* edited = nullptr;
    int groundsAtTheStart = 0;
    for (const auto& [key, object] : level.GetObject()) {
        if (!Has(object, "~~Name") || object.GetObject().at("~~Name").GetString() != "Ground")
            continue;
        const auto& at = object.GetObject().at("Transform").GetObject().at("translation_").GetObject();
        if (at.at("x").GetDouble() == 1.0 && at.at("y").GetDouble() == 2.0 && at.at("z").GetDouble() == 3.0)
            edited = &object;
        if (at.at("x").GetDouble() == -40.0)
            ++groundsAtTheStart;
    }
    ASSERT_NE(edited, nullptr) << ReadText(run.LevelFile());
    EXPECT_EQ(groundsAtTheStart, 0);
    const double radians = edited->GetObject().at("Transform").GetObject().at("rotation_").GetDouble();
    EXPECT_NEAR(radians, 1.5707951, 1e-6);
}

// The sign's text typed into its SpriteText row and its RigidBody's "static_" ticked are saved.
// One editor run on "Green Hill Zone" whose event script draws about 50 frames of the level and the editor's
// windows through the software renderer.
TEST(ObjectEditorProgram, ATickedBoxAndATypedTextAreSavedWithTheLevel)
{
    ObjectEditorRun run;
    // The sign's sections: Transform on row 7, SpriteText on 8, RigidBody on 9. SpriteText opened shows
    // centerAlignment_ (9), fontFace_ (10), Text (11) and Color (12), which moves RigidBody to row 13; opened,
    // it shows static_ on row 14 and hasGravity_ on 15.
    EventScript script;
    script.Click("game", 280, 144).Toggle(8).TypeInto(TextBoxX, 11, "New words");
    script.Toggle(13).Dump("opened").Click("properties", CheckBoxX, RowMiddle(14));
    script.Key("ctrl S").Mark("saved");
    ASSERT_TRUE(run.Start(script.Finish()));
    ProgramRunner& runner = run.Runner();
    JsonValue dump;
    ASSERT_TRUE(run.WaitForDump("opened", dump, RunLimit)) << runner.Output() << runner.Errors();
    EXPECT_EQ(dump["selectedObject"].GetString(), "Sign");
    const JsonValue* text = FindWidget(dump, "Text");
    ASSERT_NE(text, nullptr) << "the SpriteText section did not open";
    EXPECT_EQ(Rect(*text)[1], 275);
    const JsonValue* isStatic = FindWidget(dump, "static_");
    ASSERT_NE(isStatic, nullptr) << "the RigidBody section did not open";
    EXPECT_EQ(Rect(*isStatic), (std::vector<int>{CheckBoxX - 12, 350, 25, 25}));
    ASSERT_TRUE(runner.WaitForOutput("[script] saved", RunLimit)) << runner.Output();
    ExpectCleanExit(runner.Wait(RunLimit), runner);

    JsonValue level;
    level.LoadFromFile(run.LevelFile());
    const JsonValue* sign = FindSavedObject(level, "Sign");
    ASSERT_NE(sign, nullptr) << ReadText(run.LevelFile());
    EXPECT_TRUE(sign->GetObject().at("RigidBody").GetObject().at("static_").GetBoolean());
    EXPECT_FALSE(sign->GetObject().at("RigidBody").GetObject().at("hasGravity_").GetBoolean());
    EXPECT_EQ(sign->GetObject().at("SpriteText").GetObject().at("Text").GetString(), "New words");
}
