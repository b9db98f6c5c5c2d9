// The game-view tools, undo and the level lists inside the real editor driver: what the driver builds, the
// keys that undo and redo, duplication, files dropped on the assets panels, a selection deleted behind
// the driver's back, the refusals that keep what is not the designer's to take apart (the engine's cameras,
// an archetype's prototype, scripts the project lacks), and imports that fail.
#include "AudioEngine/BankEngine.h"
#include "Core/GameObject.h"
#include "Core/Keycodes.h"
#include "Core/Transform.h"
#include "EditorUI/DriverEditingHost.h"
#include "EditorUI/Editing/EditorRenderWindowController.h"
#include "EditorUI/Editing/EditorUndoRedoEdit.h"
#include "EditorUI/Editing/EditorUndoRedoStack.h"
#include "EditorUI/Editing/LevelListManager.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorInput.h"
#include "EditorUI/EditorMessageWindow.h"
#include "EditorUI/Properties/AssetsTab.h"
#include "EditorUI/Properties/ComponentSections.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorText.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/CameraController.h"
#include "Graphics/Sprite.h"
#include "Scripting/LuaComponent.h"
#include "Serialization/SerializationManager.h"
#include "support/EditorSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

using namespace KestrinEngine;
using KestrinTest::EditorSession;
namespace fs = std::filesystem;

namespace {

class DriverEditing : public EditorSession {
protected:
    void SetUp() override
    {
        EditorSession::SetUp();
        std::ofstream(ConfigFolder() / "Project.proj") << R"({ "Game Title": "Test", "Project Name": "Test",
            "Spaces": [ "Main Menu" ], "Version Number": 0, "ZInitial Level": "Main Menu" })";
        for (const char* folder : {"Textures", "Shaders", "Fonts", "Spine", "Banks"})
            fs::create_directories(folder_ / "Resources" / folder);
    }

    GameObject* AddObject(const std::string& name, const glm::vec3& at)
    {
        GameObject* object = engine_->GetSpace()->AddChild(new GameObject(name));
        object->GetComponent<Transform>()->translation_ = at;
        return object;
    }

    // A key event with the modifier bits SDL gives it: those held when it comes.
    void SendKey(SDL_Keycode key, bool down, Uint16 modifiers = KMOD_NONE)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }
    // Ctrl and the key pressed and released, through the engine's event step as a user's keys come.
    void PressWithCtrl(SDL_Keycode key)
    {
        SendKey(SDLK_LCTRL, true, KMOD_LCTRL);
        SendKey(key, true, KMOD_LCTRL);
        SendKey(key, false, KMOD_LCTRL);
        SendKey(SDLK_LCTRL, false);
        RunFrame();
    }

    // A key pressed and released without modifiers, through the engine's event step.
    void Press(SDL_Keycode key)
    {
        SendKey(key, true);
        SendKey(key, false);
        RunFrame();
    }

    std::string NewestLine() const
    {
        const WidgetList& lines = editor_->Context().messageWindow->Lines();
        return lines.empty() ? std::string() : static_cast<const EditorText*>(lines.front())->Text();
    }
    int NewestColour() const
    {
        const WidgetList& lines = editor_->Context().messageWindow->Lines();
        return lines.empty() ? 0 : static_cast<const EditorText*>(lines.front())->Colour();
    }

    // Every save category clean, so that a test sees what an action marks.
    void CleanAll()
    {
        for (const char* category : {"Level", "Sound", "Archetypes", "Project", "Game Start"})
            if (SerialObject* serializer = editor_->Context().serialization->Find(category))
                serializer->SetDirty(false);
    }
    bool AnyDirty() const
    {
        for (const char* category : {"Level", "Sound", "Archetypes", "Project", "Game Start"})
            if (editor_->Context().serialization->IsDirty(category))
                return true;
        return false;
    }
};

