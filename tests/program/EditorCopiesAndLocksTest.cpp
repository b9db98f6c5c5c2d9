// Whole-program runs of the editor on a copy of the bundled project whose start level holds one object with a
// script: a duplicated object and an object brought back by undoing its deletion are saved with the values
// their script carries, and a level file the user made read-only is neither replaced nor unlocked by Ctrl+S,
// while the editor goes on and says why.
#include "Platform/Json/JsonValue.h"
#include "support/EditorProgramRun.h"
#include "support/ProgramChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

using KestrinEngine::Platform::JsonValue;
using KestrinTest::EditorProgramRun;
using KestrinTest::ExpectCleanExit;
using KestrinTest::FindSavedObject;
using KestrinTest::ProgramRunner;

namespace {

constexpr auto Click = &EditorProgramRun::Click;

// The script's defaults differ from the values the level stores.
const char* const CarrierScript = R"(--[[ PROPERTY(float) ]]--
speed = 1.0
--[[ PROPERTY(string) ]]--
label = 'default'
function Initialize() end
function Destroy() end
)";

// "Front", 40 x 40 around the origin, which the editor's game view shows at its pixel (640, 360).
const char* const MeadowLevel = R"({
    "~~Space": "Meadow",
    "Front1": {
        "~~Name": "Front",
        "Transform": {
            "rotation_": 0.0,
            "scale_": { "x": 40.0, "y": 40.0 },
            "translation_": { "x": 0.0, "y": 0.0, "z": 5.0 }
        },
        "LuaComponent": {},
        "~~Lua Components": {
            "Carrier": {
                "speed": { "Type": "float", "Data": 4.0 },
                "label": { "Type": "string", "Data": "carried" }
            }
        }
    }
})";

class MeadowRun : public EditorProgramRun {
public:
    MeadowRun()
    {
        StartOnLevel("Meadow", MeadowLevel);
        Write(Folder() / "Resources/Scripts/Components/Carrier.lua", CarrierScript);
        Runner().SetEnvironment("KESTRIN_MESSAGE_BOX_ANSWER", "yes");
    }
    std::filesystem::path Level() const { return Config() / "Level - Meadow.json"; }
};

// The saved script property of the object's Carrier, or null.
const JsonValue* SavedProperty(const JsonValue& level, const std::string& object, const std::string& property)
{
    const JsonValue* entry = FindSavedObject(level, object);
    if (entry == nullptr || !entry->IsObject() || entry->GetObject().count("~~Lua Components") == 0)
        return nullptr;
    const JsonValue& scripts = entry->GetObject().at("~~Lua Components");
    if (!scripts.IsObject() || scripts.GetObject().count("Carrier") == 0)
        return nullptr;
    const JsonValue& carrier = scripts.GetObject().at("Carrier");
    if (!carrier.IsObject() || carrier.GetObject().count(property) == 0)
        return nullptr;
    const JsonValue& value = carrier.GetObject().at(property);
    return value.IsObject() && value.GetObject().count("Data") != 0 ? &value.GetObject().at("Data") : nullptr;
}

mode_t ModeOf(const std::filesystem::path& path)
{
    struct stat status { };
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

} // namespace

TEST(EditorCopies, ADuplicateAndAnUndeletedObjectAreSavedWithTheirScriptValues)
{
    struct Case {
        const char* route;
        const char* keys; // after Front is selected at frame 5
        const char* copy; // the object whose values are checked
    };
    const Case cases[] = {
        {"duplicated", "frame 9\nkey press D\n", "Front (1)"},
        {"deleted, then undone", "frame 9\nkey press Delete\nframe 11\nkey press ctrl z\n", "Front"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        MeadowRun run;
        ASSERT_TRUE(run.Start(Click("game", 640, 360, 5) + c.keys +
                              "frame 14\nkey press ctrl s\nframe 18\ndump saved\nframe 20\nquit\n"));
        ProgramRunner& runner = run.Runner();
        JsonValue dump;
        ASSERT_TRUE(run.WaitForDump("saved", dump)) << runner.Output() << runner.Errors();
        ExpectCleanExit(runner.Wait(), runner);
        EXPECT_NE(runner.Output().find("[editor white] Saved: Level\n"), std::string::npos) << runner.Output();

        JsonValue saved;
        saved.LoadFromFile(run.Level());
        ASSERT_NE(FindSavedObject(saved, c.copy), nullptr) << EditorProgramRun::ReadText(run.Level());
        const JsonValue* speed = SavedProperty(saved, c.copy, "speed");
        const JsonValue* label = SavedProperty(saved, c.copy, "label");
        ASSERT_NE(speed, nullptr) << EditorProgramRun::ReadText(run.Level());
        ASSERT_NE(label, nullptr) << EditorProgramRun::ReadText(run.Level());
        EXPECT_EQ(speed->GetDouble(), 4.0);
        EXPECT_EQ(label->GetString(), "carried");
    }
}

TEST(EditorLocks, AReadOnlyLevelFileIsNeitherReplacedNorUnlockedByCtrlS)
{
    MeadowRun run;
    const std::string before = EditorProgramRun::ReadText(run.Level());
    ASSERT_EQ(::chmod(run.Level().c_str(), 0444), 0);
    // Front is moved (the level is edited), then saved twice; the editor is still there for the dump.
    ASSERT_TRUE(run.Start(Click("game", 640, 360, 5) +
                          "frame 9\nkey press Right\nframe 11\nkey press ctrl s\nframe 14\nkey press ctrl s\n"
                          "frame 18\ndump after\nframe 20\nquit\n"));
    ProgramRunner& runner = run.Runner();
    JsonValue dump;
    ASSERT_TRUE(run.WaitForDump("after", dump)) << runner.Output() << runner.Errors();
    ExpectCleanExit(runner.Wait(), runner);

    EXPECT_EQ(EditorProgramRun::ReadText(run.Level()), before);
    EXPECT_EQ(ModeOf(run.Level()), 0444u);
    const std::string& output = runner.Output();
    const std::string refusal = "[editor red] File Resources/Config/Level - Meadow.json was not saved: "
                                "Resources/Config/Level - Meadow.json is read-only: it was not replaced\n";
    const std::string failed =
        "[editor red] Error: Could not save Project in: Resources\\Config\\ - not saved: Level\n";
    // Both saves are refused: the level stays unsaved.
    ASSERT_NE(output.find(refusal), std::string::npos) << output;
    EXPECT_NE(output.find(refusal, output.find(refusal) + 1), std::string::npos) << output;
    ASSERT_NE(output.find(failed), std::string::npos) << output;
    EXPECT_NE(output.find(failed, output.find(failed) + 1), std::string::npos) << output;
    EXPECT_EQ(output.find("[editor white] Saved: Level\n"), std::string::npos) << output;
    EXPECT_EQ(output.find("[editor green] Saved Project in:"), std::string::npos) << output;
}
