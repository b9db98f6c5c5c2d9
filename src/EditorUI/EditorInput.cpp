// Keys, clicks, the wheel and dropped files in the editor.
#include "EditorUI/EditorInput.h"

#include "Core/GameObject.h"
#include "Core/InputManager.h"
#include "Core/Keycodes.h"
#include "Core/Transform.h"
#include "EditorUI/Editing/DriverEditingHost.h"
#include "EditorUI/Editing/EditorRenderWindowController.h"
#include "EditorUI/Editing/EditorUndoRedoDelete.h"
#include "EditorUI/Editing/EditorUndoRedoEdit.h"
#include "EditorUI/Editing/EditorUndoRedoStack.h"
#include "EditorUI/Editing/LevelListManager.h"
#include "EditorUI/EditorBackWindow.h"
#include "EditorUI/EditorBackWindowCalls.h"
#include "EditorUI/EditorColours.h"
#include "EditorUI/EditorDropDownBox.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorFileDropIn.h"
#include "EditorUI/EditorPropertiesWindow.h"
#include "EditorUI/EditorResourceManager.h"
#include "EditorUI/EditorTextInput.h"
#include "EditorUI/LevelObjects.h"
#include "EditorUI/Properties/ObjectEditor.h"
#include "EditorUI/Properties/PropertiesTabCalls.h"
#include "Engine.h"
#include "Graphics/Sprite.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace KestrinEngine::EditorInput {

namespace {

using Action = EditorKeyAction;

void MarkLevelDirty(EditorEngine& editor)
{
    editor.GetSerializationManager()->MarkDirty(SerializerNames::Level);
}

EditorPropertiesWindow& Properties(EditorEngine& editor)
{
    return *editor.propertiesWindow_;
}

void ShowTab(EditorEngine& editor, int tab)
{
    Properties(editor).currentTab_ = tab;
    Properties(editor).Refresh();
}

// Control and Alt, as the input manager has them or as the event says.
bool Held(EditorEngine& editor, const SDL_KeyboardEvent& key, int left, int right, Uint16 modifierBits)
{
    const Input::InputManager& input = editor.GetEngine()->Input();
    return input.KeyDown(left) || input.KeyDown(right) || (key.keysym.mod & modifierBits) != 0;
}

// The script component of the selection. A script the project does not have is refused with a red line and
// changes nothing; one that fails to start is a red line, not the end of the run.
void AddScript(EditorEngine& editor, GameObject& selected, const std::string& script, const char* property = nullptr,
               const char* value = nullptr)
{
    const std::vector<std::string> scripts = ComponentScriptNames();
    if (std::find(scripts.begin(), scripts.end(), script) == scripts.end()) {
        editor.PushMessage(EditorColours::Red, "Error: The script " + script +
                                                   " could not be added: the project has no Scripts/Components/" +
                                                   script + ".lua");
        return;
    }
    try {
        const Lua::LuaRef instance = selected.AddComponent(script);
        if (property != nullptr)
            instance.Set(property, std::string(value));
        MarkLevelDirty(editor);
    } catch (const std::exception& error) {
        editor.PushMessage(EditorColours::Red, "Error: The script " + script + " could not be added: " + error.what());
    }
}

void SnapSelection(EditorEngine& editor, GameObject& selected)
{
    auto edit = std::make_unique<EditorUndoRedoEdit>(*editor.editingHost_);
    edit->SetAction();
    edit->TakeBefore(selected);
    editor.renderController_->SnapToGrid();
    edit->TakeAfter(selected);
    // An object already on the grid is left as it was: nothing to undo.
    if (edit->ChangedAnything())
        editor.undoRedo_->Push(std::move(edit), EditorUndoRedoStack::EditKind);
    MarkLevelDirty(editor);
}

// The selection is refused with a red line when it is no object of the level; true when it may go on.
bool MayTakeApart(EditorEngine& editor, const GameObject& selected, const char* action)
{
    const std::string refusal = LevelObjects::ActionRefusal(editor, selected, action);
    if (refusal.empty())
        return true;
    editor.PushMessage(EditorColours::Red, refusal);
    return false;
}

void DeleteSelection(EditorEngine& editor, GameObject& selected)
{
    if (!MayTakeApart(editor, selected, "deleted"))
        return;
    auto deletion = std::make_unique<EditorUndoRedoDelete>(*editor.editingHost_);
    deletion->SetAction();
    editor.undoRedo_->Push(std::move(deletion), EditorUndoRedoStack::DeletionKind);
    selected.Delete();
    editor.SelectObject(nullptr);
    editor.editingHost_->ShowObjectEditorTab();
    MarkLevelDirty(editor);
}

void OpenObjectEditor(EditorEngine& editor)
{
    OpenComponentPanelCall(&editor);
}

// The first file drop-in of a list, or null.
EditorFileDropIn* FirstDropIn(const WidgetList& list)
{
    for (EditorUI* widget : list)
        if (widget != nullptr && widget->Type() == EditorFileDropIn::FileDropInKind)
            return static_cast<EditorFileDropIn*>(widget);
    return nullptr;
}

} // namespace