TEST_F(DriverEditing, TheDriverBuildsTheToolsAndWritesTheLevelListOnItsFirstFrame)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(editor_->Context().renderController, nullptr);
    ASSERT_NE(editor_->Context().undoRedo, nullptr);
    ASSERT_NE(editor_->Context().levelLists, nullptr);
    GameObject* gizmo = engine_->GetSpace()->FindChild("ToolObject");
    ASSERT_NE(gizmo, nullptr);
    EXPECT_FALSE(gizmo->GetSerialize());
    EXPECT_NE(engine_->GetSpace()->FindChild("MouseDebug"), nullptr);
    EXPECT_EQ(engine_->GetSpace()->GetName(), "Main Menu");

    EXPECT_TRUE(editor_->Context().levelLists->RescanRequested());
    RunFrame();
    EXPECT_FALSE(editor_->Context().levelLists->RescanRequested());
    EXPECT_TRUE(fs::exists(folder_ / "Resources/LevelLists/Main Menu"));
}

TEST_F(DriverEditing, CtrlZUndoesAndCtrlYRedoesAndMarksTheLevel)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    RunFrame();
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0));
    editor_->Context().selection.Select(box);
    auto edit = std::make_unique<EditorUndoRedoEdit>(*editor_->Context().editingHost);
    edit->SetAction();
    edit->TakeBefore(*box);
    box->GetComponent<Transform>()->translation_.x = 25.0f;
    edit->TakeAfter(*box);
    editor_->Context().undoRedo->Push(std::move(edit), EditorUndoRedoStack::EditKind);
    editor_->Context().serialization->Find("Level")->SetDirty(false);

    // Taking the move back is an edit of the level too: a save after it keeps the object where it is shown.
    PressWithCtrl(SDLK_z);
    EXPECT_EQ(box->GetComponent<Transform>()->translation_.x, 0.0f);
    EXPECT_EQ(editor_->Context().undoRedo->Top(), 0);
    EXPECT_TRUE(editor_->Context().serialization->IsDirty("Level"));
    editor_->Context().serialization->Find("Level")->SetDirty(false);
    PressWithCtrl(SDLK_y);
    EXPECT_EQ(box->GetComponent<Transform>()->translation_.x, 25.0f);
    EXPECT_TRUE(editor_->Context().serialization->IsDirty("Level"));

    // Ctrl+Y with nothing undone changes nothing, and marks nothing.
    editor_->Context().serialization->Find("Level")->SetDirty(false);
    PressWithCtrl(SDLK_y);
    EXPECT_FALSE(editor_->Context().serialization->IsDirty("Level"));

    // Z alone is not undo.
    SendKey(SDLK_z, true);
    SendKey(SDLK_z, false);
    RunFrame();
    EXPECT_EQ(box->GetComponent<Transform>()->translation_.x, 25.0f);
}

