// The project, game-start, kit, sound and window-placement files as a user may leave them: cut short, one
// byte, empty, with text after the object, an array at the top, members of the wrong type. Each reader says
// which file it could not use and why (for a text the reader rejects: the file, line and column), uses nothing
// of a rejected file and keeps it off the next save; members of the wrong type get one warning per file.
#include "Core/ScopedMessageSink.h"
#include "Serialization/GameStartSerializer.h"
#include "Serialization/KitSerializer.h"
#include "Serialization/ProjectSerializer.h"
#include "Serialization/SoundSerializer.h"
#include "Serialization/WindowSerializer.h"

#include "Core/GameObject.h"
#include "Serialization/ArchetypeSerializer.h"
#include "Serialization/EditorLink.h"
#include "Serialization/LevelSerializer.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"
#include "support/AudioEngineFixture.h"
#include "support/FakeSerializationHost.h"
#include "support/ScopedEnvironment.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace KestrinEngine {
namespace {

// One file of the project with a well-formed text of it (members in the form the writers give, the second
// line ending a member or opening one) and a text whose members have the wrong types, the first of which the
// warning names.
struct ProjectFile {
    const char* category;
    const char* name;
    std::string intact;
    std::string wrongTypes;
    std::string firstWrongMember; // "<path>": it is <found>, not <expected>
};

const ProjectFile Files[] = {
    {SerializerNames::Project, "Project.proj",
     "{\n    \"Game Title\": \"Idrazel\",\n    \"Project Name\": \"Demo\",\n    \"Spaces\": [\"Menu\"],\n"
     "    \"Version Number\": 7,\n    \"ZInitial Level\": \"Menu\"\n}",
     R"({"Game Title": 7, "Project Name": [], "Spaces": ["Menu"], "ZInitial Level": "Menu"})",
     "\"Game Title\": it is an integer, not a string"},
    {SerializerNames::GameStart, "GameStart.json",
     "{\n    \"1Game Title\": \"Idrazel\",\n    \"3Initial Level\": \"Menu\"\n}",
     R"({"1Game Title": ["Idrazel"], "3Initial Level": 3})", "\"1Game Title\": it is an array, not a string"},
    {SerializerNames::Kits, "Kits.kit",
     "{\n    \"Default\": {\n        \"Square\": \"Square\"\n    },\n    \"Effects\": {\n        \"Spark\": \"Spark\"\n"
     "    }\n}",
     R"({"Default": "Square", "Effects": 4})", "\"Default\": it is a string, not an object"},
    {SerializerNames::Sound, "Banks.json",
     "{\n    \"Master\": \"bank:/Master Bank\",\n    \"Music\": \"bank:/Music\"\n}", R"({"Master": 3, "Music": null})",
     "\"Master\": it is an integer, not a string"},
    {SerializerNames::Sound, "Sound Events.json", "{\n    \"Beep\": {\n        \"1Name\": \"Beep\"\n    }\n}",
     R"({"Beep": {"1Name": "Beep", "2Bank List": []}, "Zap": 1})",
     "\"Beep/2Bank List\": it is an array, not an object"},
    {SerializerNames::Sound, "Global Vars.json", "{\n    \"Danger\": 0.5,\n    \"Speed\": 2.0\n}",
     R"({"Danger": "high", "Speed": true})", "\"Danger\": it is a string, not a number"},
    {SerializerNames::QuickWindow, "Window - Quick Window.winPref",
     "{\n    \"Quick Window\": {\n        \"h\": 600,\n        \"w\": 300,\n        \"x\": 40,\n        \"y\": 100\n"
     "    }\n}",
     R"({"Quick Window": {"h": 600, "w": "300", "x": false}})", "\"Quick Window/w\": it is a string, not a number"},
};

std::size_t Lines(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

class DamagedProjectFilesTest : public KestrinTest::AudioEngineFixture {
protected:
    void SetUp() override
    {
        AudioEngineFixture::SetUp();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            GTEST_SKIP() << "no display: " << SDL_GetError();
        }
        window_ = SDL_CreateWindow("Quick Bar", 40, 100, 300, 600, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        std::filesystem::create_directories("Resources/Config");
        host.bankEngine = bank_.get();
        host.editor = &editor;
        host.levelSpace = &space;
    }
    void TearDown() override
    {
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        AudioEngineFixture::TearDown();
    }

    std::unique_ptr<SerialObject> Serializer(const char* category)
    {
        const std::string name = category;
        if (name == SerializerNames::Project)
            return std::make_unique<ProjectSerializer>(&host, name);
        if (name == SerializerNames::GameStart)
            return std::make_unique<GameStartSerializer>(&host, name);
        if (name == SerializerNames::Kits)
            return std::make_unique<KitSerializer>(&host, name);
        if (name == SerializerNames::Sound)
            return std::make_unique<SoundSerializer>(&host, name);
        return std::make_unique<WindowSerializer>(&host, name, window_);
    }

    // Loads the category with the file holding `text`; the messages with a level that the load gave.
    std::vector<std::pair<std::string, int>> LoadWith(const ProjectFile& file, const std::string& text,
                                                      SerialObject& serializer)
    {
        folder_.Write(std::string("Resources/Config/") + file.name, text);
        ScopedMessageSink sink;
        serializer.Load("Config", "", nullptr);
        return sink.Messages();
    }

    KestrinTest::FakeSerializationHost host;
    KestrinTest::FakeEditorLink editor;
    GameObject space{"Menu"};
    SDL_Window* window_ = nullptr;
};

bool Holds(const std::vector<std::pair<std::string, int>>& messages, const std::string& text, int level)
{
    return std::find(messages.begin(), messages.end(), std::make_pair(text, level)) != messages.end();
}

std::string Shown(const std::vector<std::pair<std::string, int>>& messages)
{
    std::string text;
    for (const auto& [message, level] : messages)
        text += std::to_string(level) + " " + message + "\n";
    return text;
}

TEST_F(DamagedProjectFilesTest, ARejectedTextNamesTheFileLineAndColumnAndIsKeptOffTheNextSave)
{
    struct Damage {
        const char* what;
        std::function<std::string(const std::string&)> damage;
        // The reason after "<file>: line L, column C: " for the intact text of that many lines.
        std::function<std::string(std::size_t lines)> reason;
    };
    const Damage damages[] = {
        {"cut after its second line",
         [](const std::string& text) { return text.substr(0, text.find('\n', text.find('\n') + 1) + 1); },
         [](std::size_t) { return std::string("line 3, column 1: unterminated object"); }},
        {"one byte", [](const std::string&) { return std::string("{"); },
         [](std::size_t) { return std::string("line 1, column 2: unterminated object"); }},
        {"empty", [](const std::string&) { return std::string(); },
         [](std::size_t) { return std::string("line 1, column 1: the text holds no value"); }},
        {"a second closing brace", [](const std::string& text) { return text + "\n}"; },
         [](std::size_t lines) {
             return "line " + std::to_string(lines + 1) + ", column 1: text after the value: '}'";
         }},
    };
    for (const ProjectFile& file : Files) {
        for (const Damage& damage : damages) {
            const std::string what = std::string(file.name) + ", " + damage.what;
            const std::string path = std::string("Resources/Config/") + file.name;
            auto serializer = Serializer(file.category);
            const auto messages = LoadWith(file, damage.damage(file.intact), *serializer);
            EXPECT_TRUE(Holds(messages, path + ": " + damage.reason(Lines(file.intact)), Warning)) << what << "\n"
                                                                                                   << Shown(messages);
            EXPECT_EQ(serializer->RejectedFiles(), std::set<std::filesystem::path>{path}) << what;
            EXPECT_EQ(serializer->RejectedFilesToSave("Config"), std::vector<std::filesystem::path>{path}) << what;
            // Read whole again, the file is taken off the list.
            LoadWith(file, file.intact, *serializer);
            EXPECT_TRUE(serializer->RejectedFiles().empty()) << what;
        }
    }
}

TEST_F(DamagedProjectFilesTest, AnArrayAtTheTopIsNotUsedAndIsKeptOffTheNextSave)
{
    for (const ProjectFile& file : Files) {
        const std::string path = std::string("Resources/Config/") + file.name;
        auto serializer = Serializer(file.category);
        const int forgets = editor.forgets;
        const auto messages = LoadWith(file, "[" + file.intact + "]", *serializer);
        EXPECT_TRUE(Holds(messages, path + ": the file holds an array, not an object; nothing of it is used", Warning))
            << file.name << "\n"
            << Shown(messages);
        EXPECT_EQ(serializer->RejectedFiles(), std::set<std::filesystem::path>{path}) << file.name;
        EXPECT_EQ(editor.forgets, forgets) << file.name << ": the kits were dropped for a file that was not used";
        folder_.Write(path, file.intact);
    }
}

TEST_F(DamagedProjectFilesTest, MembersOfTheWrongTypeGiveOneWarningNamingTheFirst)
{
    for (const ProjectFile& file : Files) {
        const std::string path = std::string("Resources/Config/") + file.name;
        auto serializer = Serializer(file.category);
        const auto messages = LoadWith(file, file.wrongTypes, *serializer);
        EXPECT_TRUE(Holds(messages,
                          path + ": cannot use the member " + file.firstWrongMember +
                              "; members of the wrong type keep their defaults",
                          Warning))
            << file.name << "\n"
            << Shown(messages);
        EXPECT_EQ(
            std::count_if(messages.begin(), messages.end(),
                          [](const auto& m) { return m.first.find("cannot use the member") != std::string::npos; }),
            1)
            << file.name << "\n"
            << Shown(messages);
        // The file was read: the members it could use were used, and it may be saved over.
        EXPECT_TRUE(serializer->RejectedFiles().empty()) << file.name;

        // The intact text warns of nothing.
        const auto clean = LoadWith(file, file.intact, *serializer);
        EXPECT_EQ(
            std::count_if(clean.begin(), clean.end(),
                          [](const auto& m) { return m.first.find("cannot use the member") != std::string::npos; }),
            0)
            << file.name << "\n"
            << Shown(clean);
    }
}

// A category whose file failed to load is not saved over it: Ctrl+S asks (headless: the box's default, No),
// says in red which file it kept and leaves the category dirty. A yes, or the file deleted meanwhile, lets the
// save go on. Levels and archetypes go by the one file their save would write.
class RejectedFileSaveTest : public DamagedProjectFilesTest {
protected:
    void TearDown() override
    {
        for (auto& [name, prototype] : host.archetypes)
            delete prototype;
        host.archetypes.clear();
        DamagedProjectFilesTest::TearDown();
    }
};

TEST_F(RejectedFileSaveTest, ACategoryThatWouldOverwriteAFileItCouldNotReadIsNotSaved)
{
    struct Row {
        std::string category;
        std::string file; // the damaged file
        std::string damaged;
        std::string otherFile; // a file of the same category that the refused save must not write either
        std::function<void(SerializationManager&)> load;
    };
    std::vector<Row> rows;
    for (const ProjectFile& file : Files) {
        const std::string name = file.name;
        const std::string cut = file.intact.substr(0, file.intact.size() / 2);
        rows.push_back({file.category, name, cut, name == "Banks.json" ? "Sound Events.json" : "",
                        [category = std::string(file.category)](SerializationManager& manager) {
                            manager.Load(category, "Config");
                        }});
    }
    rows.push_back({SerializerNames::Level, "Level - Menu.json", R"({"~~Space": "Menu" "Crate1": {}})", "",
                    [this](SerializationManager& manager) { manager.LoadLevel("Config", "Menu", &space); }});
    // The user made a new archetype of the name whose file failed to load.
    rows.push_back({SerializerNames::Archetypes, "Archetype - Spark.arch", "{\"Spark\": {\"~~Name\": \"Spark\"", "",
                    [this](SerializationManager& manager) {
                        manager.Find(SerializerNames::Archetypes)->Load("Config", "Spark", nullptr);
                        host.archetypes["Spark"] = new GameObject("Spark");
                    }});

    KestrinTest::ScopedEnvironment environment;
    environment.Set("KESTRIN_HEADLESS", "1");
    for (const Row& row : rows) {
        for (const char* answer : {"", "yes", "deleted"}) {
            const std::string what = row.file + " (" + answer + ")";
            const std::string path = "Resources/Config/" + row.file;
            std::filesystem::remove_all("Resources/Config");
            folder_.Write(path, row.damaged);
            for (auto& [name, prototype] : host.archetypes)
                delete prototype;
            host.archetypes.clear();
            editor.messages.clear();
            environment.Set("KESTRIN_MESSAGE_BOX_ANSWER", std::string(answer) == "yes" ? "yes" : "no");

            SerializationManager manager(&host);
            if (row.category == SerializerNames::Level)
                manager.Register(std::make_unique<LevelSerializer>(&host, row.category));
            else if (row.category == SerializerNames::Archetypes)
                manager.Register(std::make_unique<ArchetypeSerializer>(&host, row.category));
            else
                manager.Register(Serializer(row.category.c_str()));
            {
                ScopedMessageSink quiet;
                row.load(manager);
            }
            manager.MarkDirty(row.category);
            if (std::string(answer) == "deleted")
                std::filesystem::remove(path);

            ScopedMessageSink sink;
            const bool saved = manager.SaveAll("Config").AllSaved();
            const std::string refusal =
                "Error: " + row.category + " not saved: " + path + " could not be read and is kept as it is.";
            const bool refusalShown = std::find(editor.messages.begin(), editor.messages.end(),
                                                std::make_pair(EditorLink::Red, refusal)) != editor.messages.end();
            if (std::string(answer).empty()) {
                EXPECT_FALSE(saved) << what;
                EXPECT_TRUE(refusalShown) << what;
                EXPECT_EQ(folder_.Read(path), row.damaged) << what;
                EXPECT_TRUE(manager.IsDirty(row.category)) << what;
                EXPECT_NE(sink.Output().find("Replace a damaged file?: " + path + " could not be read"),
                          std::string::npos)
                    << what << sink.Output();
                if (!row.otherFile.empty()) {
                    EXPECT_FALSE(std::filesystem::exists("Resources/Config/" + row.otherFile)) << what;
                }
            } else {
                EXPECT_TRUE(saved) << what;
                EXPECT_FALSE(refusalShown) << what;
                EXPECT_TRUE(std::filesystem::exists(path)) << what;
                EXPECT_NE(folder_.Read(path), row.damaged) << what;
                EXPECT_FALSE(manager.IsDirty(row.category)) << what;
            }
        }
    }
}

// A copy into a backup folder never writes over the damaged file, so it goes on without asking.
TEST_F(RejectedFileSaveTest, ABackupCopyIsWrittenBesideTheDamagedFile)
{
    KestrinTest::ScopedEnvironment environment;
    environment.Set("KESTRIN_HEADLESS", "1");
    folder_.Write("Resources/Config/Kits.kit", "{\"Default\": {\"Square\": Square}}");
    SerializationManager manager(&host);
    manager.Register(Serializer(SerializerNames::Kits));
    {
        ScopedMessageSink quiet;
        manager.Load(SerializerNames::Kits, "Config");
    }
    manager.MarkDirty(SerializerNames::Kits);
    std::filesystem::create_directories("Resources/Backups/Latest");
    EXPECT_TRUE(manager.SaveCopies("Backups/Latest").AllSaved());
    EXPECT_TRUE(std::filesystem::exists("Resources/Backups/Latest/Kits.kit"));
    EXPECT_EQ(folder_.Read("Resources/Config/Kits.kit"), "{\"Default\": {\"Square\": Square}}");
    EXPECT_TRUE(manager.IsDirty(SerializerNames::Kits));
}

// A kit keeps listing an archetype whose file is there but failed to load, so that saving the kits does not
// drop it; a name without any file is dropped as before.
TEST_F(DamagedProjectFilesTest, AKitKeepsTheNamesOfArchetypesWhoseFileFailedToLoad)
{
    folder_.Write("Resources/Config/Archetype - Spark.arch", "{\"Spark\": {\"~~Name\": \"Spark\",");
    folder_.Write("Resources/Config/Kits.kit",
                  R"({"Default": {"Square": "Square"}, "Effects": {"Saw": "Saw", "Spark": "Spark"}})");
    GameObject square("Square");
    host.archetypes["Square"] = &square;
    ArchetypeSerializer archetypes(&host, SerializerNames::Archetypes);
    KitSerializer kits(&host, SerializerNames::Kits);
    {
        ScopedMessageSink quiet;
        archetypes.Load("Config", "Spark", nullptr);
        kits.Load("Config", "", nullptr);
    }
    host.archetypes.clear();
    ASSERT_EQ(editor.addedKits.size(), 2u);
    EXPECT_EQ(editor.addedKits[0].second, std::vector<GameObject*>{&square});
    EXPECT_TRUE(editor.addedKits[1].second.empty());
    EXPECT_EQ(editor.unloadedNames,
              (std::vector<std::pair<std::string, std::vector<std::string>>>{{"Default", {}}, {"Effects", {"Spark"}}}));
}

} // namespace
} // namespace KestrinEngine
