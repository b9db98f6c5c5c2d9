// The Space tab: the level's objects as a tree, and the project's spaces.
#include "EditorUI/Properties/SpaceTab.h"

#include "Core/GameObject.h"
#include "EditorUI/Editing/EditorUndoRedoStack.h"
#include "EditorUI/Editing/ProjectSaver.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Properties/PropertiesContext.h"
#include "EditorUI/Properties/ScriptPropertyRows.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorCheckBox.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorException.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Engine.h"
#include "Platform/OS/MessageBox.h"
#include "Platform/OS/ResourcePath.h"
#include "Serialization/SerialObject.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_set>
#include <vector>

namespace KestrinEngine {

namespace {

constexpr int ObjectListPanel = 0;
constexpr int SpacesPanel = 1;
constexpr int RowHeight = EditorUI::RowHeight;
constexpr const char* ObjectDragGroup = "Object Drag";

EditorPropertiesWindow& Window(EditorContext& context)
{
    return *PropertiesContext::Of(context).propertiesWindow;
}

GameObject* LevelSpace(EditorContext& context)
{
    return context.engine->GetSpace();
}

bool IsEditorToolObject(const GameObject& object)
{
    return object.GetName() == "ToolObject" || object.GetName() == "MouseDebug";
}

// The object id that a row's widgets carry as their name; none for a name that is not a decimal number.
std::optional<std::int32_t> ObjectIdOf(const std::string& text)
{
    std::int32_t id = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, id);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return id;
}

// The first object with the id below `root`, depth first in child order.
GameObject* FindInTree(const GameObject& root, std::int32_t id, const char* function)
{
    for (GameObject* child : root.GetChildren()) {
        if (child == nullptr)
            throw EditorException("Null Access", function, "obj was nullptr");
        if (child->GetID() == id)
            return child;
        if (GameObject* found = FindInTree(*child, id, function))
            return found;
    }
    return nullptr;
}

// The level's object that a widget named `name` stands for, or null.
GameObject* FindObjectNamedBy(EditorContext& context, const std::string& name, const char* function)
{
    const std::optional<std::int32_t> id = ObjectIdOf(name);
    GameObject* space = LevelSpace(context);
    return id && space ? FindInTree(*space, *id, function) : nullptr;
}

// `object` is `root` or lies below it.
bool IsInside(const GameObject& root, const GameObject* object)
{
    for (const GameObject* at = object; at != nullptr; at = at->GetParent())
        if (at == &root)
            return true;
    return false;
}

void CollectIds(const GameObject& object, std::unordered_set<std::int32_t>& ids)
{
    ids.insert(object.GetID());
    for (const GameObject* child : object.GetChildren())
        if (child != nullptr)
            CollectIds(*child, ids);
}

// The object and its subtree leave the level without an undo record: the selection goes when it was among
// them, and so do the records about them, which could only fail on them or act on something else.
void ForgetSubtree(EditorContext& context, const GameObject& object)
{
    if (IsInside(object, context.selection.Get()))
        context.selection.Select(nullptr);
    std::unordered_set<std::int32_t> ids;
    CollectIds(object, ids);
    if (EditorUndoRedoStack* undo = PropertiesContext::Of(context).undoRedo)
        undo->DropRecordsOf(ids);
}

// The level being edited is left (another is loaded, or it is emptied for a new space): nothing of it stays
// selected, and no undo record is kept that could bring one of its objects into the next level.
void ForgetLevel(EditorContext& context)
{
    context.selection.Select(nullptr);
    if (EditorUndoRedoStack* undo = PropertiesContext::Of(context).undoRedo)
        undo->Clear();
}

bool LevelFileExists(const std::string& name)
{
    const auto file = Platform::ResolveResourcePath(std::filesystem::path("Resources") / EditorCommands::EditorProject,
                                                    "Level - " + name + ".json");
    std::error_code error;
    return file && std::filesystem::exists(*file, error);
}

// A level of that name exists: it is one of the project's spaces, or its file is in the project's folder.
bool LevelExists(EditorContext& context, const std::string& name)
{
    return Window(context).spaceNames_.contains(name) || LevelFileExists(name);
}

// The level being edited may be renamed to the name: no space has it, and its file, if there is one, is
// this level's own (one it was shown or saved under), so that a rename can be taken back.
bool MayRenameLevelTo(EditorContext& context, const std::string& name)
{
    const EditorPropertiesWindow& window = Window(context);
    return !window.spaceNames_.contains(name) && (window.levelFileNames_.contains(name) || !LevelFileExists(name));
}

// The level space shows the level of that name, as its file holds it (empty when there is none, or for the
// unnamed level): nothing of the level left stays selected or on the undo stack, and the level is clean.
void ShowLevel(EditorContext& context, GameObject& space, const std::string& name)
{
    ForgetLevel(context);
    SerializationManager* serializers = context.serialization;
    serializers->LoadLevel(EditorCommands::EditorProject, name == ProjectSaver::UnnamedLevel ? "" : name, &space);
    // Saving writes the level back into the file it came from, also when that file is missing or names
    // another space; what is shown now is what is on disk.
    space.SetName(name);
    if (SerialObject* level = serializers->Find(SerializerNames::Level))
        level->SetDirty(false);
    Window(context).levelFileNames_.clear();
}

// Asks whether the edits of the level being left are to be saved first (when it has any): false when the
// designer cancels, or the save they asked for failed (with a red line ending in `otherwise`).
bool SaveLevelBeingLeft(EditorContext& context, const std::string& title, const std::string& next,
                        const std::string& otherwise)
{
    if (!context.saves.IsDirty(SerializerNames::Level))
        return true;
    const std::string current = LevelSpace(context)->GetName();
    const int answer = Platform::ShowMessageBox(
        Platform::MessageBoxKind::Information, title,
        "The space " + current + " has unsaved changes. Save them before " + next + "?", {"Yes", "No", "Cancel"}, 2);
    if (answer == 0 && !context.driver.SaveProject("", EditorCommands::EditorProject)) {
        context.messages.Push(EditorColours::Red, "Error: The space was not saved, so " + otherwise);
        return false;
    }
    // A box that could not be shown answered nothing: the unsaved level stays, as on Cancel.
    return answer == 0 || answer == 1;
}

// A space's name names its level file: it must be one plain file name.
bool IsUsableSpaceName(const std::string& name)
{
    return Platform::IsSafeFileName("Level - " + name + ".json");
}

// ---- Rows ----

// A button of the tab on `row`, named `name`, appended to the tab's list.
EditorButton* AddButton(EditorPropertiesWindow& window, const std::string& text, const std::string& name,
                        ActivateFunction function, int x, int row, int width, bool releaseOutside = false)
{
    EditorButton* button = window.Adopt(window.context_.widgets.CreateButton(
        window.GetRenderer(), x, RowHeight * row, width, RowHeight, function, false, releaseOutside, text));
    button->SetName(name);
    button->row_ = row;
    window.spaceList_.push_back(button);
    return button;
}

// The two buttons at the right of an object's or a space's row (at the half and the last quarter of the
// window), both named after the row; the second ends the row.
void AddRowButtons(EditorPropertiesWindow& window, const std::string& name, int row, int width, const char* firstText,
                   ActivateFunction first, const char* secondText, ActivateFunction second)
{
    AddButton(window, firstText, name, first, width / 2, row, width / 4);
    AddButton(window, secondText, name, second, 3 * (width / 4), row, width / 4)->takesRow_ = true;
}

void ObjectButtons(EditorPropertiesWindow& window, const GameObject& object, int row, int width)
{
    AddRowButtons(window, std::to_string(object.GetID()), row, width, "Edit", EditObjectFromSpaceList, "Delete",
                  DeleteObjectFromSpaceList);
}

void AddTopLevelRow(EditorPropertiesWindow& window, GameObject& object, int row, int width)
{
    EditorContext& context = window.context_;
    SDL_Renderer* renderer = window.GetRenderer();
    const std::string id = std::to_string(object.GetID());
    EditorText* label = window.Adopt(context.widgets.CreateText(renderer, object.GetName(), 0, RowHeight * row,
                                                                width / 2, RowHeight, EditorColours::White));
    label->SetName(id);
    label->group_ = ObjectDragGroup;
    label->row_ = row;
    window.spaceList_.push_back(label);

    auto lockBox = std::make_unique<EditorCheckBox>(renderer, context, EditorCheckBox::Lock);
    lockBox->SetPosition(width / 2 - RowHeight, RowHeight * row);
    lockBox->SetSize(RowHeight, RowHeight);
    lockBox->SetName(id);
    lockBox->ticked_ = object.GetLocked();
    lockBox->activateFunction_ = SetLockedOnCurrentGameObject;
    lockBox->row_ = row;
    window.spaceList_.push_back(window.Adopt(std::move(lockBox)));

    ObjectButtons(window, object, row, width);
}

void AddLabel(EditorPropertiesWindow& window, const std::string& text, int row, int width)
{
    EditorText* label = window.Adopt(window.context_.widgets.CreateText(window.GetRenderer(), text, 0, RowHeight * row,
                                                                        width, RowHeight, EditorColours::White));
    label->row_ = row;
    label->takesRow_ = true;
    window.spaceList_.push_back(label);
}

EditorTextInput* AddNameBox(EditorPropertiesWindow& window, const std::string& name, const std::string& text,
                            ActivateFunction function, int row, int width)
{
    auto box = std::make_unique<EditorTextInput>(window.GetRenderer(), window.context_, 1);
    box->SetPosition(0, RowHeight * row);
    box->SetSize(width / 2, RowHeight);
    box->SetRejects(false, false);
    box->SetName(name);
    box->SetValue(text, 0);
    box->activateFunction_ = function;
    box->row_ = row;
    box->takesRow_ = true;
    EditorTextInput* shown = window.Adopt(std::move(box));
    window.spaceList_.push_back(shown);
    return shown;
}

void AddObjectListPanel(EditorPropertiesWindow& window, int& row, int width)
{
    AddLabel(window, "Object List", row, width / 2);
    row += 2;
    GameObject* space = LevelSpace(window.context_);
    if (space == nullptr)
        return;
    for (GameObject* object : space->GetChildren()) {
        if (object == nullptr)
            throw EditorException("Null Access", "SwitchPropertiesToSpace", "obj was nullptr");
        if (IsEditorToolObject(*object) || object->IsMarkedForDestruction())
            continue;
        AddTopLevelRow(window, *object, row, width);
        row += 1;
        for (GameObject* child : object->GetChildren()) {
            if (child == nullptr)
                throw EditorException("Null Access", "SwitchPropertiesToSpace", "child was nullptr");
            AddUIForChildren(window, child, row, 1);
        }
    }
}

void AddSpacesPanel(EditorPropertiesWindow& window, int& row, int width)
{
    EditorContext& context = window.context_;
    SDL_Renderer* renderer = window.GetRenderer();
    const GameObject* space = LevelSpace(context);
    AddLabel(window, "Spaces", 4, width / 2);
    AddLabel(window, "Current Space", 6, width / 4);
    AddNameBox(window, "Current Space", space ? space->GetName() : std::string(), RenameCurrentSpaceCall, 7, width);
    AddLabel(window, "New Space", 9, width / 4);
    EditorTextInput* newName = AddNameBox(window, "Space Name Input", "", SetNewSpaceNameCall, 10, width);
    newName->takesRow_ = false;
    AddButton(window, "Create Space", "New Space", CreateSpaceCall, width / 2, 10, width / 4)->takesRow_ = true;
    AddLabel(window, "Space List", 12, width / 4);

    std::vector<std::string> names(window.spaceNames_.begin(), window.spaceNames_.end());
    std::sort(names.begin(), names.end());
    row = 13;
    for (const std::string& name : names) {
        EditorText* label = window.Adopt(
            context.widgets.CreateText(renderer, name, 0, RowHeight * row, width / 2, RowHeight, EditorColours::White));
        label->row_ = row;
        window.spaceList_.push_back(label);
        AddRowButtons(window, name, row, width, "Load Space", LoadSpaceCall, "Delete Space", DeleteSpaceCall);
        ++row;
    }
}

} // namespace

