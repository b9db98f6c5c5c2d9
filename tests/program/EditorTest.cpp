// Whole-program editor runs: the real Idrazel with -editor on a display of its own, driven by an event script
// (KESTRIN_EVENT_SCRIPT) and observed through the window tree (xwininfo), the echoed message lines
// (KESTRIN_EDITOR_ECHO), the interface dump (KESTRIN_UI_DUMP), the files it writes and its screenshots.
#include "Platform/Json/JsonValue.h"
#include "support/BrightLevel.h"
#include "support/EditorProgramRun.h"
#include "support/ProgramChecks.h"
#include "support/ProgramRunner.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using KestrinEngine::Platform::JsonValue;
using KestrinTest::ExpectCleanExit;
using KestrinTest::Picture;
using KestrinTest::ProgramResult;
using KestrinTest::ProgramRunner;
using KestrinTest::ReadScreenshot;
using KestrinTest::ScopedWorkingDirectory;
using KestrinTest::WindowTree;

namespace {

const char* const TestProject = KESTRIN_TEST_DATA_DIR "/Project";

// A runner in a copy of the bundled project, with the editor's test switches set.
using EditorRun = KestrinTest::EditorProgramRun;
constexpr auto ReadText = &EditorRun::ReadText;
constexpr auto Write = &EditorRun::Write;
constexpr auto FindWindow = &KestrinTest::FindDumpWindow;

std::vector<int> Numbers(const JsonValue& array)
{
    std::vector<int> numbers;
    for (const JsonValue& value : array.GetArray())
        numbers.push_back(value.GetInteger());
    return numbers;
}

struct TreeLine {
    std::size_t indent;
    std::string text;
};

std::vector<TreeLine> TreeLines(const std::string& tree)
{
    std::vector<TreeLine> lines;
    std::istringstream in(tree);
    for (std::string line; std::getline(in, line);) {
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent != std::string::npos && line[indent] == '0')
            lines.push_back({indent, line.substr(indent)});
    }
    return lines;
}

std::string NameOf(const TreeLine& line)
{
    const std::size_t open = line.text.find('"');
    const std::size_t close = line.text.find('"', open + 1);
    return open != std::string::npos && close != std::string::npos ? line.text.substr(open + 1, close - open - 1)
                                                                   : std::string();
}

// The names of the windows directly below the root.
std::vector<std::string> TopLevelNames(const std::vector<TreeLine>& lines)
{
    std::vector<std::string> names;
    std::size_t indent = std::string::npos;
    for (const TreeLine& line : lines)
        indent = std::min(indent, line.indent);
    for (const TreeLine& line : lines)
        if (line.indent == indent)
            names.push_back(NameOf(line));
    return names;
}

// The names of the direct children of the first window titled `title`; empty when there is none.
std::vector<std::string> ChildrenOf(const std::vector<TreeLine>& lines, const std::string& title)
{
    std::vector<std::string> children;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text.find("\"" + title + "\"") == std::string::npos)
            continue;
        std::size_t childIndent = 0;
        for (std::size_t j = i + 1; j < lines.size() && lines[j].indent > lines[i].indent; ++j) {
            if (childIndent == 0)
                childIndent = lines[j].indent;
            if (lines[j].indent == childIndent)
                children.push_back(NameOf(lines[j]));
        }
        break;
    }
    std::sort(children.begin(), children.end());
    return children;
}

} // namespace

TEST(Editor, OpensItsWindowsInsideTheBackWindowWithTheStartLevelAndTheWelcome)
{
    EditorRun run;
    ASSERT_TRUE(run.Start("frame 3\nmark windows open\ndump open\n"));
    ProgramRunner& runner = run.Runner();
    ASSERT_TRUE(runner.WaitForOutput("[script] windows open\n")) << runner.Output() << runner.Errors();

    const std::vector<TreeLine> tree = TreeLines(WindowTree(runner.DisplayName()));
    // "Kestrin Editor" is a top-level window, the others its children.
    const std::vector<std::string> roots = TopLevelNames(tree);
    EXPECT_NE(std::find(roots.begin(), roots.end(), "Kestrin Editor"), roots.end());
    EXPECT_EQ(ChildrenOf(tree, "Kestrin Editor"),
              (std::vector<std::string>{"Console Window", "Idrazel", "Properties", "Quick Bar"}));

    // The game-start file's level is in the game view; the welcome line is in the message window.
    EXPECT_NE(runner.Output().find("\nMain Menu\n"), std::string::npos);
    EXPECT_NE(runner.Output().find("[editor green] Use the num pad to switch between panels.\n"), std::string::npos);
    JsonValue dump;
    ASSERT_TRUE(run.WaitForDump("open", dump)) << runner.Output();
    EXPECT_TRUE(dump["reparented"].GetBoolean());
    const JsonValue* console = FindWindow(dump, "console");
    ASSERT_NE(console, nullptr);
    bool welcome = false;
    for (const JsonValue& widget : console->GetObject().at("widgets").GetArray()) {
        const auto& fields = widget.GetObject();
        if (fields.at("text").GetString() == "Use the num pad to switch between panels.") {
            welcome = true;
            EXPECT_EQ(fields.at("type").GetString(), "EditorText");
            EXPECT_EQ(fields.at("colour").GetString(), "green");
        }
    }
    EXPECT_TRUE(welcome);
    // The bundled window preferences place the game view under the main window's bar.
    const JsonValue* game = FindWindow(dump, "game");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Numbers(game->GetObject().at("inParent")), (std::vector<int>{0, 58}));
    EXPECT_TRUE(game->GetObject().at("parented").GetBoolean());
    runner.Terminate();
    ExpectCleanExit(runner.Wait(), runner);
}