// Keys that come in one frame each act with the modifiers held when they came, as SDL's key events carry
// them: the input manager keeps a key let go in a frame down until the frame ends, and that must not make a
// plain key after a chord a chord too.
TEST_F(DriverEditing, EachKeyOfAFrameActsWithItsOwnModifiers)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    RunFrame();
    struct Key {
        SDL_Keycode key;
        Uint16 modifiers;
    };
    struct Case {
        const char* keys;
        std::vector<Key> pressed;
        bool lockedBefore; // both objects
        glm::vec3 translation;
        bool selectionLocked;
        bool otherLocked;
    };
    // The selection stands at (47.9, -16, 5), a snap takes it to (32, -32, 5).
    const Case cases[] = {
        {"Ctrl+Z S: undo, then a snap, no save", {{SDLK_z, KMOD_LCTRL}, {SDLK_s, KMOD_NONE}}, false, {32, -32, 5},
         false, false},
        {"Alt+Up Up: one step up in z, one in y", {{SDLK_UP, KMOD_LALT}, {SDLK_UP, KMOD_NONE}}, false,
         {47.9f, -6, 6}, false, false},
        {"Ctrl+L L: all unlocked, then the selection locked", {{SDLK_l, KMOD_RCTRL}, {SDLK_l, KMOD_NONE}}, true,
         {47.9f, -16, 5}, true, false},
        {"Ctrl+Alt+Left Left: nothing, then a step left", {{SDLK_LEFT, KMOD_LCTRL | KMOD_RALT}, {SDLK_LEFT, KMOD_NONE}},
         false, {37.9f, -16, 5}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        GameObject* selected = AddObject("Selected", glm::vec3(47.9f, -16, 5));
        selected->AddComponent<Sprite>();
        GameObject* other = AddObject("Other", glm::vec3(500, 500, 5));
        selected->SetLocked(c.lockedBefore);
        other->SetLocked(c.lockedBefore);
        editor_->Context().selection.Select(selected);
        CleanAll();
        const fs::path level = ConfigFolder() / "Level - Main Menu.json";
        const auto written = fs::exists(level) ? fs::last_write_time(level) : fs::file_time_type::min();
        const std::size_t lines = editor_->Context().messageWindow->Lines().size();

        // All in one frame, each modifier down around its key.
        for (const Key& key : c.pressed) {
            const std::pair<SDL_Keycode, Uint16> modifiers[] = {
                {SDLK_LCTRL, KMOD_LCTRL}, {SDLK_RCTRL, KMOD_RCTRL}, {SDLK_LALT, KMOD_LALT}, {SDLK_RALT, KMOD_RALT}};
            Uint16 held = KMOD_NONE;
            for (const auto& [modifier, bit] : modifiers)
                if (key.modifiers & bit)
                    SendKey(modifier, true, held |= bit);
            SendKey(key.key, true, held);
            SendKey(key.key, false, held);
            for (const auto& [modifier, bit] : modifiers)
                if (key.modifiers & bit)
                    SendKey(modifier, false, held &= static_cast<Uint16>(~bit));
        }
        RunFrame();

        const glm::vec3 at = selected->GetComponent<Transform>()->translation_;
        EXPECT_NEAR(at.x, c.translation.x, 1e-4f);
        EXPECT_NEAR(at.y, c.translation.y, 1e-4f);
        EXPECT_NEAR(at.z, c.translation.z, 1e-4f);
        EXPECT_EQ(selected->GetLocked(), c.selectionLocked);
        EXPECT_EQ(other->GetLocked(), c.otherLocked);
        EXPECT_EQ(editor_->Context().selection.Get(), selected) << "the selection stays";
        EXPECT_EQ(fs::exists(level) ? fs::last_write_time(level) : fs::file_time_type::min(), written)
            << "nothing was saved";
        const WidgetList& shown = editor_->Context().messageWindow->Lines();
        for (std::size_t i = 0; i + lines < shown.size(); ++i)
            EXPECT_EQ(static_cast<const EditorText*>(shown[i])->Text().find("Saved"), std::string::npos);
        selected->Delete();
        other->Delete();
        editor_->Context().selection.Select(nullptr);
        RunFrame();
    }
}

TEST_F(DriverEditing, DuplicateObjectSelectsANumberedCopy)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    GameObject* box = AddObject("Box", glm::vec3(3, 4, 5));
    editor_->Context().selection.Select(box);
    editor_->Context().driver.DuplicateObject();
    ASSERT_NE(editor_->Context().selection.Get(), nullptr);
    EXPECT_NE(editor_->Context().selection.Get(), box);
    EXPECT_EQ(editor_->Context().selection.Get()->GetName(), "Box (1)");
    EXPECT_EQ(editor_->Context().selection.Get()->GetComponent<Transform>()->translation_, glm::vec3(3, 4, 5));
}

