// Keys, clicks, the wheel and dropped files in the editor.
#include "EditorUI/EditorInput.h"

#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "EditorUI/DriverContext.h"
#include "EditorUI/DriverEditingHost.h"
#include "EditorUI/Editing/EditorRenderWindowController.h"
#include "EditorUI/Editing/EditorUndoRedoDelete.h"
#include "EditorUI/Editing/EditorUndoRedoEdit.h"
#include "EditorUI/Editing/EditorUndoRedoStack.h"
#include "EditorUI/Editing/LevelListManager.h"
#include "EditorUI/EditorBackWindow.h"
#include "EditorUI/EditorBackWindowCalls.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Properties/LevelObjects.h"
#include "EditorUI/Properties/ObjectEditor.h"
#include "EditorUI/Properties/PropertiesTabCalls.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorDropDownBox.h"
#include "EditorUI/Widgets/EditorFileDropIn.h"
#include "EditorUI/Widgets/EditorResourceManager.h"
#include "EditorUI/Widgets/EditorTextInput.h"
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

// Turns SDL's key, wheel and file drop events into actions on the editor. KeyDown describes the
// key press and the editor's state, lets EditorKeyMap choose the commands, and Run carries them
// out on the selection, the tools or the tabs of the properties window. Wheel scrolls the
// properties window, and FileDropped sends a path to the importer or to widgets according to the
// open tab. They share the DriverContext, through which changes are also marked for saving and
// refusals are shown as messages.
EditorPropertiesWindow& Properties(DriverContext& context)
{
    return *context.propertiesWindow;
}

void ShowTab(DriverContext& context, int tab)
{
    // Callers set their panel, mode or page fields before this call, so that the refresh already
    // finds them.
    Properties(context).currentTab_ = tab;
    Properties(context).Refresh();
}

// Control and Alt as the key event has them: the input manager keeps a modifier down for the whole frame it
// was let go in, so it would stick to the next key of that frame (Ctrl+Z then S would save).
bool Held(const SDL_KeyboardEvent& key, Uint16 modifierBits)
{
    // KMOD_CTRL and KMOD_ALT each hold the bits of the left and the right key, so one of the two
    // is enough.
    return (key.keysym.mod & modifierBits) != 0;
}

// The script component of the selection. A script the project does not have is refused with a red line and
// changes nothing; one that fails to start is a red line, not the end of the run.
void AddScript(DriverContext& context, GameObject& selected, const std::string& script, const char* property = nullptr,
               const char* value = nullptr)
{
    const std::vector<std::string> scripts = ComponentScriptNames();
    if (std::find(scripts.begin(), scripts.end(), script) == scripts.end()) {
        context.messages.Push(EditorColours::Red, "Error: The script " + script +
                                                      " could not be added: the project has no Scripts/Components/" +
                                                      script + ".lua");
        return;
    }
    try {
        // `value` is read only when a property is named, so callers give both or neither. An
        // exception here or in Set skips the dirty mark below.
        const Lua::LuaRef instance = selected.AddComponent(script);
        if (property != nullptr)
            instance.Set(property, std::string(value));
        context.saves.MarkLevelDirty();
    } catch (const std::exception& error) {
        context.messages.Push(EditorColours::Red,
                              "Error: The script " + script + " could not be added: " + error.what());
    }
}

void SnapSelection(DriverContext& context, GameObject& selected)
{
    auto edit = std::make_unique<EditorUndoRedoEdit>(*context.editingHost);
    edit->SetAction();
    // The edit compares the object before and after, so the snap has to lie between the two takes.
    edit->TakeBefore(selected);
    context.renderController->SnapToGrid();
    edit->TakeAfter(selected);
    // An object already on the grid is left as it was: nothing to undo.
    if (edit->ChangedAnything())
        context.undoRedo->Push(std::move(edit), EditorUndoRedoStack::EditKind);
    context.saves.MarkLevelDirty();
}

// The selection is refused with a red line when it is no object of the level; true when it may go on.
bool MayTakeApart(DriverContext& context, const GameObject& selected, const char* action)
{
    const std::string refusal = LevelObjects::ActionRefusal(context, selected, action);
    if (refusal.empty())
        return true;
    context.messages.Push(EditorColours::Red, refusal);
    return false;
}

