// The editor's own files: the project file, the kit file and the window placements.
#include "Core/ScopedMessageSink.h"
#include "Serialization/GameStartSerializer.h"
#include "Serialization/KitSerializer.h"
#include "Serialization/ProjectSerializer.h"
#include "Serialization/WindowSerializer.h"

#include "Core/GameObject.h"
#include "Platform/Json/JsonValue.h"
#include "Serialization/SerializerNames.h"
#include "support/FakeSerializationHost.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace KestrinEngine {
namespace {

using KestrinTest::FakeEditorLink;
using KestrinTest::FakeSerializationHost;
using KestrinTest::ScopedWorkingDirectory;
using KestrinTest::TemporaryFolder;

// Runs the serializers of the project, game-start, kit and window files against a fake host and a
// fake editor, inside a temporary folder that is made the working directory so that relative
// "Resources/Config" paths land there. The save tests put values into the fakes or the window,
// call Save and check the resulting text. The load tests write or remove a file, call Load and
// check what reached the fakes, with printed messages caught by Capture. The window tests build on
// the same fixture and add a hidden SDL window, whose placement is both the input of Save and the
// result of Load.
class EditorFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The host holds pointers to these two members, so a test may assign a new value to editor
        // and the host sees it without being connected again.
        host.editor = &editor;
        host.levelSpace = &space;
    }
    // Runs the action while a message sink is in place and returns what was printed. The output
    // has to be taken before the sink leaves scope at the end of the call. Actions may hold
    // assertions of their own, which report as usual.
    std::string Capture(const std::function<void()>& action)
    {
        KestrinEngine::ScopedMessageSink streams;
        action();
        return streams.TakeOutput();
    }

    TemporaryFolder folder;
    // Declared after folder because its initializer asks for the folder's path. Members are
    // destroyed in reverse order, so the working directory object goes before the folder does.
    ScopedWorkingDirectory inFolder{folder.Path()};
    FakeSerializationHost host;
    FakeEditorLink editor;
    GameObject space{"Space"};
};

TEST_F(EditorFilesTest, ProjectFileRoundTrip)
{
    // No folder.Write has run in this test yet, so the directory that Save writes into is made by
    // hand.
    std::filesystem::create_directories("Resources/Config");
    ProjectSerializer serializer(&host, SerializerNames::Project);
    editor.projectName = "Demo";
    host.gameTitle = "Idrazel";
    editor.versionNumber = 7;
    editor.startLevel = "Level 1";
    editor.spaceNames = {"Level 1"};
    ASSERT_TRUE(serializer.Save("Config"));
    // The whole text is compared, so indentation, key order and the final line break are all part
    // of the format. The keys stand in alphabetical order, and the leading Z puts the initial
    // level last.
    EXPECT_EQ(folder.Read("Resources/Config/Project.proj"),
              "{\n    \"Game Title\": \"Idrazel\",\n    \"Project Name\": \"Demo\",\n    \"Spaces\": [\n"
              "        \"Level 1\"\n    ],\n    \"Version Number\": 7,\n    \"ZInitial Level\": \"Level 1\"\n}\n");

    // Replacing the fake clears the values just saved, so those checked below can only come from
    // the file. "Credits" is put in beforehand to show that a load adds to the known spaces
    // instead of replacing them.
    editor = FakeEditorLink();
    editor.spaceNames = {"Credits"};
    host.gameTitle.clear();
    serializer.Load("Config", "", nullptr);
    EXPECT_EQ(editor.projectName, "Demo");
    EXPECT_EQ(host.gameTitle, "Idrazel");
    EXPECT_EQ(editor.versionNumber, 7);
    EXPECT_EQ(editor.startLevel, "Level 1");
    // The initial level goes to three places: the editor's start level, the host's level name and
    // the name of the level space.
    EXPECT_EQ(host.levelName, "Level 1");
    EXPECT_EQ(space.GetName(), "Level 1");
    EXPECT_EQ(editor.spaceNames, (std::unordered_set<std::string>{"Credits", "Level 1"}));
    EXPECT_EQ(editor.refreshes, 1);
}

