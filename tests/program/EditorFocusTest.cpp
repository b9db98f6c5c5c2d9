// Whole-program run of the keyboard focus in the editor: a text box of the object editor that the user
// leaves for another tab takes no more keys, so typing there changes nothing that is saved.
#include "Platform/Json/JsonValue.h"
#include "support/EditorProgramRun.h"
#include "support/ProgramChecks.h"

#include <gtest/gtest.h>

#include <string>

using KestrinEngine::Platform::JsonValue;
using KestrinTest::EditorProgramRun;
using KestrinTest::ExpectCleanExit;
using KestrinTest::FindDumpWidget;
using KestrinTest::FindSavedObject;
using KestrinTest::ProgramRunner;

namespace {

constexpr auto Click = &EditorProgramRun::Click;

// "Sign" stands 40 x 40 around the origin, which the game view shows at its pixel (640, 360).
const char* const SignLevel = R"({
    "~~Space": "Studio",
    "Sign1": {
        "~~Name": "Sign",
        "Transform": {
            "rotation_": 0.0,
            "scale_": { "x": 40.0, "y": 40.0 },
            "translation_": { "x": 0.0, "y": 0.0, "z": 5.0 }
        },
        "SpriteText": {
            "Color": { "x": 1.0, "y": 1.0, "z": 1.0, "w": 1.0 },
            "Text": "Old",
            "fontFace_": "CALIST.TTF",
            "centerAlignment_": false
        }
    }
})";

// The middle of a dumped widget's rectangle, as "<x> <y>".
std::string Middle(const JsonValue& widget)
{
    const JsonValue::Array& rect = widget.GetObject().at("rect").GetArray();
    const int x = static_cast<int>(rect[0].GetDouble() + rect[2].GetDouble() / 2);
    const int y = static_cast<int>(rect[1].GetDouble() + rect[3].GetDouble() / 2);
    return std::to_string(x) + " " + std::to_string(y);
}

const JsonValue* Named(const JsonValue& dump, const std::string& type, const std::string& field,
                       const std::string& value)
{
    return FindDumpWidget(dump, "properties", [&](const JsonValue& widget) {
        const JsonValue::Object& entry = widget.GetObject();
        return entry.at("type").GetString() == type && entry.count(field) && entry.at(field).GetString() == value;
    });
}

} // namespace

// The first two runs read where the SpriteText section's header, its "Text" box and the "Space" tab stand; the
// third clicks the box, switches to the Space tab, types there and saves: the sign keeps its text, and the
// arrow key that a focused box would have taken moves the selection.
// Three editor runs, each started afresh, of 11 to 24 frames drawn through the software renderer.
TEST(EditorFocus, TypingAfterATabSwitchDoesNotReachTheBoxLeftBehind)
{
    std::string header;
    std::string textBox;
    std::string spaceTab;
    {
        EditorProgramRun run;
        run.StartOnLevel("Studio", SignLevel);
        ASSERT_TRUE(run.Start(Click("game", 640, 360, 5) + "frame 9\ndump selected\nframe 11\nquit\n"));
        JsonValue dump;
        ASSERT_TRUE(run.WaitForDump("selected", dump)) << run.Runner().Output();
        const JsonValue* section = Named(dump, "EditorButton", "text", "SpriteText");
        const JsonValue* tab = Named(dump, "EditorButton", "text", "Space");
        ASSERT_NE(section, nullptr) << run.Runner().Output();
        ASSERT_NE(tab, nullptr);
        header = Middle(*section);
        spaceTab = Middle(*tab);
        ExpectCleanExit(run.Runner().Wait(), run.Runner());
    }
    {
        EditorProgramRun run;
        run.StartOnLevel("Studio", SignLevel);
        ASSERT_TRUE(run.Start(Click("game", 640, 360, 5) + "frame 9\nclick properties " + header +
                              "\nframe 12\ndump opened\nframe 14\nquit\n"));
        JsonValue dump;
        ASSERT_TRUE(run.WaitForDump("opened", dump)) << run.Runner().Output();
        const JsonValue* box = FindDumpWidget(dump, "properties", [](const JsonValue& widget) {
            const JsonValue::Object& entry = widget.GetObject();
            return entry.at("type").GetString() == "EditorTextInput" && entry.at("name").GetString() == "Text";
        });
        ASSERT_NE(box, nullptr) << run.Runner().Output();
        textBox = Middle(*box);
        ExpectCleanExit(run.Runner().Wait(), run.Runner());
    }
    EditorProgramRun run;
    run.StartOnLevel("Studio", SignLevel);
    const std::string script = Click("game", 640, 360, 5) + "frame 9\nclick properties " + header +
                               "\nframe 12\nclick properties " + textBox + "\nframe 14\nclick properties " +
                               spaceTab +
                               "\nframe 17\ntext properties ZZ\nframe 18\nkey press Right\n"
                               "frame 20\nkey press ctrl s\nframe 24\nquit\n";
    ASSERT_TRUE(run.Start(script));
    ProgramRunner& runner = run.Runner();
    ExpectCleanExit(runner.Wait(), runner);

    JsonValue level;
    level.LoadFromFile(run.Config() / "Level - Studio.json");
    const JsonValue* sign = FindSavedObject(level, "Sign");
    ASSERT_NE(sign, nullptr) << runner.Output();
    EXPECT_EQ(sign->GetObject().at("SpriteText").GetObject().at("Text").GetString(), "Old") << runner.Output();
    const JsonValue& moved = sign->GetObject().at("Transform").GetObject().at("translation_");
    EXPECT_GT(moved.GetObject().at("x").GetDouble(), 0.0) << "the arrow key moved the selection";
}
