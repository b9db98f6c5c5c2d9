// Whole-program runs of the object editor's script sections, driven by the event script in a copy of the
// bundled project whose start level holds one object with a script: opening the script's section shows a
// stored texture that no level resource list names without replacing it, and saving keeps it.
#include "Platform/Json/JsonValue.h"
#include "support/EditorProgramRun.h"
#include "support/ProgramChecks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using KestrinEngine::Platform::JsonValue;
using KestrinTest::EditorProgramRun;
using KestrinTest::ExpectCleanExit;
using KestrinTest::FindDumpWidget;
using KestrinTest::FindSavedObject;
using KestrinTest::ProgramRunner;

namespace {

constexpr auto Click = &EditorProgramRun::Click;

const char* const PainterScript = R"(-- Painter: an object with a picture and a shine, for the editor's tests.
--[[ PROPERTY(Texture) ]]--
Picture = 'DefaultSquare.png'
--[[ PROPERTY(bool) ]]--
Shiny = false

function Initialize()
end

function Destroy()
end
)";

// "Painter" stands 40 x 40 around the origin, which the game view shows at its pixel (640, 360); its
// picture is a file no resource list has.
const char* const StudioLevel = R"({
    "~~Space": "Studio",
    "Painter1": {
        "~~Name": "Painter",
        "Transform": {
            "rotation_": 0.0,
            "scale_": { "x": 40.0, "y": 40.0 },
            "translation_": { "x": 0.0, "y": 0.0, "z": 5.0 }
        },
        "LuaComponent": {},
        "~~Lua Components": {
            "Painter": {
                "Picture": { "Type": "Texture", "Data": "NotListed.png" },
                "Shiny": { "Type": "bool", "Data": false }
            }
        }
    }
})";

class StudioRun : public EditorProgramRun {
public:
    StudioRun()
    {
        Write(Config().parent_path() / "Scripts/Components/Painter.lua", PainterScript);
        StartOnLevel("Studio", StudioLevel);
    }
};

const JsonValue& SavedProperty(const JsonValue& level, const std::string& property)
{
    const JsonValue* painter = FindSavedObject(level, "Painter");
    if (painter == nullptr)
        throw std::runtime_error("no Painter in the level file");
    return painter->GetObject()
        .at("~~Lua Components")
        .GetObject()
        .at("Painter")
        .GetObject()
        .at(property)
        .GetObject()
        .at("Data");
}

} // namespace

// The object editor of "Painter" (a 625-pixel-wide window): its Transform section on row 7 and its script's
// on row 8 (y 200 to 225); opened, the script's "Picture" chooser stands on row 9 and its "Shiny" box on row
// 10 at x 135 (y 250 to 275). Ticking the box is the edit that makes the level worth saving.
// Two editor runs, opened and saved, each started afresh and drawing the 21 frames of its event script through
// the software renderer.
TEST(EditorScriptProperties, AnUnlistedTextureSurvivesOpeningTheSectionAndSaving)
{
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "opened");
        StudioRun run;
        std::string script = Click("game", 640, 360, 5) + Click("properties", 100, 212, 9);
        if (save)
            script += Click("properties", 147, 262, 12) + "frame 15\nkey press ctrl s\n";
        script += "frame 19\ndump end\nframe 21\nquit\n";
        ASSERT_TRUE(run.Start(script));
        ProgramRunner& runner = run.Runner();
        JsonValue dump;
        ASSERT_TRUE(run.WaitForDump("end", dump)) << runner.Output() << runner.Errors();
        ExpectCleanExit(runner.Wait(), runner);

        JsonValue level;
        level.LoadFromFile(run.Config() / "Level - Studio.json");
        EXPECT_EQ(SavedProperty(level, "Picture").GetString(), "NotListed.png");
        if (!save) {
            const JsonValue* picture = FindDumpWidget(dump, "properties", [](const JsonValue& widget) {
                return widget.GetObject().at("name").GetString() == "Picture" &&
                       widget.GetObject().at("type").GetString() == "EditorChooserButton";
            });
            ASSERT_NE(picture, nullptr) << runner.Output();
            EXPECT_EQ(picture->GetObject().at("text").GetString(), "NotListed.png");
            EXPECT_EQ(picture->GetObject().at("row").GetInteger(), 9);
            continue;
        }
        EXPECT_TRUE(SavedProperty(level, "Shiny").GetBoolean()) << runner.Output();
    }
}