TEST_F(EditorFilesTest, ProjectFileValueForms)
{
    ProjectSerializer serializer(&host, SerializerNames::Project);
    // The number 7.9 is cut to 7, not rounded to 8. The array under the unlisted key "Extra" is
    // taken as space names, where "Menu" counts and the number 3 shows up as an empty name, while
    // the plain string under "Other" adds no space. "Boss" joins the set because it is the initial
    // level.
    folder.Write("Resources/Config/Project.proj",
                 R"({"Version Number": 7.9, "ZInitial Level": "Boss", "Extra": ["Menu", 3], "Other": "x"})");
    serializer.Load("Config", "", nullptr);
    EXPECT_EQ(editor.versionNumber, 7);
    EXPECT_EQ(editor.spaceNames, (std::unordered_set<std::string>{"Boss", "Menu", ""}));

    folder.Write("Resources/Config/Project.proj", R"({"Version Number": "7", "ZInitial Level": "../../x"})");
    const std::string output = Capture([&] { serializer.Load("Config", "", nullptr); });
    // A version written as the text "7" is not converted: it gives 0 and overwrites the 7 from the
    // load before. The refused level is different, as it leaves "Boss" standing.
    EXPECT_EQ(editor.versionNumber, 0);
    EXPECT_EQ(editor.startLevel, "Boss");
    EXPECT_NE(output.find("ERROR: Refused the initial level \"../../x\""), std::string::npos);

    std::filesystem::remove("Resources/Config/Project.proj");
    const std::string missing = Capture([&] { serializer.Load("Config", "", nullptr); });
    // The quoted line number is fixed text in the expected message, so changing it in the
    // serializer's message means changing it here too.
    EXPECT_NE(missing.find("ERROR: Line: \"75\" -- project.loadFromFile(fileName). Serialization/ProjectSerializer"),
              std::string::npos);
    // Three loads ran but two refreshes are counted: the load that found no file ended without
    // refreshing the editor.
    EXPECT_EQ(editor.refreshes, 2);
}

// Both files list the spaces as the project file did, spaces added since after them, whatever order the set
// of names holds them in, and saving again writes the same bytes.
TEST_F(EditorFilesTest, ProjectAndGameStartListTheSpacesInTheProjectsOrder)
{
    // "Omega" is the initial level but is absent from the listed spaces, so the load has to add it
    // behind them.
    folder.Write("Resources/Config/Project.proj",
                 R"({"Spaces": ["Zeta", "Mid", "Alpha"], "ZInitial Level": "Omega", "Game Title": "Idrazel"})");
    ProjectSerializer project(&host, SerializerNames::Project);
    GameStartSerializer gameStart(&host, SerializerNames::GameStart);
    project.Load("Config", "", nullptr);
    // The set now holds Zeta, Alpha and Omega. The two names added next are given in reverse
    // alphabetical order, so keeping insertion order would not produce the expected list.
    editor.spaceNames.erase("Mid");
    for (const char* added : {"Beta", "Aardvark"}) {
        editor.spaceNames.insert(added);
    }
    // Zeta and Alpha keep the file's order with Mid gone, Omega follows as the initial level, and
    // the names added since come last in alphabetical order: Aardvark, then Beta.
    const std::vector<std::string> expected{"Zeta", "Alpha", "Omega", "Aardvark", "Beta"};
    std::string projectText;
    std::string gameStartText;
    for (int save = 0; save < 2; ++save) {
        // The game-start serializer has loaded no file itself and saves before the project
        // serializer does, so on the first pass it cannot be relying on an order left by a project
        // save in this test.
        ASSERT_TRUE(gameStart.Save("Config"));
        ASSERT_TRUE(project.Save("Config"));
        // The same list stands under a different key in each file, so each file is paired with its
        // key.
        for (const auto& [file, key] : {std::pair{"Resources/Config/Project.proj", "Spaces"},
                                        std::pair{"Resources/Config/GameStart.json", "2Spaces"}}) {
            Platform::JsonValue saved;
            saved.LoadFromFile(file);
            std::vector<std::string> listed;
            for (const Platform::JsonValue& name : saved[key].GetArray()) {
                listed.push_back(name.GetString());
            }
            EXPECT_EQ(listed, expected) << file;
        }
        // The first pass has no earlier text to compare with, so the byte comparison waits for the
        // second, when both strings hold what the first pass wrote.
        if (save == 1) {
            EXPECT_EQ(folder.Read("Resources/Config/Project.proj"), projectText);
            EXPECT_EQ(folder.Read("Resources/Config/GameStart.json"), gameStartText);
        }
        projectText = folder.Read("Resources/Config/Project.proj");
        gameStartText = folder.Read("Resources/Config/GameStart.json");
        // Asking for at least 64 buckets may change the order in which the unordered set is
        // walked. The second save must give the same bytes all the same, so an order taken from
        // the set would show here.
        editor.spaceNames.rehash(64);
    }
}