void KeyDown(EditorEngine& editor, const SDL_KeyboardEvent& key)
{
    EditorKeyPress press;
    press.key = key.keysym.sym;
    press.control = Held(editor, key, Input::Keycodes::LeftCtrl, Input::Keycodes::RightCtrl, KMOD_CTRL);
    press.alt = Held(editor, key, Input::Keycodes::LeftAlt, Input::Keycodes::RightAlt, KMOD_ALT);
    press.focus = editor.focusedTextInput_.Get() != nullptr;
    press.selected = editor.selectedObject_ != nullptr;
    press.selectedHasSprite = press.selected && editor.selectedObject_->GetComponent<Sprite>() != nullptr;
    for (const EditorKeyCommand& command : EditorKeyMap::Commands(press))
        Run(editor, command);
}

void Run(EditorEngine& editor, const EditorKeyCommand& command)
{
    GameObject* selected = editor.selectedObject_;
    Transform* transform = selected != nullptr ? selected->GetComponent<Transform>() : nullptr;
    EditorPropertiesWindow& properties = Properties(editor);
    switch (command.action) {
    case Action::ScaleSelection:
        if (transform != nullptr) {
            transform->SetScale(transform->GetScale() + glm::vec2(command.dx, command.dy));
            MarkLevelDirty(editor);
        }
        return;
    case Action::MoveSelection:
        if (transform != nullptr) {
            transform->SetTranslation(transform->GetTranslation() + glm::vec3(command.dx, command.dy, 0.0f));
            MarkLevelDirty(editor);
        }
        return;
    case Action::RaiseSelection:
        if (transform != nullptr) {
            transform->Translate(glm::vec3(0.0f, 0.0f, static_cast<float>(command.dy)));
            MarkLevelDirty(editor);
        }
        return;
    case Action::ResetRotation:
        if (transform != nullptr) {
            transform->SetRotation(0.0f);
            MarkLevelDirty(editor);
        }
        return;
    case Action::ToggleLock:
        if (selected != nullptr) {
            selected->SetLocked(!selected->GetLocked());
            properties.Refresh();
        }
        return;
    case Action::AddFollowScript:
        if (selected != nullptr)
            AddScript(editor, *selected, "Follow", "Parent", "Shrine2");
        return;
    case Action::AddFinalFallScript:
        if (selected != nullptr)
            AddScript(editor, *selected, "FinalFall");
        return;
    case Action::FocusCameraOnSelection:
        if (transform != nullptr) {
            Transform* camera = editor.GetEngine()->GetCamera()->GetComponent<Transform>();
            const glm::vec3 target = transform->GetTranslation();
            camera->SetTranslation(glm::vec3(target.x, target.y, camera->GetTranslation().z));
        }
        return;
    case Action::SnapSelection:
        if (selected != nullptr)
            SnapSelection(editor, *selected);
        return;
    case Action::DuplicateSelection:
        if (selected != nullptr && MayTakeApart(editor, *selected, "duplicated")) {
            editor.DuplicateObject();
            MarkLevelDirty(editor);
        }
        return;
    case Action::DeleteSelection:
        if (selected != nullptr)
            DeleteSelection(editor, *selected);
        return;
    case Action::UnlockAll:
        for (GameObject* child : editor.GetEngine()->GetSpace()->GetChildren())
            child->SetLocked(false);
        properties.Refresh();
        return;
    case Action::Undo:
    case Action::Redo:
        // Taking an edit back, or doing it again, is an edit of the level.
        if (command.action == Action::Undo ? editor.undoRedo_->Undo() : editor.undoRedo_->Redo())
            MarkLevelDirty(editor);
        return;
    case Action::Save: editor.SaveProject("", EditorEngine::EditorProject); return;
    case Action::TranslationTool: TranslationToolCall(&editor); return;
    case Action::RotationTool: RotationToolCall(&editor); return;
    case Action::ScaleTool: ScaleToolCall(&editor); return;
    case Action::CacheStatistics: editor.GetResources()->PrintStatistics(); return;
    case Action::SelectCamera: editor.SelectObject(editor.GetEngine()->GetCamera()); return;
    case Action::PlayGame: PlayGameCall(&editor); return;
    case Action::OpenObjectEditor: OpenObjectEditor(editor); return;
    case Action::ShowSpaceTab:
        properties.spacePanel_ = command.panel;
        ShowTab(editor, EditorPropertiesWindow::SpaceTab);
        return;
    case Action::ShowArchetypesTab:
        properties.archetypesMode_ = 0;
        ShowTab(editor, EditorPropertiesWindow::ArchetypesTab);
        return;
    case Action::ShowAssetsPanel:
        properties.assetsPanel_ = command.panel;
        editor.levelLists_->ScanResources();
        ShowTab(editor, EditorPropertiesWindow::AssetsTab);
        return;
    case Action::ShowLinksPage:
        properties.exportPage_ = 1;
        properties.linksPage_ = 1;
        ShowTab(editor, EditorPropertiesWindow::ExportTab);
        return;
    case Action::ShowExportPage:
        properties.exportPage_ = 0;
        ShowTab(editor, EditorPropertiesWindow::ExportTab);
        return;
    }
}