// ---- The builder ----

void EditorPropertiesWindow::SwitchPropertiesToSpace()
{
    currentTab_ = SpaceTab;
    const int width = Width();
    spaceList_.clear();
    AddSideBarButtons(spaceList_, 25, 2);
    int row = 4;
    if (spacePanel_ == ObjectListPanel)
        AddObjectListPanel(*this, row, width);
    else if (spacePanel_ == SpacesPanel)
        AddSpacesPanel(*this, row, width);
    rowCount_ = row;
    SetTabTargetsInList(spaceList_);
}

void AddUIForChildren(EditorPropertiesWindow& window, GameObject* object, int& row, int depth)
{
    if (object == nullptr)
        return;
    const int width = window.Width();
    AddButton(window, object->GetName(), std::to_string(object->GetID()), DragToParentCall, 10 * depth, row, width / 2,
              true)
        ->group_ = ObjectDragGroup;
    ObjectButtons(window, *object, row, width);
    row += 1;
    for (GameObject* child : object->GetChildren()) {
        if (child == nullptr)
            throw EditorException("Null Access", "AddUIForChildren", "child was nullptr");
        AddUIForChildren(window, child, row, depth + 1);
    }
}

// ---- The object rows ----

void DeleteObjectFromSpaceList(EditorContext& context)
{
    if (!Platform::AskYesNo("Deleting Yes", "Are you sure you want to delete this Object?", false))
        return;
    GameObject* object = FindObjectNamedBy(context, context.activation.GetName(), "DeleteObjectFromSpaceList");
    if (object == nullptr) {
        context.messages.Push(EditorColours::Red, "Did not find object");
        return;
    }
    ForgetSubtree(context, *object);
    object->Delete();
    Window(context).Refresh();
    context.saves.MarkLevelDirty();
}

