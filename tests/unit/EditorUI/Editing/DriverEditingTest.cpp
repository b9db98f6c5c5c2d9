// The game-view tools, undo and the level lists inside the real editor driver: what the driver builds, the
// keys that undo and redo, duplication, files dropped on the assets panels, and a selection deleted behind
// the driver's back.
#include "AudioEngine/BankEngine.h"
#include "Core/GameObject.h"
#include "Core/Keycodes.h"
#include "Core/Transform.h"
#include "EditorUI/Editing/DriverEditingHost.h"
#include "EditorUI/Editing/EditorRenderWindowController.h"
#include "EditorUI/Editing/EditorUndoRedoEdit.h"
#include "EditorUI/Editing/EditorUndoRedoStack.h"
#include "EditorUI/Editing/LevelListManager.h"
#include "EditorUI/EditorColours.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorMessageWindow.h"
#include "EditorUI/EditorText.h"
#include "Serialization/SerializationManager.h"
#include "support/EditorSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

    void SendKey(SDL_Keycode key, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&event);
    }
    // Ctrl and the key pressed and released, through the engine's event step as a user's keys come.
    void PressWithCtrl(SDL_Keycode key)
    {
        SendKey(SDLK_LCTRL, true);
        SendKey(key, true);
        SendKey(key, false);
        SendKey(SDLK_LCTRL, false);
        RunFrame();
    }

    std::string NewestLine() const
    {
        const WidgetList& lines = editor_->messageWindow_->Lines();
        return lines.empty() ? std::string() : static_cast<const EditorText*>(lines.front())->Text();
    }
};

TEST_F(DriverEditing, TheDriverBuildsTheToolsAndWritesTheLevelListOnItsFirstFrame)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(editor_->renderController_, nullptr);
    ASSERT_NE(editor_->undoRedo_, nullptr);
    ASSERT_NE(editor_->levelLists_, nullptr);
    GameObject* gizmo = engine_->GetSpace()->FindChild("ToolObject");
    ASSERT_NE(gizmo, nullptr);
    EXPECT_FALSE(gizmo->GetSerialize());
    EXPECT_NE(engine_->GetSpace()->FindChild("MouseDebug"), nullptr);
    EXPECT_EQ(engine_->GetSpace()->GetName(), "Main Menu");

    EXPECT_TRUE(editor_->levelLists_->RescanRequested());
    RunFrame();
    EXPECT_FALSE(editor_->levelLists_->RescanRequested());
    EXPECT_TRUE(fs::exists(folder_ / "Resources/LevelLists/Main Menu"));
}

TEST_F(DriverEditing, CtrlZUndoesAndCtrlYRedoesAndMarksTheLevel)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    RunFrame();
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0));
    editor_->SelectObject(box);
    auto edit = std::make_unique<EditorUndoRedoEdit>(*editor_->editingHost_);
    edit->SetAction();
    edit->TakeBefore(*box);
    box->GetComponent<Transform>()->translation_.x = 25.0f;
    edit->TakeAfter(*box);
    editor_->undoRedo_->Push(std::move(edit), EditorUndoRedoStack::EditKind);
    editor_->serialization_->Find("Level")->SetDirty(false);

    // Taking the move back is an edit of the level too: a save after it keeps the object where it is shown.
    PressWithCtrl(SDLK_z);
    EXPECT_EQ(box->GetComponent<Transform>()->translation_.x, 0.0f);
    EXPECT_EQ(editor_->undoRedo_->Top(), 0);
    EXPECT_TRUE(editor_->serialization_->IsDirty("Level"));
    editor_->serialization_->Find("Level")->SetDirty(false);
    PressWithCtrl(SDLK_y);
    EXPECT_EQ(box->GetComponent<Transform>()->translation_.x, 25.0f);
    EXPECT_TRUE(editor_->serialization_->IsDirty("Level"));

    // Ctrl+Y with nothing undone changes nothing, and marks nothing.
    editor_->serialization_->Find("Level")->SetDirty(false);
    PressWithCtrl(SDLK_y);
    EXPECT_FALSE(editor_->serialization_->IsDirty("Level"));

    // Z alone is not undo.
    SendKey(SDLK_z, true);
    SendKey(SDLK_z, false);
    RunFrame();
    EXPECT_EQ(box->GetComponent<Transform>()->translation_.x, 25.0f);
}

TEST_F(DriverEditing, DuplicateObjectSelectsANumberedCopy)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    GameObject* box = AddObject("Box", glm::vec3(3, 4, 5));
    editor_->SelectObject(box);
    editor_->DuplicateObject();
    ASSERT_NE(editor_->selectedObject_, nullptr);
    EXPECT_NE(editor_->selectedObject_, box);
    EXPECT_EQ(editor_->selectedObject_->GetName(), "Box (1)");
    EXPECT_EQ(editor_->selectedObject_->GetComponent<Transform>()->translation_, glm::vec3(3, 4, 5));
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
    LevelListManager& lists = *editor_->levelLists_;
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
        editor_->ImportDroppedFile(source.string(), c.kind);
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

    const std::size_t banks = engine_->GetBankEngine()->banks.size();
    std::ofstream(folder_ / "Desktop/Extra.bank") << "not really a bank";
    editor_->ImportDroppedFile((folder_ / "Desktop/Extra.bank").string(), 3);
    EXPECT_TRUE(fs::exists(folder_ / "Resources/Banks/Extra.bank"));
    ASSERT_EQ(engine_->GetBankEngine()->banks.size(), banks + 1);
    EXPECT_EQ(engine_->GetBankEngine()->banks.back()->GetName(), "Extra");

    // The same names again: nothing is overwritten, the user is told, and the bank is listed once.
    std::ofstream(folder_ / "Desktop/Tree.PNG") << "another tree";
    editor_->ImportDroppedFile((folder_ / "Desktop/Tree.PNG").string(), 0);
    EXPECT_EQ(NewestLine(), "Resources/Textures already has a file named Tree.PNG: that file is kept and used, the "
                            "new one was not copied");
    std::ifstream kept(folder_ / "Resources/Textures/Tree.PNG");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "dropped");
    editor_->ImportDroppedFile((folder_ / "Desktop/Extra.bank").string(), 3);
    EXPECT_EQ(engine_->GetBankEngine()->banks.size(), banks + 1);
}

TEST_F(DriverEditing, ASelectionDeletedBehindTheDriversBackIsDropped)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    GameObject* box = AddObject("Box", glm::vec3(0, 0, 0));
    editor_->SelectObject(box);
    EXPECT_EQ(editor_->editingHost_->SelectedObject(), box);
    box->Delete();
    engine_->GetSpace()->DestroyMarked();
    EXPECT_EQ(editor_->editingHost_->SelectedObject(), nullptr);
    EXPECT_EQ(editor_->selectedObject_, nullptr);
    RunFrame();
}

} // namespace
