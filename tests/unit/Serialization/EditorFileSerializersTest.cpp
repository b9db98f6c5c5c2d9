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

namespace KestrinEngine {
namespace {

using KestrinTest::FakeEditorLink;
using KestrinTest::FakeSerializationHost;
using KestrinTest::ScopedWorkingDirectory;
using KestrinTest::TemporaryFolder;

class EditorFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        host.editor = &editor;
        host.levelSpace = &space;
    }
    std::string Capture(const std::function<void()>& action)
    {
        KestrinEngine::ScopedMessageSink streams;
        action();
        return streams.TakeOutput();
    }

    TemporaryFolder folder;
    ScopedWorkingDirectory inFolder{folder.Path()};
    FakeSerializationHost host;
    FakeEditorLink editor;
    GameObject space{"Space"};
};

TEST_F(EditorFilesTest, ProjectFileRoundTrip)
{
    std::filesystem::create_directories("Resources/Config");
    ProjectSerializer serializer(&host, SerializerNames::Project);
    editor.projectName = "Demo";
    host.gameTitle = "Idrazel";
    editor.versionNumber = 7;
    editor.startLevel = "Level 1";
    editor.spaceNames = {"Level 1"};
    ASSERT_TRUE(serializer.Save("Config"));
    EXPECT_EQ(folder.Read("Resources/Config/Project.proj"),
              "{\n    \"Game Title\": \"Idrazel\",\n    \"Project Name\": \"Demo\",\n    \"Spaces\": [\n"
              "        \"Level 1\"\n    ],\n    \"Version Number\": 7,\n    \"ZInitial Level\": \"Level 1\"\n}\n");

    editor = FakeEditorLink();
    editor.spaceNames = {"Credits"};
    host.gameTitle.clear();
    serializer.Load("Config", "", nullptr);
    EXPECT_EQ(editor.projectName, "Demo");
    EXPECT_EQ(host.gameTitle, "Idrazel");
    EXPECT_EQ(editor.versionNumber, 7);
    EXPECT_EQ(editor.startLevel, "Level 1");
    EXPECT_EQ(host.levelName, "Level 1");
    EXPECT_EQ(space.GetName(), "Level 1");
    EXPECT_EQ(editor.spaceNames, (std::unordered_set<std::string>{"Credits", "Level 1"}));
    EXPECT_EQ(editor.refreshes, 1);
}

TEST_F(EditorFilesTest, ProjectFileValueForms)
{
    ProjectSerializer serializer(&host, SerializerNames::Project);
    folder.Write("Resources/Config/Project.proj",
                 R"({"Version Number": 7.9, "ZInitial Level": "Boss", "Extra": ["Menu", 3], "Other": "x"})");
    serializer.Load("Config", "", nullptr);
    EXPECT_EQ(editor.versionNumber, 7);
    EXPECT_EQ(editor.spaceNames, (std::unordered_set<std::string>{"Boss", "Menu", ""}));

    folder.Write("Resources/Config/Project.proj", R"({"Version Number": "7", "ZInitial Level": "../../x"})");
    const std::string output = Capture([&] { serializer.Load("Config", "", nullptr); });
    EXPECT_EQ(editor.versionNumber, 0);
    EXPECT_EQ(editor.startLevel, "Boss");
    EXPECT_NE(output.find("ERROR: Refused the initial level \"../../x\""), std::string::npos);

    std::filesystem::remove("Resources/Config/Project.proj");
    const std::string missing = Capture([&] { serializer.Load("Config", "", nullptr); });
    EXPECT_NE(missing.find("ERROR: Line: \"75\" -- project.loadFromFile(fileName). Serialization/ProjectSerializer"),
              std::string::npos);
    EXPECT_EQ(editor.refreshes, 2);
}

// Both files list the spaces as the project file did, spaces added since after them, whatever order the set
// of names holds them in, and saving again writes the same bytes.
TEST_F(EditorFilesTest, ProjectAndGameStartListTheSpacesInTheProjectsOrder)
{
    folder.Write("Resources/Config/Project.proj",
                 R"({"Spaces": ["Zeta", "Mid", "Alpha"], "ZInitial Level": "Omega", "Game Title": "Idrazel"})");
    ProjectSerializer project(&host, SerializerNames::Project);
    GameStartSerializer gameStart(&host, SerializerNames::GameStart);
    project.Load("Config", "", nullptr);
    editor.spaceNames.erase("Mid");
    for (const char* added : {"Beta", "Aardvark"}) {
        editor.spaceNames.insert(added);
    }
    const std::vector<std::string> expected{"Zeta", "Alpha", "Omega", "Aardvark", "Beta"};
    std::string projectText;
    std::string gameStartText;
    for (int save = 0; save < 2; ++save) {
        ASSERT_TRUE(gameStart.Save("Config"));
        ASSERT_TRUE(project.Save("Config"));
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
        if (save == 1) {
            EXPECT_EQ(folder.Read("Resources/Config/Project.proj"), projectText);
            EXPECT_EQ(folder.Read("Resources/Config/GameStart.json"), gameStartText);
        }
        projectText = folder.Read("Resources/Config/Project.proj");
        gameStartText = folder.Read("Resources/Config/GameStart.json");
        editor.spaceNames.rehash(64);
    }
}