void EditObjectFromSpaceList(EditorContext& context)
{
    EditorPropertiesWindow& window = Window(context);
    window.currentTab_ = EditorPropertiesWindow::PropertiesTab;
    window.propertiesList_.clear();
    window.OpenObjectEditor(context.selection.Get());
    if (GameObject* object = FindObjectNamedBy(context, context.activation.GetName(), "EditObjectFromSpaceList"))
        context.selection.Select(object);
}

void DragToParentCall(EditorContext& context)
{
    EditorPropertiesWindow& window = Window(context);
    const std::string draggedName = context.activation.GetName();
    const WidgetList rows = window.spaceList_;
    EditorUI* target = nullptr;
    for (EditorUI* widget : rows) {
        if (widget == nullptr)
            throw EditorException("Null Access", "DragToParentCall", "UI was nullptr");
        if (widget->IsMouseOver(window.GetWindow())) {
            target = widget;
            break;
        }
    }
    if (target == nullptr)
        return;
    const std::optional<std::int32_t> draggedId = ObjectIdOf(draggedName);
    const std::optional<std::int32_t> targetId = ObjectIdOf(target->GetName());
    if (draggedId && targetId && *draggedId == *targetId) {
        window.Refresh();
        return;
    }
    GameObject* dragged = FindObjectNamedBy(context, draggedName, "DragToParentCall");
    GameObject* parent = FindObjectNamedBy(context, target->GetName(), "DragToParentCall");
    if (dragged == nullptr) {
        context.messages.Push(EditorColours::Red, "Child Wasn't found in space" + draggedName);
    } else if (parent == nullptr) {
        context.messages.Push(EditorColours::Red, "Parent Wasn't found in space" + target->GetName());
    } else if (!IsInside(*dragged, parent) && parent != dragged->GetParent()) {
        parent->AddChild(dragged);
        context.saves.MarkLevelDirty();
    }
    window.Refresh();
}