TEST(Editor, TheClosePromptsThreeAnswers)
{
    const struct {
        const char* answer;
        const char* button;
        bool saves;
        bool staysOpen;
    } cases[] = {{"cancel", "Cancel", false, true}, {"no", "No", false, false}, {"yes", "Yes", true, false}};
    for (const auto& c : cases) {
        EditorRun run;
        const std::filesystem::path preferences = run.Config() / "Window - Message Window.winPref";
        const std::string before = ReadText(preferences);
        run.Runner().SetEnvironment("KESTRIN_MESSAGE_BOX_ANSWER", c.answer);
        // The resized message window has its preferences to save.
        ASSERT_TRUE(
            run.Start("frame 3\nresize console 900 250\nframe 6\nclose back\nframe 9\nmark still open\nquit\n"));
        ProgramRunner& runner = run.Runner();
        const ProgramResult result = runner.Wait();
        ExpectCleanExit(result, runner);
        const std::string& output = runner.Output();
        EXPECT_NE(output.find(std::string("Exiting Program: Would you like to save before exiting? [answered ") +
                              c.button + "]\n"),
                  std::string::npos)
            << c.answer << ": " << output;
        EXPECT_EQ(output.find("[script] still open\n") != std::string::npos, c.staysOpen) << c.answer;
        EXPECT_EQ(output.find("[editor green] Saved Project in: Resources\\Config\\\n") != std::string::npos, c.saves)
            << c.answer;
        EXPECT_EQ(output.find("[editor white] Saved: Message Window\n") != std::string::npos, c.saves) << c.answer;
        const std::string after = ReadText(preferences);
        if (c.saves) {
            EXPECT_NE(after.find("\"w\": 900"), std::string::npos) << after;
            EXPECT_NE(after.find("\"h\": 250"), std::string::npos) << after;
        } else {
            EXPECT_EQ(after, before) << c.answer;
        }
    }
}

TEST(Editor, ADamagedPreferencesFileOpensTheEditorWithDefaultsAndSaysSo)
{
    EditorRun run;
    Write(run.Config() / "Window - Properties Window.winPref", "{ \"Properties Window\": { \"x\": ");
    ASSERT_TRUE(run.Start("frame 3\ndump damaged\n"));
    ProgramRunner& runner = run.Runner();
    JsonValue dump;
    ASSERT_TRUE(run.WaitForDump("damaged", dump)) << runner.Output() << runner.Errors();
    EXPECT_NE(runner.Output().find("[editor red] Function: \"KestrinEngine::WindowSerializer::Load\" -- "
                                   "Resources/Config/Window - Properties Window.winPref. \n"),
              std::string::npos)
        << runner.Output();
    // The properties window keeps the place and size the editor gives it: the middle of the 1920 x 1080
    // display, 718 x 651.
    const JsonValue* properties = FindWindow(dump, "properties");
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(Numbers(properties->GetObject().at("inParent")), (std::vector<int>{960, 540}));
    const std::vector<int> rect = Numbers(properties->GetObject().at("rect"));
    ASSERT_EQ(rect.size(), 4u);
    EXPECT_EQ(rect[2], 718);
    EXPECT_EQ(rect[3], 651);
    // The other windows have their saved places.
    EXPECT_EQ(Numbers(FindWindow(dump, "console")->GetObject().at("inParent")), (std::vector<int>{0, 783}));
    runner.Terminate();
    ExpectCleanExit(runner.Wait(), runner);
}