TEST_F(EditorFilesTest, KitFileRoundTrip)
{
    std::filesystem::create_directories("Resources/Config");
    KitSerializer serializer(&host, SerializerNames::Kits);
    // Both the kits and the names inside "Hazards" are given out of alphabetical order, while the
    // text expected below has them sorted. Each archetype name is written as key and as value.
    editor.kits = {{"Hazards", {"Spike", "Saw"}}, {"Default", {"Square"}}};
    ASSERT_TRUE(serializer.Save("Config"));
    EXPECT_EQ(folder.Read("Resources/Config/Kits.kit"),
              "{\n    \"Default\": {\n        \"Square\": \"Square\"\n    },\n    \"Hazards\": {\n"
              "        \"Saw\": \"Saw\",\n        \"Spike\": \"Spike\"\n    }\n}\n");

    GameObject square("Square");
    GameObject spike("Spike");
    // Covers the ways a name can fail to give an object: "Removed" is known but has a null
    // pointer, and "Saw" from the file below is not in the table at all.
    host.archetypes = {{"Square", &square}, {"Spike", &spike}, {"Removed", nullptr}};
    // The values differ from their keys on purpose. "Square": 5 and "Spike": "x" still find their
    // archetypes, so the key alone decides. "Odd" holds a number instead of an object and becomes
    // a kit without objects.
    folder.Write("Resources/Config/Kits.kit",
                 R"({"Default": {"Square": 5}, "Hazards": {"Saw": "Saw", "Spike": "x", "Removed": "Removed"},
                         "Odd": 3})");
    serializer.Load("Config", "", nullptr);
    ASSERT_EQ(editor.addedKits.size(), 3u);
    EXPECT_EQ(editor.addedKits[0], (std::pair<std::string, std::vector<GameObject*>>{"Default", {&square}}));
    // Of the three names in "Hazards" only Spike remains; the unknown and the null archetype are
    // left out rather than passed on as null pointers.
    EXPECT_EQ(editor.addedKits[1], (std::pair<std::string, std::vector<GameObject*>>{"Hazards", {&spike}}));
    EXPECT_EQ(editor.addedKits[2], (std::pair<std::string, std::vector<GameObject*>>{"Odd", {}}));
    EXPECT_EQ(editor.currentKit, "Default");
    // The quick window is rebuilt once for the load, not once for each of the three kits.
    EXPECT_EQ(editor.quickWindowRebuilds, 1);

    std::filesystem::remove("Resources/Config/Kits.kit");
    const std::string output = Capture([&] { serializer.Load("Config", "", nullptr); });
    EXPECT_NE(output.find("ERROR: Function: \"KestrinEngine::KitSerializer::Load\" -- Resources/Config/Kits.kit. "),
              std::string::npos);
    // The counts cover both loads. The one without a file added no kit, and a single forget was
    // counted in total.
    EXPECT_EQ(editor.addedKits.size(), 3u);
    EXPECT_EQ(editor.forgets, 1);
}

// Adds a real but hidden SDL window at 40, 100 with the size 300 by 600 to the fixture. Where SDL
// cannot start its video part the tests are skipped instead of failing.
class WindowSerializerTest : public EditorFilesTest {
protected:
    void SetUp() override
    {
        // This override replaces the base version, so the base has to be called by hand; without
        // it the host would lack its editor and level space.
        EditorFilesTest::SetUp();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            // The skip leaves SetUp at once, with window still null, and the test body does not
            // run.
            GTEST_SKIP() << "no display: " << SDL_GetError();
        }
        window = SDL_CreateWindow("Quick Bar", 40, 100, 300, 600, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        std::filesystem::create_directories("Resources/Config");
    }
    void TearDown() override
    {
        // TearDown runs even after a skip. The null pointer then says that there is no window to
        // destroy and no video subsystem to give back.
        if (window != nullptr) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    SDL_Window* window = nullptr;
};

TEST_F(WindowSerializerTest, RestoresThePlacementItSaved)
{
    WindowSerializer serializer(&host, SerializerNames::QuickWindow, window);
    ASSERT_TRUE(serializer.Save("Config"));
    EXPECT_EQ(folder.Read("Resources/Config/Window - Quick Window.winPref"),
              "{\n    \"Quick Window\": {\n        \"h\": 600,\n        \"w\": 300,\n        \"x\": 40,\n"
              "        \"y\": 100\n    }\n}\n");
    // Moves and shrinks the window away from what was saved, so the final check cannot pass merely
    // because the placement was never touched.
    SDL_SetWindowPosition(window, 500, 500);
    SDL_SetWindowSize(window, 50, 50);
    // One load could hide a small offset, such as one from window borders. With three rounds of
    // loading and saving the result again, an error of a few pixels would add up.
    for (int round = 0; round < 3; ++round) {
        serializer.Load("Config", "", nullptr);
        ASSERT_TRUE(serializer.Save("Config"));
    }
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({40, 100, 300, 600}));
}