// ---- The spaces panel ----

void SetNewSpaceNameCall(EditorContext& context)
{
    // Only a name to create a space with: nothing saved changes.
    context.project.SetNewSpaceName(context.activation.GetText());
}

void RenameCurrentSpaceCall(EditorContext& context)
{
    GameObject* space = LevelSpace(context);
    if (space == nullptr)
        return;
    const std::string name = context.activation.GetText();
    const std::string current = space->GetName();
    if (name == current)
        return;
    // The box renames with every edit, so each refusal keeps the last good name until the text is one.
    if (name.empty()) {
        context.messages.Push(EditorColours::Red, "Error: Space has no name. Cannot rename space.");
        return;
    }
    if (!IsUsableSpaceName(name)) {
        context.messages.Push(EditorColours::Red, "Error: A space name cannot name a folder. Cannot rename space.");
        return;
    }
    if (!MayRenameLevelTo(context, name)) {
        context.messages.Push(EditorColours::Red, "Error: This space name is already taken.");
        return;
    }
    // The name it leaves names no other level's file: it may be taken back.
    if (current != ProjectSaver::UnnamedLevel)
        Window(context).levelFileNames_.insert(current);
    std::unordered_set<std::string>& names = Window(context).spaceNames_;
    names.erase(current);
    names.insert(name);
    space->SetName(name);
    // The level and the project's list of spaces are saved under the new name; a project that starts on this
    // space starts on it under its new name.
    context.saves.MarkLevelDirty();
    std::string& startLevel = Window(context).startLevel_;
    if (startLevel == current) {
        startLevel = name;
        context.saves.MarkDirty(SerializerNames::Project);
    }
}