TEST_F(EditorFilesTest, KitFileRoundTrip)
{
    std::filesystem::create_directories("Resources/Config");
    KitSerializer serializer(&host, SerializerNames::Kits);
    editor.kits = {{"Hazards", {"Spike", "Saw"}}, {"Default", {"Square"}}};
    ASSERT_TRUE(serializer.Save("Config"));
    EXPECT_EQ(folder.Read("Resources/Config/Kits.kit"),
              "{\n    \"Default\": {\n        \"Square\": \"Square\"\n    },\n    \"Hazards\": {\n"
              "        \"Saw\": \"Saw\",\n        \"Spike\": \"Spike\"\n    }\n}\n");

    GameObject square("Square");
    GameObject spike("Spike");
    host.archetypes = {{"Square", &square}, {"Spike", &spike}, {"Removed", nullptr}};
    folder.Write("Resources/Config/Kits.kit",
                 R"({"Default": {"Square": 5}, "Hazards": {"Saw": "Saw", "Spike": "x", "Removed": "Removed"},
                         "Odd": 3})");
    serializer.Load("Config", "", nullptr);
    ASSERT_EQ(editor.addedKits.size(), 3u);
    EXPECT_EQ(editor.addedKits[0], (std::pair<std::string, std::vector<GameObject*>>{"Default", {&square}}));
    EXPECT_EQ(editor.addedKits[1], (std::pair<std::string, std::vector<GameObject*>>{"Hazards", {&spike}}));
    EXPECT_EQ(editor.addedKits[2], (std::pair<std::string, std::vector<GameObject*>>{"Odd", {}}));
    EXPECT_EQ(editor.currentKit, "Default");
    EXPECT_EQ(editor.quickWindowRebuilds, 1);

    std::filesystem::remove("Resources/Config/Kits.kit");
    const std::string output = Capture([&] { serializer.Load("Config", "", nullptr); });
    EXPECT_NE(output.find("ERROR: Function: \"KestrinEngine::KitSerializer::Load\" -- Resources/Config/Kits.kit. "),
              std::string::npos);
    EXPECT_EQ(editor.addedKits.size(), 3u);
    EXPECT_EQ(editor.forgets, 1);
}

class WindowSerializerTest : public EditorFilesTest {
protected:
    void SetUp() override
    {
        EditorFilesTest::SetUp();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            GTEST_SKIP() << "no display: " << SDL_GetError();
        }
        window = SDL_CreateWindow("Quick Bar", 40, 100, 300, 600, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        std::filesystem::create_directories("Resources/Config");
    }
    void TearDown() override
    {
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
    SDL_SetWindowPosition(window, 500, 500);
    SDL_SetWindowSize(window, 50, 50);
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
    folder.Write("Resources/Config/Window - Quick Window.winPref", R"({"Another Window": {"w": 500, "y": 10.9}})");
    serializer.Load("Config", "", nullptr);
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({200, 10, 500, 200}));

    WindowSerializer back(&host, SerializerNames::BackWindow, window);
    EXPECT_EQ(Capture([&] { back.Load("Config", "", nullptr); }), "");
    std::filesystem::remove("Resources/Config/Window - Quick Window.winPref");
    const std::string output = Capture([&] { serializer.Load("Config", "", nullptr); });
    EXPECT_NE(output.find("ERROR: Line: \"64\" -- winSettings.loadFromFile(dirPath). Serialization/WindowSerializer"),
              std::string::npos);
}

// A window counts as moved by the user only when its place or size differs from the one its file gave it or
// was written with (or, without a file, the one it had when the places were read).
TEST_F(WindowSerializerTest, TellsAMoveOrResizeSinceTheFileWasReadOrWritten)
{
    WindowSerializer serializer(&host, SerializerNames::QuickWindow, window);
    struct Case {
        const char* change;
        std::vector<SDL_Rect> steps; // placements the window goes through
        bool moved;
    };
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
                SDL_SetWindowPosition(window, 5, 5);
            } else {
                std::filesystem::remove("Resources/Config/Window - Quick Window.winPref");
            }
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
