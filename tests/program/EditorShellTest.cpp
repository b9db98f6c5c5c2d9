// Whole-program editor runs of saving, the play key, the back window and the quick bar: the real Idrazel with
// -editor on a display of its own, driven by an event script (KESTRIN_EVENT_SCRIPT) and observed through the
// echoed message lines, the interface dump, the files it writes, the window tree and its child processes.
#include "Platform/Json/JsonValue.h"
#include "support/CrateLevel.h"
#include "support/EditorProgramRun.h"
#include "support/Eventually.h"
#include "support/ProgramChecks.h"
#include "support/ProgramRunner.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using KestrinEngine::Platform::JsonValue;
using KestrinTest::Eventually;
using KestrinTest::ExpectCleanExit;
using KestrinTest::FindDumpWindow;
using KestrinTest::FindSavedObject;
using KestrinTest::ProgramRunner;
using KestrinTest::WindowTree;

namespace {

const char* const TestProject = KESTRIN_TEST_DATA_DIR "/Project";

constexpr auto* ReadText = &KestrinTest::EditorProgramRun::ReadText;

// The editor on a copy of the test project that edits the crate level, with the bundled fonts and square
// picture and a fixed layout: the game view 1280 x 720 at (0, 58) of the back window, the quick bar
// 635 x 217 at (645, 783).
class ShellRun : public KestrinTest::EditorProgramRun {
public:
    ShellRun() : EditorProgramRun(TestProject)
    {
        AddBundled({"Fonts", "Textures/DefaultSquare.png"});
        StartOnOnlyLevel("Green Hill Zone", KestrinTest::CrateLevel);
        Write(Config() / "Window - Render Window.winPref", WindowPreferences("Render Window", 0, 58, 1280, 720));
        Write(Config() / "Window - Quick Window.winPref", WindowPreferences("Quick Window", 645, 783, 635, 217));
    }

    std::filesystem::path LevelFile() const { return Config() / "Level - Green Hill Zone.json"; }
};

glm::dvec3 Translation(const JsonValue& object)
{
    const JsonValue& t = object.GetObject().at("Transform").GetObject().at("translation_");
    return {t.GetObject().at("x").GetDouble(), t.GetObject().at("y").GetDouble(), t.GetObject().at("z").GetDouble()};
}

// Every file below the folder with its text.
std::vector<std::pair<std::string, std::string>> FilesOf(const std::filesystem::path& folder)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.emplace_back(entry.path().lexically_relative(folder).string(), ReadText(entry.path()));
    std::sort(files.begin(), files.end());
    return files;
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

const char* const SavedLine = "[editor green] Saved Project in: Resources\\Config\\\n";

// The arguments after the program of /proc/<pid>/cmdline.
std::vector<std::string> Arguments(pid_t process)
{
    std::vector<std::string> arguments;
    std::stringstream cmdline(ReadText("/proc/" + std::to_string(process) + "/cmdline"));
    for (std::string argument; std::getline(cmdline, argument, '\0');)
        arguments.push_back(argument);
    if (!arguments.empty())
        arguments.erase(arguments.begin());
    return arguments;
}

// The processes whose parent is `parent`.
std::vector<pid_t> ChildrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string stat = ReadText(entry.path() / "stat");
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream fields(stat.substr(close + 2));
        char state = 0;
        pid_t parentId = 0;
        fields >> state >> parentId;
        if (parentId == parent)
            children.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return children;
}

} // namespace