TEST_F(DriverEditing, FilesDroppedOnTheAssetsPanelsAreCopiedAndListedByKind)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    RunFrame();
    struct Case {
        const char* file;
        int kind;
        const char* folder;
        LevelListManager::NameSet* names;
        const char* listed; // the name the panel lists, as the folder scan lists it; null for none
    };
    LevelListManager& lists = *editor_->Context().levelLists;
    const Case cases[] = {
        {"Tree.PNG", 0, "Textures", &lists.textureNames_, "Tree.PNG"},
        {"sky.jpeg", 0, "Textures", &lists.textureNames_, "sky.jpeg"},
        {"glow.shader", 1, "Shaders", &lists.shaderNames_, "glow"},
        {"serif.ttf", 4, "Fonts", &lists.fontNames_, "serif.ttf"},
        {"hero.skeleton", 5, "Spine", &lists.skeletonNames_, "hero"},
        {"hero.atlas", 5, "Spine", &lists.skeletonNames_, nullptr}, // copied beside its skeleton
        {"song.wav", 0, nullptr, nullptr, nullptr}, // a sound on the textures panel
        {"odd.Png", 0, nullptr, nullptr, nullptr}, // extensions as the list writes them
        {"serif.ttf", 1, nullptr, nullptr, nullptr}, // a font on the shaders panel
    };
    for (const Case& c : cases) {
        const fs::path source = folder_ / "Desktop" / c.file;
        fs::create_directories(source.parent_path());
        std::ofstream(source) << "dropped";
        editor_->Context().driver.ImportDroppedFile(source.string(), c.kind);
        if (c.folder) {
            EXPECT_TRUE(fs::exists(folder_ / "Resources" / c.folder / c.file)) << c.file;
            // Listed as the folder scan lists it: shaders and skeletons without their extension.
            const std::string listed = c.listed ? c.listed : "";
            EXPECT_EQ(c.names->count(c.file) == 1, listed == c.file) << c.file;
            EXPECT_EQ(c.names->count(listed) == 1, !listed.empty()) << c.file;
        } else {
            EXPECT_EQ(NewestLine(), "Error: This file does not match this type") << c.file;
            for (const char* folder : {"Textures", "Shaders"})
                EXPECT_FALSE(fs::exists(folder_ / "Resources" / folder / c.file)) << c.file;
        }
    }

    // A bank joins the list only when it loads; a file that is no bank leaves no copy behind.
    const std::size_t banks = engine_->GetBankEngine()->banks.size();
    std::ofstream(folder_ / "Desktop/Broken.bank") << "not really a bank";
    EXPECT_FALSE(editor_->Context().driver.ImportDroppedFile((folder_ / "Desktop/Broken.bank").string(), 3));
    EXPECT_FALSE(fs::exists(folder_ / "Resources/Banks/Broken.bank"));
    EXPECT_EQ(engine_->GetBankEngine()->banks.size(), banks);
    EXPECT_EQ(NewestLine(), "Error: Broken.bank did not load as a sound bank, so it was not added. Its copy in "
                            "Resources/Banks was removed.");
    std::ofstream(folder_ / "Desktop/Extra.bank")
        << R"({ "format": "kestrin-bank", "version": 1, "events": [ { "path": "event:/Extra/One", "source": { "silence": 10 } } ] })";
    EXPECT_TRUE(editor_->Context().driver.ImportDroppedFile((folder_ / "Desktop/Extra.bank").string(), 3));
    EXPECT_TRUE(fs::exists(folder_ / "Resources/Banks/Extra.bank"));
    ASSERT_EQ(engine_->GetBankEngine()->banks.size(), banks + 1);
    EXPECT_EQ(engine_->GetBankEngine()->banks.back()->GetName(), "Extra");

    // The same names again: nothing is overwritten, the user is told, and the bank is listed once.
    std::ofstream(folder_ / "Desktop/Tree.PNG") << "another tree";
    editor_->Context().driver.ImportDroppedFile((folder_ / "Desktop/Tree.PNG").string(), 0);
    EXPECT_EQ(NewestLine(), "Resources/Textures already has a file named Tree.PNG: that file is kept and used, the "
                            "new one was not copied");
    std::ifstream kept(folder_ / "Resources/Textures/Tree.PNG");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "dropped");
    EXPECT_FALSE(editor_->Context().driver.ImportDroppedFile((folder_ / "Desktop/Extra.bank").string(), 3));
    EXPECT_EQ(engine_->GetBankEngine()->banks.size(), banks + 1);
}

TEST_F(DriverEditing, ASelectionDeletedBehindTheDriversBackIsDropped)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0));
    editor_->Context().selection.Select(box);
    EXPECT_EQ(editor_->Context().editingHost->SelectedObject(), box);
    box->Delete();
    engine_->GetSpace()->DestroyMarked();
    EXPECT_EQ(editor_->Context().editingHost->SelectedObject(), nullptr);
    EXPECT_EQ(editor_->Context().selection.Get(), nullptr);
    RunFrame();
}