TEST_F(WindowSerializerTest, MissingValuesAndOtherForms)
{
    WindowSerializer serializer(&host, SerializerNames::QuickWindow, window);
    // The block carries another window's name and is used all the same. It gives w and y only, so
    // x and h take the default 200, and y 10.9 is cut to 10. The result is 200, 10, 500, 200.
    folder.Write("Resources/Config/Window - Quick Window.winPref", R"({"Another Window": {"w": 500, "y": 10.9}})");
    serializer.Load("Config", "", nullptr);
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({200, 10, 500, 200}));

    WindowSerializer back(&host, SerializerNames::BackWindow, window);
    // The back window's load prints nothing here, although the one preferences file written is the
    // quick window's. Once that file is removed, the quick window's own load does report it.
    EXPECT_EQ(Capture([&] { back.Load("Config", "", nullptr); }), "");
    std::filesystem::remove("Resources/Config/Window - Quick Window.winPref");
    const std::string output = Capture([&] { serializer.Load("Config", "", nullptr); });
    EXPECT_NE(output.find("ERROR: Line: \"64\" -- winSettings.loadFromFile(dirPath). Serialization/WindowSerializer"),
              std::string::npos);
}

// Window preferences nobody here wrote, or damaged: each says what is wrong, naming the file, and the window
// stays on the display whatever the file asks for.
TEST_F(WindowSerializerTest, DamagedFilesAreReportedAndTheWindowStaysOnTheDisplay)
{
    SDL_Rect area{0, 0, 0, 0};
    // SDL gives a negative index when it cannot tell the window's display, and the maximum with 0
    // then falls back to the first one. The usable bounds depend on the machine, so the expected
    // messages and placements are built from them.
    ASSERT_EQ(SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &area), 0) << SDL_GetError();
    const std::string file = "Resources/Config/Window - Quick Window.winPref";
    const std::string unread = "\"KestrinEngine::WindowSerializer::Load\" -- " + file + ". ";
    const std::string kept = "WARNING: The window preferences " + file + " place the window at ";
    const std::string wholeArea = ", outside the display's usable area (" + std::to_string(area.w) + " by " +
                                  std::to_string(area.h) + " at " + std::to_string(area.x) + ", " +
                                  std::to_string(area.y) + "); it is kept within that area\n";
    // The placement each round sets before it loads. A file that cannot be read must leave exactly
    // this behind.
    const std::vector<int> unchanged{40, 100, 300, 600};
    // A window asked to be larger than the usable area in both directions ends up covering exactly
    // that area.
    const std::vector<int> filling{area.x, area.y, area.w, area.h};
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> messages; // each found in what the load printed
        std::vector<int> placement; // x, y, w, h afterwards
    };
    // The warnings quote the placement as read, before it is fitted to the area. In "wrong types",
    // the text "left" reads as 0 and true reads as width 0, so the message says "0 by 300", while
    // the window ends up 1 wide. Numbers beyond an int are clamped, so -1e300 becomes -2147483648.
    // With x and w both at 2147483647 their sum no longer fits an int, which the fitting has to
    // cope with.
    const Case cases[] = {
        {"deep nesting", "{\"Quick Window\": " + std::string(100000, '['), {unread}, unchanged},
        {"cut after a colon", R"({"Quick Window": {"h": 600, "w":)", {unread}, unchanged},
        {"empty", "", {unread}, unchanged},
        {"random bytes", std::string("\x93\x07garbage\xff\x00\x01", 12), {unread}, unchanged},
        {"an array at the top",
         R"([{"x": 5, "y": 5, "w": 5, "h": 5}])",
         {file + ": the file holds an array, not an object; nothing of it is used"},
         unchanged},
        {"no placement", R"({"Quick Window": 5})",
         {"WARNING: The window preferences " + file +
          " hold no placement; the window is placed at 200, 200 with the size 200 by 200\n"},
         {200, 200, 200, 200}},
        {"wrong types",
         R"({"Quick Window": {"x": "left", "y": 10, "w": true, "h": 300}})",
         {file + ": cannot use the member \"Quick Window/w\": it is a boolean, not a number",
          kept + "0, 10 with the size 0 by 300" + wholeArea},
         {0, 10, 1, 300}},
        {"huge size",
         R"({"Quick Window": {"x": 100000, "y": 100000, "w": 100000, "h": 100000}})",
         {kept + "100000, 100000 with the size 100000 by 100000" + wholeArea},
         filling},
        {"the largest int",
         R"({"Quick Window": {"x": 2147483647, "y": 2147483647, "w": 2147483647, "h": 2147483647}})",
         {kept + "2147483647, 2147483647 with the size 2147483647 by 2147483647" + wholeArea},
         filling},
        {"a number beyond every int",
         R"({"Quick Window": {"x": -1e300, "y": 1e300, "w": 1e300, "h": 1e300}})",
         {kept + "-2147483648, 2147483647 with the size 2147483647 by 2147483647" + wholeArea},
         filling},
        {"far off to the top left",
         R"({"Quick Window": {"x": -5000, "y": -40, "w": 300, "h": 600}})",
         {kept + "-5000, -40 with the size 300 by 600" + wholeArea},
         {area.x, area.y, 300, 600}},
    };
    WindowSerializer serializer(&host, SerializerNames::QuickWindow, window);
    for (const Case& c : cases) {
        // One window serves all cases, so its placement is set anew each time; otherwise the
        // previous case's result would be taken for this one's.
        SDL_SetWindowSize(window, 300, 600);
        SDL_SetWindowPosition(window, 40, 100);
        folder.Write(file, c.text);
        const std::string output = Capture([&] { serializer.Load("Config", "", nullptr); });
        // The messages are searched for, not compared as a whole, so a load may print more than
        // the case lists.
        for (const std::string& message : c.messages)
            EXPECT_NE(output.find(message), std::string::npos) << c.what << ": " << message << "\n" << output;
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(std::vector<int>({x, y, w, h}), c.placement) << c.what;
    }
}