// The editor's windows draw with software renderers beside the game's OpenGL context: the game view shows a
// level as the game does.
TEST(Editor, TheGameViewLooksAsInTheGame)
{
    Picture pictures[2];
    const std::vector<std::string> modes[] = {{"-windowed", "-load=Bright"}, {"-editor"}};
    for (int i = 0; i < 2; ++i) {
        ProgramRunner runner(TestProject);
        const std::filesystem::path resources = runner.WorkingFolder() / "Resources";
        std::filesystem::copy_file(ScopedWorkingDirectory::SourceRoot() / "Resources/Textures/DEMO_White.png",
                                   resources / "Textures/DEMO_White.png");
        Write(resources / "Config/Level - Bright.json", KestrinTest::BrightLevel);
        Write(resources / "Config/Project.proj", R"({ "Game Title": "Bright", "ZInitial Level": "Bright" })");
        runner.SetEnvironment("KESTRIN_HEADLESS", "1");
        runner.SetEnvironment("KESTRIN_MAIL", "off");
        runner.SetEnvironment("KESTRIN_SCREENSHOT_AFTER_FRAMES", "5");
        runner.SetEnvironment("KESTRIN_QUIT_AFTER_FRAMES", "5");
        ExpectCleanExit(runner.Run(modes[i]), runner);
        ASSERT_TRUE(ReadScreenshot(runner, pictures[i])) << runner.Output();
    }
    ASSERT_EQ(pictures[1].width, pictures[0].width);
    ASSERT_EQ(pictures[1].height, pictures[0].height);
    // The same picture, up to the mouse cursor, which each run draws where its pointer happens to be.
    int different = 0;
    for (int y = 0; y < pictures[0].height; ++y) {
        for (int x = 0; x < pictures[0].width; ++x) {
            const unsigned char* game = pictures[0].At(x, y);
            const unsigned char* editor = pictures[1].At(x, y);
            for (int channel = 0; channel < 3; ++channel) {
                if (std::abs(game[channel] - editor[channel]) > 8) {
                    ++different;
                    break;
                }
            }
        }
    }
    EXPECT_LT(different, pictures[0].width * pictures[0].height / 200) << different << " pixels differ";
    EXPECT_GT(pictures[1].Brightest(600, 320), 200);
}

namespace {

// The numbers of a dump's array of floats.
std::vector<double> Floats(const JsonValue& array)
{
    std::vector<double> numbers;
    for (const JsonValue& value : array.GetArray())
        numbers.push_back(value.GetDouble());
    return numbers;
}

// The editor opening "Green Hill Zone" of a copy of the bundled project.
class GreenHillZoneRun : public EditorRun {
public:
    GreenHillZoneRun()
    {
        const std::filesystem::path project = Config() / "Project.proj";
        std::string text = ReadText(project);
        const std::string from = "\"ZInitial Level\": \"Main Menu\"";
        const std::size_t at = text.find(from);
        if (at != std::string::npos)
            text.replace(at, from.size(), "\"ZInitial Level\": \"Green Hill Zone\"");
        Write(project, text);
    }
};

// The level's ground block left of the start: 160 x 20 at (-40, -30), z 10. With the camera at the origin
// showing 177.8 x 100 world units each side of it on the 1280 x 720 game view, its centre is the pixel
// (496, 468), and 36 pixels are 10 world units.
const char* const GroundCentre = "496 468";

// Checks what the drag's pixels assume: the level, the game view's size and the camera.
void ExpectTheViewOfTheStart(const JsonValue& dump)
{
    const JsonValue* game = FindWindow(dump, "game");
    ASSERT_NE(game, nullptr);
    const std::vector<int> rect = Numbers(game->GetObject().at("rect"));
    ASSERT_EQ(rect.size(), 4u);
    EXPECT_EQ(rect[2], 1280);
    EXPECT_EQ(rect[3], 720);
    const auto& camera = dump.GetObject().at("camera").GetObject();
    EXPECT_EQ(Floats(camera.at("translation")), (std::vector<double>{0, 0, 15}));
    const std::vector<double> half = Floats(camera.at("viewHalfExtents"));
    ASSERT_EQ(half.size(), 2u);
    EXPECT_NEAR(half[0], 177.78, 0.01);
    EXPECT_NEAR(half[1], 100.0, 0.01);
}

// The selection's translation is (x, y, z), within what the pixels of the view round to.
void ExpectSelectedAt(const JsonValue& dump, double x, double y, double z)
{
    const JsonValue& transform = dump.GetObject().at("selectedTransform");
    ASSERT_FALSE(transform.IsNull());
    const std::vector<double> at = Floats(transform.GetObject().at("translation"));
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], x, 0.01);
    EXPECT_NEAR(at[1], y, 0.01);
    EXPECT_NEAR(at[2], z, 1e-4);
}

} // namespace