// Deleting, duplicating or stripping what is no object of the level is refused with a red line that says
// why, and changes nothing: the engine's cameras keep their objects, camera components and controllers (the
// engine draws with them every frame), no undo record is pushed, nothing is copied into the level.
TEST_F(DriverEditing, WhatIsNoObjectOfTheLevelIsNotTakenApart)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    RunFrame();
    GameObject* crate = new GameObject("Crate");
    crate->AddComponent<Transform>();
    engine_->Archetypes()["Crate"] = crate;
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0));
    const std::string notInLevel = ", not an object of the level";
    struct Case {
        const char* name;
        std::function<GameObject*()> select;
        std::function<void()> act;
        std::string line;
    };
    const auto pressC = [&] {
        Press(SDLK_c);
        return editor_->Context().selection.Get();
    };
    const auto selecting = [&](GameObject* object) {
        return [this, object] {
            editor_->Context().selection.Select(object);
            return object;
        };
    };
    const auto pressing = [&](SDL_Keycode key) { return [this, key] { Press(key); }; };
    const std::string cameraKeeps = ": the engine draws and moves its camera with it";
    const Case cases[] = {
        {"C then Delete", pressC, pressing(SDLK_DELETE),
         "Error: Camera cannot be deleted: it is the engine's camera" + notInLevel},
        {"C then Backspace", pressC, pressing(SDLK_BACKSPACE),
         "Error: Camera cannot be deleted: it is the engine's camera" + notInLevel},
        {"C then D", pressC, pressing(SDLK_d),
         "Error: Camera cannot be duplicated: it is the engine's camera" + notInLevel},
        {"the camera's CameraComponent", pressC,
         [&] { RemoveComponentFromPropertiesWindow<CameraComponent>(editor_->Context()); },
         "Error: CameraComponent cannot be removed from Camera" + cameraKeeps},
        {"the camera's CameraController", pressC,
         [&] { RemoveComponentFromPropertiesWindow<CameraController>(editor_->Context()); },
         "Error: CameraController cannot be removed from Camera" + cameraKeeps},
        {"the interface camera's CameraComponent", selecting(engine_->GetUICamera()),
         [&] { RemoveComponentFromPropertiesWindow<CameraComponent>(editor_->Context()); },
         "Error: CameraComponent cannot be removed from UI Camera" + cameraKeeps},
        {"the interface camera deleted", selecting(engine_->GetUICamera()), pressing(SDLK_DELETE),
         "Error: UI Camera cannot be deleted: it is the engine's camera" + notInLevel},
        {"an archetype's prototype deleted", selecting(crate), pressing(SDLK_DELETE),
         "Error: Crate cannot be deleted: it is the prototype of the archetype Crate" + notInLevel},
        {"an archetype's prototype duplicated", selecting(crate), pressing(SDLK_d),
         "Error: Crate cannot be duplicated: it is the prototype of the archetype Crate" + notInLevel},
        {"G: a script the project does not have", selecting(box), pressing(SDLK_g),
         "Error: The script Follow could not be added: the project has no Scripts/Components/Follow.lua"},
        {"H: a script the project does not have", selecting(box), pressing(SDLK_h),
         "Error: The script FinalFall could not be added: the project has no Scripts/Components/FinalFall.lua"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* selected = c.select();
        ASSERT_NE(selected, nullptr);
        CleanAll();
        const std::size_t records = editor_->Context().undoRedo->Size();
        const std::size_t levelObjects = engine_->GetSpace()->GetChildren().size();
        c.act();
        EXPECT_EQ(NewestLine(), c.line);
        EXPECT_EQ(NewestColour(), EditorColours::Red);
        EXPECT_EQ(editor_->Context().selection.Get(), selected) << "the selection stays";
        EXPECT_FALSE(selected->IsMarkedForDestruction());
        EXPECT_EQ(editor_->Context().undoRedo->Size(), records);
        EXPECT_EQ(engine_->GetSpace()->GetChildren().size(), levelObjects);
        EXPECT_FALSE(AnyDirty());
        EXPECT_EQ(selected->GetComponent<LuaComponent>(), nullptr);
        RunFrame();
    }
    for (GameObject* camera : {engine_->GetCamera(), engine_->GetUICamera()}) {
        EXPECT_NE(camera->GetComponent<CameraComponent>(), nullptr);
        EXPECT_NE(camera->GetComponent<CameraController>(), nullptr);
    }
    EXPECT_EQ(engine_->GetCamera()->GetComponent<CameraComponent>(), engine_->GetCameraComponent());
    EXPECT_EQ(engine_->GetUICamera()->GetComponent<CameraComponent>(), engine_->GetUICameraComponent());

    // What the refusals guard stays open to a level object: a component the camera does not need goes, and
    // a script the project has is added.
    editor_->Context().selection.Select(box);
    box->AddComponent<Sprite>();
    RemoveComponentFromPropertiesWindow<Sprite>(editor_->Context());
    EXPECT_EQ(box->GetComponent<Sprite>(), nullptr);
    std::ofstream(folder_ / "Resources/Scripts/Components/Follow.lua") << "return {}\n";
    Press(SDLK_g);
    ASSERT_NE(box->GetComponent<LuaComponent>(), nullptr);
    EXPECT_NE(box->GetComponent<LuaComponent>()->FindScript("Follow"), nullptr);
    // The frame after Delete destroys it.
    Press(SDLK_DELETE);
    EXPECT_EQ(engine_->GetSpace()->FindChild("Box"), nullptr);
}