void DeleteSelection(DriverContext& context, GameObject& selected)
{
    // Asked first, so a refused deletion leaves the undo stack, the object and the selection
    // untouched.
    if (!MayTakeApart(context, selected, "deleted"))
        return;
    auto deletion = std::make_unique<EditorUndoRedoDelete>(*context.editingHost);
    deletion->SetAction();
    // The record goes onto the stack while the object still stands. After Delete the selection is
    // cleared, so that it does not go on pointing at the deleted object, and `selected` is not
    // used again.
    context.undoRedo->Push(std::move(deletion), EditorUndoRedoStack::DeletionKind);
    selected.Delete();
    context.selection.Select(nullptr);
    context.editingHost->ShowObjectEditorTab();
    context.saves.MarkLevelDirty();
}

void OpenObjectEditor(DriverContext& context)
{
    OpenComponentPanelCall(context);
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

void KeyDown(DriverContext& context, const SDL_KeyboardEvent& key)
{
    EditorKeyPress press;
    press.key = key.keysym.sym;
    press.control = Held(key, KMOD_CTRL);
    press.alt = Held(key, KMOD_ALT);
    press.focus = context.focus.Get() != nullptr;
    press.selected = context.selection.Get() != nullptr;
    // `press.selected` comes first, so the component is not looked up through a null selection.
    press.selectedHasSprite = press.selected && context.selection.Get()->GetComponent<Sprite>() != nullptr;
    // One key press may give several commands, run in the map's order. Run fetches the selection
    // anew for each, so a command sees a selection changed by the one before.
    for (const EditorKeyCommand& command : EditorKeyMap::Commands(press))
        Run(context, command);
}

void Run(DriverContext& context, const EditorKeyCommand& command)
{
    GameObject* selected = context.selection.Get();
    // Stays null without a selection or without a Transform; the actions that need it then do
    // nothing and leave the level unmarked.
    Transform* transform = selected != nullptr ? selected->GetComponent<Transform>() : nullptr;
    EditorPropertiesWindow& properties = Properties(context);
    switch (command.action) {
    case Action::ScaleSelection:
        if (transform != nullptr) {
            // The step is added, not multiplied: scale (2, 2) with dx 1 and dy 0 becomes (3, 2).
            transform->SetScale(transform->GetScale() + glm::vec2(command.dx, command.dy));
            context.saves.MarkLevelDirty();
        }
        return;
    case Action::MoveSelection:
        if (transform != nullptr) {
            transform->SetTranslation(transform->GetTranslation() + glm::vec3(command.dx, command.dy, 0.0f));
            context.saves.MarkLevelDirty();
        }
        return;
    case Action::RaiseSelection:
        if (transform != nullptr) {
            // The vertical step of the command moves the object along z, the depth axis, and
            // leaves x and y alone.
            transform->Translate(glm::vec3(0.0f, 0.0f, static_cast<float>(command.dy)));
            context.saves.MarkLevelDirty();
        }
        return;
    case Action::ResetRotation:
        if (transform != nullptr) {
            transform->SetRotation(0.0f);
            context.saves.MarkLevelDirty();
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
            AddScript(context, *selected, "Follow", "Parent", "Shrine2");
        return;
    case Action::AddFinalFallScript:
        if (selected != nullptr)
            AddScript(context, *selected, "FinalFall");
        return;
    case Action::FocusCameraOnSelection:
        if (transform != nullptr) {
            Transform* camera = context.engine->GetCamera()->GetComponent<Transform>();
            const glm::vec3 target = transform->GetTranslation();
            // The camera keeps its own z: for an object at (5, 3, 2) and a camera at z 10 it goes
            // to (5, 3, 10).
            camera->SetTranslation(glm::vec3(target.x, target.y, camera->GetTranslation().z));
        }
        return;
    case Action::SnapSelection:
        if (selected != nullptr)
            SnapSelection(context, *selected);
        return;
    case Action::DuplicateSelection:
        // The refusal check also pushes the red line, so it runs only when something is selected.
        if (selected != nullptr && MayTakeApart(context, *selected, "duplicated")) {
            context.driver.DuplicateObject();
            context.saves.MarkLevelDirty();
        }
        return;
    case Action::DeleteSelection:
        if (selected != nullptr)
            DeleteSelection(context, *selected);
        return;
    case Action::UnlockAll:
        // Works on the children of the space, whatever is selected.
        for (GameObject* child : context.engine->GetSpace()->GetChildren())
            child->SetLocked(false);
        properties.Refresh();
        return;
    // Both share one branch: the stack's answer decides whether the level is marked, so a call
    // that returns false marks nothing.
    case Action::Undo:
    case Action::Redo:
        // Taking an edit back, or doing it again, is an edit of the level.
        if (command.action == Action::Undo ? context.undoRedo->Undo() : context.undoRedo->Redo())
            context.saves.MarkLevelDirty();
        return;
    case Action::Save: context.driver.SaveProject("", EditorCommands::EditorProject); return;
    case Action::TranslationTool: TranslationToolCall(context); return;
    case Action::RotationTool: RotationToolCall(context); return;
    case Action::ScaleTool: ScaleToolCall(context); return;
    case Action::CacheStatistics: context.pictures.PrintStatistics(); return;
    case Action::SelectCamera: context.selection.Select(context.engine->GetCamera()); return;
    case Action::PlayGame: PlayGameCall(context); return;
    case Action::OpenObjectEditor: OpenObjectEditor(context); return;
    case Action::ShowSpaceTab:
        properties.spacePanel_ = command.panel;
        ShowTab(context, EditorPropertiesWindow::SpaceTab);
        return;
    case Action::ShowArchetypesTab:
        properties.archetypesMode_ = 0;
        ShowTab(context, EditorPropertiesWindow::ArchetypesTab);
        return;
    case Action::ShowAssetsPanel:
        properties.assetsPanel_ = command.panel;
        // Scanned before the tab is shown, so the refresh comes after the lists are brought up to
        // date.
        context.levelLists->ScanResources();
        ShowTab(context, EditorPropertiesWindow::AssetsTab);
        return;
    case Action::ShowLinksPage:
        // The links page is part of the export tab: exportPage_ 1 chooses it, and 0 chooses the
        // export page below.
        properties.exportPage_ = 1;
        properties.linksPage_ = 1;
        ShowTab(context, EditorPropertiesWindow::ExportTab);
        return;
    case Action::ShowExportPage:
        properties.exportPage_ = 0;
        ShowTab(context, EditorPropertiesWindow::ExportTab);
        return;
    }
}

void Wheel(DriverContext& context, const SDL_MouseWheelEvent& wheel)
{
    if (context.driver.IsMouseInGameWindow())
        return;
    EditorPropertiesWindow& properties = Properties(context);
    // An open drop-down under the mouse keeps the window behind it from scrolling.
    EditorDropDownBox* popUp = properties.dropDownBox_;
    if (popUp != nullptr && popUp->IsOpen() && popUp->IsMouseOver(properties.GetWindow()))
        return;
    // SDL gives flipped devices the opposite sign, so it is turned back here to make both kinds
    // scroll alike.
    const int steps = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    // A positive step goes towards the top and stops at row 0: from row 5 two steps lead to row 3,
    // from row 1 to row 0. A step of -1 goes from row 5 to row 6.
    properties.scrollRows_ = std::max(0, properties.scrollRows_ - steps);
    properties.ResetScroll();
}

void FileDropped(DriverContext& context, const std::string& path)
{
    EditorPropertiesWindow& properties = Properties(context);
    if (properties.currentTab_ == EditorPropertiesWindow::AssetsTab) {
        // The importer's number is not always the panel's: panel 2 passes 3 and panel 6 passes 4.
        // Only panel 2 marks the sounds for saving, and only when the import succeeded.
        switch (properties.assetsPanel_) {
        case 0: context.driver.ImportDroppedFile(path, 0); break;
        case 1: context.driver.ImportDroppedFile(path, 1); break;
        case 2:
            if (context.driver.ImportDroppedFile(path, 3))
                context.saves.MarkDirty(SerializerNames::Sound);
            break;
        case 5: context.driver.ImportDroppedFile(path, 5); break;
        case 6: context.driver.ImportDroppedFile(path, 4); break;
        default:
            // Panels without a case of their own hand the file to the first drop-in of the import
            // list, if there is one.
            if (EditorFileDropIn* dropIn = FirstDropIn(properties.importList_))
                dropIn->DropFile(properties.GetWindow(), path);
            break;
        }
    } else if (properties.currentTab_ == EditorPropertiesWindow::PropertiesTab) {
        // A copy, so the loop stays valid even if a drop leads to propertiesList_ being rebuilt.
        const WidgetList boxes = properties.propertiesList_;
        for (EditorUI* widget : boxes)
            if (widget != nullptr && widget->Type() == EditorUI::TextInputKind)
                static_cast<EditorTextInput*>(widget)->DropFile(properties.GetWindow(), path);
    }
    // Runs whatever tab is open, after the handling above. The drop-in itself ignores the file
    // when it is hidden or the mouse is not over it.
    if (EditorFileDropIn* dropIn = FirstDropIn(context.backWindow->GetCurrentList()))
        dropIn->DropFile(context.backWindow->GetWindow(), path);
}

} // namespace KestrinEngine::EditorInput