// A drag with the gizmo moves an object of the level, Ctrl+Z puts it back and Ctrl+Y moves it again: the
// first press selects the ground block, the second drags it 20 world units to the right. Each run ends on
// its one dump, so that no later dump can overwrite it before the test reads it.
// Three editor runs on "Green Hill Zone", one per case, each started afresh and drawing 22 frames of the level
// and the editor's windows through the software renderer.
TEST(Editor, AGizmoDragIsUndoneWithCtrlZAndRedoneWithCtrlY)
{
    const std::string centre = GroundCentre;
    const std::string drag = "frame 6\ndown game " + centre + "\nframe 7\nup game " + centre + "\n" +
                             "frame 9\ndown game " + centre + "\nframe 10\nmotion game 514 468\n" +
                             "frame 11\nmotion game 568 468\nframe 12\nup game 568 468\n";
    const struct {
        const char* keys;
        double x;
        int applied;
    } cases[] = {
        {"", -20, 1},
        {"frame 14\nkey press ctrl z\n", -40, 0},
        {"frame 14\nkey press ctrl z\nframe 16\nkey press ctrl y\n", -20, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        GreenHillZoneRun run;
        ASSERT_TRUE(run.Start(drag + c.keys + "frame 20\ndump end\nframe 22\nquit\n"));
        ProgramRunner& runner = run.Runner();
        JsonValue dump;
        ASSERT_TRUE(run.WaitForDump("end", dump)) << runner.Output() << runner.Errors();
        ExpectCleanExit(runner.Wait(), runner);
        EXPECT_EQ(dump["selectedObject"].GetString(), "Ground");
        ExpectSelectedAt(dump, c.x, -30, 10);
        EXPECT_EQ(dump["undo"]["records"].GetInteger(), 1);
        EXPECT_EQ(dump["undo"]["applied"].GetInteger(), c.applied);
    }
}

// The pixels the drag above uses hold for the editor's view of the level's start.
TEST(Editor, TheGameViewOfGreenHillZoneStartsAtTheOrigin)
{
    GreenHillZoneRun run;
    ASSERT_TRUE(run.Start("frame 4\ndump start\nframe 6\nquit\n"));
    ProgramRunner& runner = run.Runner();
    JsonValue dump;
    ASSERT_TRUE(run.WaitForDump("start", dump)) << runner.Output() << runner.Errors();
    ExpectCleanExit(runner.Wait(), runner);
    ExpectTheViewOfTheStart(dump);
}

// An image dropped on the game view becomes a new object above the one under the mouse, from a copy of the
// file in the project's textures; Ctrl+Z takes the object away again.
TEST(Editor, AnImageDroppedOnTheGameViewMakesAnObjectThatCtrlZTakesAway)
{
    for (const bool undo : {false, true}) {
        SCOPED_TRACE(undo ? "then Ctrl+Z" : "dropped");
        GreenHillZoneRun run;
        const std::filesystem::path image = run.Runner().WorkingFolder() / "Desktop/dropped tree.png";
        std::filesystem::create_directories(image.parent_path());
        std::filesystem::copy_file(ScopedWorkingDirectory::SourceRoot() / "Resources/Textures/DEMO_White.png", image);
        ASSERT_TRUE(run.Start("frame 4\nmotion game " + std::string(GroundCentre) + "\n" + "frame 6\ndrop game " +
                              image.string() + "\n" + (undo ? "frame 8\nkey press ctrl z\n" : "") +
                              "frame 10\ndump end\nframe 12\nquit\n"));
        ProgramRunner& runner = run.Runner();
        JsonValue dump;
        ASSERT_TRUE(run.WaitForDump("end", dump)) << runner.Output() << runner.Errors();
        ExpectCleanExit(runner.Wait(), runner);
        EXPECT_TRUE(std::filesystem::exists(run.Config().parent_path() / "Textures/dropped tree.png"));
        EXPECT_EQ(dump["undo"]["records"].GetInteger(), 1);
        if (undo) {
            EXPECT_TRUE(dump["selectedObject"].IsNull());
            EXPECT_EQ(dump["undo"]["applied"].GetInteger(), 0);
        } else {
            EXPECT_EQ(dump["selectedObject"].GetString(), "Dropped Object");
            ExpectSelectedAt(dump, -40, -30, 10.01);
        }
    }
}