// An import whose file never arrives (the dropped or chosen file is not there) changes nothing: no name is
// listed, no bank is added for the project to save, no object is made or given the file, nothing is marked
// changed; a red line says what could not be copied and why.
TEST_F(DriverEditing, AFailedImportChangesNothingAndSaysWhy)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    RunFrame();
    GameObject* ground = AddObject("Ground", glm::vec3(0, 0, 0));
    ground->AddComponent<Sprite>()->SetTexture("Grass.png");
    EditorPropertiesWindow& properties = *editor_->Context().propertiesWindow;
    const std::string missing = (folder_ / "Desktop").string() + "/";
    struct Case {
        const char* name;
        std::string file;
        const char* folder;
        std::function<void(const std::string&)> import;
    };
    const Case cases[] = {
        {"a bank on the Banks panel", "nothere.bank", "Banks",
         [&](const std::string& path) {
             properties.currentTab_ = EditorPropertiesWindow::AssetsTab;
             properties.assetsPanel_ = 2;
             EditorInput::FileDropped(editor_->Context(), path);
         }},
        {"a picture on the art panel", "Leaf.png", "Textures",
         [&](const std::string& path) { editor_->Context().driver.ImportDroppedFile(path, 0); }},
        {"a skeleton on the Spine panel", "hero.skeleton", "Spine",
         [&](const std::string& path) { editor_->Context().driver.ImportDroppedFile(path, 5); }},
        {"a picture chosen with Import Art", "Leaf.png", "Textures",
         [&](const std::string& path) {
             environment_.Set("KESTRIN_FILE_DIALOG_ANSWER", path);
             editor_->Context().selection.Select(ground);
             ImportArtCall(editor_->Context());
         }},
        {"a picture dropped on the game view", "Leaf.png", "Textures",
         [&](const std::string& path) { EXPECT_FALSE(editor_->Context().renderController->HandleFileDrop(path)); }},
        {"a font dropped on the game view", "serif.ttf", "Fonts",
         [&](const std::string& path) { EXPECT_FALSE(editor_->Context().renderController->HandleFileDrop(path)); }},
    };
    LevelListManager& lists = *editor_->Context().levelLists;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CleanAll();
        const std::size_t banks = engine_->GetBankEngine()->banks.size();
        const std::size_t levelObjects = engine_->GetSpace()->GetChildren().size();
        const auto textures = lists.textureNames_;
        const auto skeletons = lists.skeletonNames_;
        const std::size_t records = editor_->Context().undoRedo->Size();
        c.import(missing + c.file);
        EXPECT_EQ(NewestLine(), "Error: Could not copy " + missing + c.file + " into Resources/" + c.folder +
                                    ": there is no such file");
        EXPECT_EQ(NewestColour(), EditorColours::Red);
        EXPECT_EQ(engine_->GetBankEngine()->banks.size(), banks);
        EXPECT_EQ(engine_->GetSpace()->GetChildren().size(), levelObjects);
        EXPECT_EQ(lists.textureNames_, textures);
        EXPECT_EQ(lists.skeletonNames_, skeletons);
        EXPECT_EQ(editor_->Context().undoRedo->Size(), records);
        EXPECT_EQ(ground->GetComponent<Sprite>()->textureFileName_, "Grass.png");
        EXPECT_FALSE(AnyDirty());
        EXPECT_FALSE(fs::exists(folder_ / "Resources" / c.folder / c.file));
    }
}

} // namespace