void CreateSpaceCall(EditorContext& context)
{
    const std::string name = context.project.GetNewSpaceName();
    bool refused = false;
    if (context.driver.GetProjectName().empty()) {
        context.messages.Push(EditorColours::Red, "Error: No project name selected. Cannot save level.");
        refused = true;
    }
    if (name == ProjectSaver::UnnamedLevel) {
        context.messages.Push(EditorColours::Purple, "Warning: Space is named Space. Don't name it Space.");
        refused = true;
    }
    if (name.empty()) {
        context.messages.Push(EditorColours::Red, "Error: Space has no name. Cannot save space.");
        refused = true;
    } else if (!IsUsableSpaceName(name)) {
        context.messages.Push(EditorColours::Red, "Error: A space name cannot name a folder. Cannot save space.");
        refused = true;
    }
    if (!name.empty() && LevelExists(context, name)) {
        context.messages.Push(EditorColours::Red, "Error: This space name is already taken.");
        return;
    }
    if (refused)
        return;

    GameObject* space = LevelSpace(context);
    if (space == nullptr || !SaveLevelBeingLeft(context, "Creating Space", "creating " + name, "no space was created."))
        return;
    // The new space is the emptied level under its new name; it is listed once the next save writes its file.
    EditorPropertiesWindow& window = Window(context);
    ForgetLevel(context);
    space->MarkChildrenForDestruction();
    space->SetName(name);
    window.levelFileNames_.clear();
    window.Refresh();
    context.saves.MarkLevelDirty();
}

void LoadSpaceCall(EditorContext& context)
{
    const std::string name = context.activation.GetName();
    GameObject* space = LevelSpace(context);
    if (space == nullptr)
        return;
    if (!IsUsableSpaceName(name)) {
        context.messages.Push(EditorColours::Red, "Error: The space \"" + name + "\" cannot name a level file.");
        return;
    }
    // A level left without saving its edits stays unlisted when no file of it was ever written.
    if (!SaveLevelBeingLeft(context, "Loading Space", "loading " + name, name + " was not loaded."))
        return;
    ShowLevel(context, *space, name);
    EditorPropertiesWindow& window = Window(context);
    window.spacePanel_ = SpacesPanel;
    window.rebuildSpace_ = true;
}

void DeleteSpaceCall(EditorContext& context)
{
    if (!Platform::AskYesNo("Deleting Space", "Are you sure you want to delete this Space?", false))
        return;
    const std::string name = context.activation.GetName();
    GameObject* space = LevelSpace(context);
    EditorPropertiesWindow& window = Window(context);
    window.spaceNames_.erase(name);
    // The deleted level is not kept on show, where the next save would list it again: the editor goes to the
    // start level, else the first space listed, else an empty unnamed level. Its file stays on disk.
    if (space != nullptr && space->GetName() == name) {
        std::string next = ProjectSaver::UnnamedLevel;
        if (window.spaceNames_.contains(window.startLevel_))
            next = window.startLevel_;
        else if (!window.spaceNames_.empty())
            next = *std::min_element(window.spaceNames_.begin(), window.spaceNames_.end());
        ShowLevel(context, *space, next);
    }
    // A project that starts on the deleted space would list it again when read: it starts on the space shown
    // now, or on none until one is chosen.
    if (window.startLevel_ == name) {
        const std::string shown = space != nullptr ? space->GetName() : std::string();
        window.startLevel_ = window.spaceNames_.contains(shown) ? shown : std::string();
        context.messages.Push(EditorColours::Purple,
                              window.startLevel_.empty()
                                  ? "The start level was deleted: choose another one on the Export/Links tab."
                                  : "The start level is now " + window.startLevel_ + ".");
    }
    window.spacePanel_ = ObjectListPanel;
    window.rebuildSpace_ = true;
    context.saves.MarkDirty(SerializerNames::Project);
}

void ShowObjectListCall(EditorContext& context)
{
    context.driver.RunKeyCommand({EditorKeyAction::ShowSpaceTab, 0, 0, ObjectListPanel});
}

void ShowSpacesCall(EditorContext& context)
{
    context.driver.RunKeyCommand({EditorKeyAction::ShowSpaceTab, 0, 0, SpacesPanel});
}

} // namespace KestrinEngine
