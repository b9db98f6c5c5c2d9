// Whole-program run of the editor on the engine's camera, in a copy of the bundled project: C selects the
// camera, and deleting its CameraComponent on the Properties tab, deleting the camera and duplicating it are
// each refused with a red line. The editor keeps drawing with its camera, no undo record is left that has
// nothing to bring back, and the save that follows writes no copy of the camera into the level.
#include "Platform/Json/JsonValue.h"
#include "support/EditorProgramRun.h"
#include "support/ProgramChecks.h"

#include <gtest/gtest.h>

#include <string>

using KestrinEngine::Platform::JsonValue;
using KestrinTest::EditorProgramRun;
using KestrinTest::ExpectCleanExit;
using KestrinTest::FindDumpWidget;
using KestrinTest::ProgramRunner;

namespace {

// With the bundled window places the properties window is 625 pixels wide: its "Properties" tab spans x 0 to
// 125 of row 0, and the camera's object editor has its CameraComponent section on row 8 (y 200 to 225), with
// "Delete Component" from x 375.
constexpr int DeleteComponentX = 500;
constexpr int CameraComponentRowMiddle = 212;

} // namespace

TEST(EditorCamera, TheEnginesCameraIsNeitherStrippedNorDeletedNorDuplicated)
{
    EditorProgramRun run;
    const std::string level = EditorProgramRun::ReadText(run.Config() / "Level - Main Menu.json");
    ASSERT_FALSE(level.empty());
    ASSERT_TRUE(run.Start("frame 5\nkey press C\n" + EditorProgramRun::Click("properties", 60, 12, 7) +
                          "frame 10\ndump camera\n" +
                          EditorProgramRun::Click("properties", DeleteComponentX, CameraComponentRowMiddle, 11) +
                          "frame 15\nkey press Delete\nframe 17\nkey press D\nframe 19\nkey press ctrl Z\n"
                          "frame 21\nkey press ctrl S\nframe 25\ndump after\nframe 27\nquit\n"));
    ProgramRunner& runner = run.Runner();
    JsonValue camera;
    ASSERT_TRUE(run.WaitForDump("camera", camera)) << runner.Output() << runner.Errors();
    EXPECT_EQ(camera["selectedObject"].GetString(), "Camera");
    const JsonValue* remove = FindDumpWidget(camera, "properties", [](const JsonValue& widget) {
        const auto& fields = widget.GetObject();
        const auto& rect = fields.at("rect").GetArray();
        return fields.at("group").GetString() == "CameraComponent" && fields.count("text") &&
               fields.at("text").GetString() == "Delete Component" && rect[0].GetInteger() <= DeleteComponentX &&
               DeleteComponentX < rect[0].GetInteger() + rect[2].GetInteger() &&
               rect[1].GetInteger() <= CameraComponentRowMiddle &&
               CameraComponentRowMiddle < rect[1].GetInteger() + rect[3].GetInteger();
    });
    ASSERT_NE(remove, nullptr) << "the click is to land on the CameraComponent's \"Delete Component\"";

    JsonValue after;
    ASSERT_TRUE(run.WaitForDump("after", after)) << runner.Output() << runner.Errors();
    ExpectCleanExit(runner.Wait(), runner);
    const std::string& output = runner.Output();
    KestrinTest::ExpectInOrder(
        output, {"[editor red] Error: CameraComponent cannot be removed from Camera: the engine draws and moves its "
                 "camera with it\n",
                 "[editor red] Error: Camera cannot be deleted: it is the engine's camera, not an object of the "
                 "level\n",
                 "[editor red] Error: Camera cannot be duplicated: it is the engine's camera, not an object of the "
                 "level\n"});
    EXPECT_EQ(output.find("obj_ was nullptr"), std::string::npos) << output;
    EXPECT_EQ(after["undo"]["records"].GetInteger(), 0);
    EXPECT_EQ(EditorProgramRun::ReadText(run.Config() / "Level - Main Menu.json"), level)
        << "nothing was changed, so nothing is saved into the level";
    EXPECT_EQ(output.find("Camera (1)"), std::string::npos) << output;
}