void Wheel(EditorEngine& editor, const SDL_MouseWheelEvent& wheel)
{
    if (editor.IsMouseInGameWindow())
        return;
    EditorPropertiesWindow& properties = Properties(editor);
    EditorDropDownBox* popUp = properties.dropDownBox_;
    if (popUp != nullptr && popUp->IsOpen() && popUp->IsMouseOver(properties.GetWindow()))
        return;
    const int steps = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    properties.scrollRows_ = std::max(0, properties.scrollRows_ - steps);
    properties.ResetScroll();
}

void FileDropped(EditorEngine& editor, const std::string& path)
{
    EditorPropertiesWindow& properties = Properties(editor);
    if (properties.currentTab_ == EditorPropertiesWindow::AssetsTab) {
        switch (properties.assetsPanel_) {
        case 0: editor.ImportDroppedFile(path, 0); break;
        case 1: editor.ImportDroppedFile(path, 1); break;
        case 2:
            if (editor.ImportDroppedFile(path, 3))
                editor.GetSerializationManager()->MarkDirty(SerializerNames::Sound);
            break;
        case 5: editor.ImportDroppedFile(path, 5); break;
        case 6: editor.ImportDroppedFile(path, 4); break;
        default:
            if (EditorFileDropIn* dropIn = FirstDropIn(properties.importList_))
                dropIn->DropFile(properties.GetWindow(), path);
            break;
        }
    } else if (properties.currentTab_ == EditorPropertiesWindow::PropertiesTab) {
        const WidgetList boxes = properties.propertiesList_;
        for (EditorUI* widget : boxes)
            if (widget != nullptr && widget->Type() == EditorUI::TextInputKind)
                static_cast<EditorTextInput*>(widget)->DropFile(properties.GetWindow(), path);
    }
    if (EditorFileDropIn* dropIn = FirstDropIn(editor.backWindow_->GetCurrentList()))
        dropIn->DropFile(editor.backWindow_->GetWindow(), path);
}

} // namespace KestrinEngine::EditorInput