// A window counts as moved by the user only when its place or size differs from the one its file gave it or
// was written with (or, without a file, the one it had when the places were read).
TEST_F(WindowSerializerTest, TellsAMoveOrResizeSinceTheFileWasReadOrWritten)
{
    // One serializer goes through all cases, so each load or save must replace the placement
    // remembered from the case before.
    WindowSerializer serializer(&host, SerializerNames::QuickWindow, window);
    struct Case {
        const char* change;
        std::vector<SDL_Rect> steps; // placements the window goes through
        bool moved;
    };
    // "moved and back" passes through 70, 90 and returns to 40, 100. It must not count as moved,
    // so the placements are what is compared, not whether a move ever took place.
    const Case cases[] = {
        {"none", {}, false},
        {"moved", {{70, 100, 300, 600}}, true},
        {"resized", {{40, 100, 310, 600}}, true},
        {"moved and back", {{70, 90, 300, 600}, {40, 100, 300, 600}}, false},
    };
    for (const bool withFile : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.change) + (withFile ? " after reading the file" : " without a file"));
            SDL_SetWindowSize(window, 300, 600);
            SDL_SetWindowPosition(window, 40, 100);
            if (withFile) {
                ASSERT_TRUE(serializer.Save("Config"));
                // Puts the window somewhere else after the save, so the load has to bring it back
                // to 40, 100 and remember that placement instead of 5, 5.
                SDL_SetWindowPosition(window, 5, 5);
            } else {
                // The save at the end of the preceding case left a file behind. Removing a file
                // that does not exist, as in the first case, is no error for the standard library.
                std::filesystem::remove("Resources/Config/Window - Quick Window.winPref");
            }
            // Without a file the load prints an error, which is caught here and ignored. It still
            // has to remember the present placement, or the check that follows would have no
            // reference.
            Capture([&] { serializer.Load("Config", "", nullptr); });
            EXPECT_FALSE(serializer.MovedSinceKept());
            for (const SDL_Rect& step : c.steps) {
                SDL_SetWindowSize(window, step.w, step.h);
                SDL_SetWindowPosition(window, step.x, step.y);
            }
            EXPECT_EQ(serializer.MovedSinceKept(), c.moved);
            // Once written, the new place is the kept one.
            ASSERT_TRUE(serializer.Save("Config"));
            EXPECT_FALSE(serializer.MovedSinceKept());
        }
    }
}

} // namespace
} // namespace KestrinEngine