TEST(EditorShell, CtrlSWritesTheEditedLevelBesideTheOldFileAndLeavesNoTemporaryFile)
{
    ShellRun run;
    // Pick the crate in the middle of the game view, nudge it right, save.
    ASSERT_TRUE(run.Start("frame 3\nclick game 640 360\nframe 5\nkey press Right\nframe 7\nkey press ctrl S\n"
                          "frame 9\ndump saved\n"));
    ProgramRunner& runner = run.Runner();
    JsonValue dump;
    ASSERT_TRUE(run.WaitForDump("saved", dump)) << runner.Output() << runner.Errors();
    EXPECT_TRUE(dump["selectedObject"].IsNull()) << "saving drops the selection";
    const std::string& output = runner.Output();
    EXPECT_NE(output.find("[editor white] Saved: Level\n"), std::string::npos) << output;
    EXPECT_NE(output.find(SavedLine), std::string::npos) << output;
    JsonValue level;
    level.LoadFromFile(run.LevelFile());
    const JsonValue* crate = FindSavedObject(level, "Crate");
    ASSERT_NE(crate, nullptr) << ReadText(run.LevelFile());
    EXPECT_EQ(Translation(*crate), glm::dvec3(10.0, 0.0, 5.0));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(run.Config()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    runner.Terminate();
    ExpectCleanExit(runner.Wait(), runner);
}

// One editor run on a one-crate level, drawing at least 42 frames of its windows through the software renderer.
TEST(EditorShell, CtrlSWithNothingDirtyWritesNothingAndSaysSo)
{
    ShellRun run;
    // Opening the project is no edit: neither save writes a file.
    ASSERT_TRUE(run.Start("frame 20\nkey press ctrl S\nframe 22\nmark first\nframe 40\nkey press ctrl S\nframe 42\n"
                          "mark second\n"));
    ProgramRunner& runner = run.Runner();
    ASSERT_TRUE(runner.WaitForOutput("[script] first\n")) << runner.Output() << runner.Errors();
    const auto before = FilesOf(run.Config());
    const auto times = std::filesystem::last_write_time(run.Config() / "Project.proj");
    ASSERT_TRUE(runner.WaitForOutput("[script] second\n")) << runner.Output();
    const std::string& output = runner.Output();
    EXPECT_EQ(Count(output, "[editor white] Nothing to save: every change is in Resources\\Config\\\n"), 2u) << output;
    EXPECT_EQ(Count(output, SavedLine), 0u) << output;
    const std::string afterFirst = output.substr(output.find("[script] first\n"));
    EXPECT_EQ(afterFirst.find("Saved: "), std::string::npos) << afterFirst;
    EXPECT_EQ(FilesOf(run.Config()), before);
    EXPECT_EQ(std::filesystem::last_write_time(run.Config() / "Project.proj"), times);
    runner.Terminate();
    ExpectCleanExit(runner.Wait(), runner);
}

TEST(EditorShell, F5StartsTheGameOnTheEditedLevelAsASecondProcess)
{
    ShellRun run;
    ASSERT_TRUE(run.Start("frame 3\nkey press F5\nframe 5\nmark played\n"));
    ProgramRunner& runner = run.Runner();
    ASSERT_TRUE(runner.WaitForOutput("[script] played\n")) << runner.Output() << runner.Errors();
    std::vector<pid_t> games;
    ASSERT_TRUE(Eventually([&] {
        games = ChildrenOf(runner.Pid());
        return games.size() == 1 && Arguments(games[0]).size() == 3;
    })) << "no game started: "
        << runner.Output();
    const pid_t game = games[0];
    EXPECT_EQ(Arguments(game), (std::vector<std::string>{"-game", "-windowed", "-load=Green Hill Zone"}));

    // Its window appears beside the editor's: a top-level "Idrazel" besides the one inside "Kestrin Editor".
    const bool shown = Eventually([&] { return Count(WindowTree(runner.DisplayName()), "\"Idrazel\"") >= 2; },
                                  std::chrono::seconds(90));
    const std::string tree = WindowTree(runner.DisplayName());
    kill(game, SIGTERM);
    EXPECT_TRUE(shown) << tree;
    // The editor collects the ended game without waiting for it: no zombie is left.
    EXPECT_TRUE(Eventually([&] { return !std::filesystem::exists("/proc/" + std::to_string(game)); }))
        << ReadText("/proc/" + std::to_string(game) + "/stat");
    EXPECT_TRUE(runner.Running());
    runner.Terminate();
    ExpectCleanExit(runner.Wait(), runner);
}

TEST(EditorShell, MovingTheBackWindowMovesItsChildrenAndMarksTheirPlaces)
{
    ShellRun run;
    ASSERT_TRUE(run.Start("frame 20\nkey press ctrl S\nframe 22\ndump before\nframe 23\nmove back 120 40\nframe 30\n"
                          "dump after\nmark moved\nframe 31\nkey press ctrl S\nframe 33\nmark saved\n"));
    ProgramRunner& runner = run.Runner();
    JsonValue before;
    ASSERT_TRUE(run.WaitForDump("before", before)) << runner.Output() << runner.Errors();
    const auto windowsOf = [](const JsonValue& dump) {
        std::map<std::string, std::pair<std::vector<int>, std::vector<int>>> windows;
        for (const JsonValue& window : dump.GetObject().at("windows").GetArray()) {
            const auto& fields = window.GetObject();
            std::vector<int> rect;
            std::vector<int> inParent;
            for (const JsonValue& value : fields.at("rect").GetArray())
                rect.push_back(value.GetInteger());
            for (const JsonValue& value : fields.at("inParent").GetArray())
                inParent.push_back(value.GetInteger());
            windows[fields.at("name").GetString()] = {rect, inParent};
        }
        return windows;
    };
    const auto first = windowsOf(before);
    JsonValue after;
    ASSERT_TRUE(run.WaitForDump("after", after)) << runner.Output();
    const auto second = windowsOf(after);
    const int dx = second.at("back").first[0] - first.at("back").first[0];
    const int dy = second.at("back").first[1] - first.at("back").first[1];
    EXPECT_NE(dx == 0 && dy == 0, true) << "the back window did not move";
    for (const char* child : {"quick", "properties", "console", "game"}) {
        EXPECT_EQ(second.at(child).first[0] - first.at(child).first[0], dx) << child;
        EXPECT_EQ(second.at(child).first[1] - first.at(child).first[1], dy) << child;
        EXPECT_EQ(second.at(child).second, first.at(child).second) << child << " moved inside the back window";
    }
    ASSERT_TRUE(runner.WaitForOutput("[script] saved\n")) << runner.Output();
    const std::string& output = runner.Output();
    const std::string afterMove = output.substr(output.find("[script] moved\n"));
    for (const char* category : {"Render Window", "Quick Window", "Message Window", "Properties Window"})
        EXPECT_NE(afterMove.find(std::string("[editor white] Saved: ") + category + "\n"), std::string::npos)
            << category << ": " << afterMove;
    runner.Terminate();
    ExpectCleanExit(runner.Wait(), runner);
}

TEST(EditorShell, AKitButtonDraggedOntoTheGameViewPlacesACopyOfItsArchetypeAtTheMouse)
{
    ShellRun run;
    // The kit "Default" holds the square, the quick bar's first archetype button (10 .. 82 high, 105 .. 158
    // wide). It is pressed, dragged up over the middle of the game view (quick bar coordinates, as the pointer
    // grab reports them) and released there; then the level is saved.
    ASSERT_TRUE(run.Start("frame 3\ndump kit\nframe 4\ndown quick 130 40\nframe 6\nmotion quick -5 -365\nframe 8\n"
                          "up quick -5 -365\nframe 10\nkey press ctrl S\nframe 12\nmark saved\n"));
    ProgramRunner& runner = run.Runner();
    JsonValue kit;
    ASSERT_TRUE(run.WaitForDump("kit", kit)) << runner.Output() << runner.Errors();
    const JsonValue* quick = FindDumpWindow(kit, "quick");
    ASSERT_NE(quick, nullptr);
    std::vector<std::string> texts;
    for (const JsonValue& widget : quick->GetObject().at("widgets").GetArray())
        texts.push_back(widget.GetObject().count("text") ? widget.GetObject().at("text").GetString() : "");
    EXPECT_EQ(texts, (std::vector<std::string>{"Default", "<", "Kit Delete", ">", "Square"}));

    ASSERT_TRUE(runner.WaitForOutput("[script] saved\n")) << runner.Output();
    EXPECT_NE(runner.Output().find("[editor white] Saved: Level\n"), std::string::npos) << runner.Output();
    // The copy stands at the mouse (the middle of the view, where the camera looks) in front of the crate
    // under it, with the archetype's size and picture.
    JsonValue level;
    level.LoadFromFile(run.LevelFile());
    const JsonValue* square = FindSavedObject(level, "Square");
    ASSERT_NE(square, nullptr) << ReadText(run.LevelFile());
    const glm::dvec3 place = Translation(*square);
    EXPECT_NEAR(place.x, 0.0, 0.5);
    EXPECT_NEAR(place.y, 0.0, 0.5);
    EXPECT_NEAR(place.z, 5.01, 1e-5);
    const auto& fields = square->GetObject();
    EXPECT_EQ(fields.at("Transform").GetObject().at("scale_").GetObject().at("x").GetDouble(), 40.0);
    EXPECT_EQ(fields.at("Sprite").GetObject().at("textureFileName_").GetString(), "DefaultSquare.png");
    runner.Terminate();
    ExpectCleanExit(runner.Wait(), runner);
}

// The SVN row's buttons start the project's scripts and the editor goes on drawing frames while they run;
// the console says when each ended and how: red for a failing pull, green for a push that ended well.
// One editor run on a one-crate level, drawing at least 40 frames of its windows through the software renderer
// while the two scripts run beside it.
TEST(EditorShell, TheVersionControlButtonsTellHowTheirScriptsEndedWithoutHoldingTheEditor)
{
    ShellRun run;
    const std::filesystem::path folder = run.Folder();
    KestrinTest::EditorProgramRun::Write(folder / "SVN Pull.sh",
                                         "#!/bin/sh\nwhile [ ! -e go ]; do sleep 0.05; done\nexit 4\n");
    KestrinTest::EditorProgramRun::Write(folder / "SVN Commit.sh", "#!/bin/sh\necho pushed > pushed\n");
    for (const char* script : {"SVN Pull.sh", "SVN Commit.sh"})
        std::filesystem::permissions(folder / script, std::filesystem::perms::owner_all);
    // A back window 1900 wide: its bar's unit u is 95 pixels, the rows 29 high.
    KestrinTest::EditorProgramRun::Write(
        run.Config() / "Window - Back Window.winPref",
        KestrinTest::EditorProgramRun::WindowPreferences("Back Window", 0, 0, 1900, 1000));
    const std::string events = KestrinTest::EditorProgramRun::Click("back", 1045, 14, 5) + // "SVN" at 10u
                               KestrinTest::EditorProgramRun::Click("back", 475, 14, 8) + // "Pull Changes" at 4u
                               KestrinTest::EditorProgramRun::Click("back", 285, 14, 11) + // "Push Changes" at 2u
                               "frame 40\nmark frames go on\n";
    ASSERT_TRUE(run.Start(events));
    ProgramRunner& runner = run.Runner();
    ASSERT_TRUE(runner.WaitForOutput("[script] frames go on\n")) << runner.Output() << runner.Errors();
    EXPECT_NE(runner.Output().find("[editor white] Started SVN Pull.sh; this window says when it ends.\n"),
              std::string::npos)
        << runner.Output();
    EXPECT_EQ(runner.Output().find("SVN Pull.sh failed"), std::string::npos) << "the pull waits for its go";
    ASSERT_TRUE(runner.WaitForOutput("[editor green] SVN Commit.sh ended: done (exit status 0).\n"))
        << runner.Output();
    EXPECT_EQ(ReadText(folder / "pushed"), "pushed\n");
    KestrinTest::EditorProgramRun::Write(folder / "go", "");
    ASSERT_TRUE(runner.WaitForOutput("[editor red] Error: SVN Pull.sh failed (exit status 4).\n")) << runner.Output();
    EXPECT_TRUE(runner.Running());
    runner.Terminate();
    ExpectCleanExit(runner.Wait(), runner);
}
