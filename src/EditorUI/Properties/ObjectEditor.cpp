// The object editor (tab 0): the selection's title, name, component and script sections, and the choosers
// that add a script or a component.
#include "EditorUI/Properties/ObjectEditor.h"

#include "EditorUI/Properties/ArchetypesTab.h"
#include "EditorUI/Properties/ComponentSections.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Properties/ScriptPropertyRows.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorChooserButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorContext.h"
#include "EditorUI/Widgets/EditorException.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Scripting/LuaComponent.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace KestrinEngine {

namespace {

// The object editor is one flat list of widgets, and their order together with takesRow_ decides
// the rows. OpenObjectEditor builds that list from the top with a running row number, filling
// pendingPropertiesList_ and then raising rebuildProperties_. LayOutObjectEditor gets the same
// rows from the finished list alone, so whoever adds or removes widgets in place can call it
// afterwards. The two must agree: a widget that ends a row here has to carry takesRow_, or the
// next layout puts the following widgets on top of it.
constexpr const char* ComponentScriptFolder = "Resources/Scripts/Components";

// The rows of one object editor as they are made, each widget owned by the window.
class ObjectEditorRows {
public:
    ObjectEditorRows(EditorPropertiesWindow& window, WidgetList& rows) : window_(window), rows_(rows) { }

    EditorText* Label(const std::string& text, int x, int row, int width)
    {
        EditorText* label =
            window_.Adopt(window_.context_.widgets.CreateText(window_.GetRenderer(), text, x, EditorUI::RowHeight * row,
                                                              width, EditorUI::RowHeight, EditorColours::White));
        return Append(label, row);
    }
    EditorButton* Button(const std::string& text, int x, int row, int width, ActivateFunction function)
    {
        EditorButton* button = window_.Adopt(
            window_.context_.widgets.CreateButton(window_.GetRenderer(), x, EditorUI::RowHeight * row, width,
                                                  EditorUI::RowHeight, function, false, false, text));
        return Append(button, row);
    }
    // A chooser without the sound-cue list.
    EditorChooserButton* Chooser(const std::string& name, int x, int row, int width)
    {
        auto chooser = std::make_unique<EditorChooserButton>(window_.GetRenderer(), window_.context_, false, true);
        chooser->SetPosition(x, EditorUI::RowHeight * row);
        chooser->SetSize(width, EditorUI::RowHeight);
        chooser->SetName(name);
        // The choosers made here stand last on their row, so the chooser is what ends it.
        chooser->takesRow_ = true;
        return Append(window_.Adopt(std::move(chooser)), row);
    }
    // The list gets a plain pointer, so the widget must already be adopted by the window.
    template <class Widget>
    Widget* Append(Widget* widget, int row)
    {
        widget->row_ = row;
        rows_.push_back(widget);
        return widget;
    }
    // Row numbers are not touched here, so these widgets must come with their own.
    void Append(const WidgetList& widgets) { rows_.insert(rows_.end(), widgets.begin(), widgets.end()); }

private:
    EditorPropertiesWindow& window_;
    WidgetList& rows_;
};

bool IsHidden(const std::vector<std::string>& hidden, const char* name)
{
    return std::find(hidden.begin(), hidden.end(), name) != hidden.end();
}

} // namespace

EditorUI* FindWidgetNamed(const WidgetList& list, const std::string& name)
{
    const std::size_t at = IndexOfWidgetNamed(list, name);
    return at == list.size() ? nullptr : list[at];
}

// Null entries are skipped, and with duplicate names the first one wins. Script sections all give
// their delete button the same name, so a search for it finds the first script's.
std::size_t IndexOfWidgetNamed(const WidgetList& list, const std::string& name)
{
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const EditorUI* widget) { return widget && widget->GetName() == name; });
    return static_cast<std::size_t>(found - list.begin());
}

// Position() already holds the scroll offset, so it is taken off first. With an offset of 30, a
// widget at 130 is handed over as 100; without this it would drift sideways on every layout.
void PlaceOnRow(EditorUI& widget, int row)
{
    // SetPosition adds the scroll offset again.
    widget.SetPosition(static_cast<int>(widget.Position().x - widget.offset_.x), EditorUI::RowHeight * row);
    widget.row_ = row;
}

// The side bar stands on row 2 and its row-ending widget moves the counter to 4. The heading then
// ends row 4, the archetype buttons row 5 and the name box row 6, so the first section lands on
// row 7, which is FirstSectionRow.
int LayOutObjectEditor(const WidgetList& list)
{
    int row = 2;
    bool sideBarDone = false;
    for (EditorUI* widget : list) {
        // Widgets before the null entry have already been moved when this throws.
        if (widget == nullptr)
            throw EditorException("Null Access", "LayOutObjectEditor", "UI was nullptr");
        PlaceOnRow(*widget, row);
        if (widget->takesRow_) {
            row += sideBarDone ? 1 : 2;
            sideBarDone = true;
        }
    }
    return row;
}

std::vector<std::string> ComponentScriptNames()
{
    std::vector<std::string> names;
    std::error_code error;
    // The error-code overloads do not throw. A folder that cannot be opened gives an empty list,
    // and a failure on the way ends the loop with the names read so far.
    for (std::filesystem::directory_iterator entry(ComponentScriptFolder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string file = entry->path().filename().string();
        const std::size_t dot = file.rfind('.');
        // The part after the last dot must match exactly, case included: "Door.lua" passes,
        // "Door.LUA" and "Door.lua.bak" do not.
        if (dot == std::string::npos || file.compare(dot + 1, std::string::npos, "lua") != 0)
            continue;
        if (file == "EventManager.lua" || file == "lua_reader.lua")
            continue;
        // The test above proved the name ends in ".lua", so cutting four characters is in range:
        // "Door.lua" has 8 and leaves "Door".
        names.push_back(file.substr(0, file.size() - 4));
    }
    // The folder's own order differs between file systems; byte order is the same everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

void FillLuaScriptChooser(EditorChooserButton& chooser, const GameObject& object)
{
    const LuaComponent* scripts = object.GetComponent<LuaComponent>();
    for (const std::string& name : ComponentScriptNames())
        if (scripts == nullptr || scripts->GetScript(name).IsNil())
            chooser.AddOption(name, EditorColours::White);
}

void EditorPropertiesWindow::OpenObjectEditor(GameObject* object)
{
    // The pending list and the rebuild flag stay as they were when there is no object.
    if (object == nullptr)
        return;
    namespace Names = ObjectEditorNames;
    const int width = Width();
    // The widgets of the list handed over before stay while another list holds them, else they go at the end
    // of the frame.
    pendingPropertiesList_.clear();
    AddSideBarButtons(pendingPropertiesList_, 25, 2);
    ObjectEditorRows rows(*this, pendingPropertiesList_);
    // The label has to end its row because nothing else stands on row 4.
    rows.Label("Object Editor", 0, 4, width / 2)->takesRow_ = true;

    int row = 5;
    rows.Button("New Archetype", 0, row, width / 2, NewArchetypeCall)->SetName("Archetype");
    EditorButton* overwrite = rows.Button("Overwrite Archetype", width / 2, row, width / 2, OverwriteArchetypeCall);
    overwrite->SetName("Overwrite Archetype");
    overwrite->takesRow_ = true;
    ++row;

    rows.Label("Name", 0, row, width / 4);
    auto nameBox = std::make_unique<EditorTextInput>(renderer_, context_, 1);
    nameBox->SetPosition(width / 4, EditorUI::RowHeight * row);
    // The division comes first, so the box is three whole quarters: a width of 402 gives 300 after
    // a label of 100, and 2 pixels stay free at the right.
    nameBox->SetSize(3 * (width / 4), EditorUI::RowHeight);
    nameBox->SetName(Names::NameBox);
    nameBox->EditObjectName();
    nameBox->SetRejects(false, false);
    nameBox->SetValue(object->GetName(), 0);
    nameBox->takesRow_ = true;
    rows.Append(Adopt(std::move(nameBox)), row);
    ++row;

    for (const ComponentSectionType& type : ComponentSectionTypes()) {
        // Sections start at row 7, so at most 13 fit, on rows 7 to 19, and later types are left
        // out. The script sections below have no such limit.
        if (row == Names::SectionRowLimit)
            break;
        // A hidden or absent type uses no row, so the sections shown stay closely stacked.
        if (IsHidden(hiddenComponentNames_, type.name) || !type.present(*object))
            continue;
        rows.Append(NewComponentSection(*this, type, row, width));
        ++row;
    }

    if (const LuaComponent* scripts = object->GetComponent<LuaComponent>()) {
        for (const LuaBox& script : scripts->GetScripts()) {
            EditorButton* header = rows.Button(script.name, 0, row, (width / 5) * 3, ToggleLuaScriptProperties);
            header->sectionHeader_ = true;
            // The delete buttons of all scripts share one name, so the group is what ties a header
            // and its button to their script.
            header->group_ = script.name;
            EditorButton* remove = rows.Button("Delete Component", (width / 5) * 3, row, (width / 5) * 2,
                                               RemoveLuaScriptFromCurrentObject);
            remove->group_ = script.name;
            remove->SetName(Names::DeleteScriptButton);
            // The delete button is appended after the header and ends the row for both. Set on the
            // header instead, it would push the button one row down at the next layout.
            remove->takesRow_ = true;
            ++row;
        }
    }

    EditorButton* addScript = rows.Button("Add Lua Script", 0, row, width / 4, AddLuaScriptToCurrentObject);
    addScript->SetName(Names::AddLuaButton);
    addScript->sectionHeader_ = true;
    // The chooser ends this row, and the button before it must not.
    FillLuaScriptChooser(*rows.Chooser(Names::AddLuaChooser, width / 4, row, 3 * (width / 4)), *object);
    ++row;

    EditorButton* addComponent = rows.Button("Add Component", 0, row, width / 4, AddComponentCall);
    addComponent->SetName(Names::AddComponentButton);
    addComponent->sectionHeader_ = true;
    rows.Append(NewAddComponentChooser(*this, *object, row, width, ChooserOrder::ByteOrder), row);

    rebuildProperties_ = true;
    SetTabTargetsInList(pendingPropertiesList_);
    // The row is not advanced after the last chooser, so this is that chooser's own row. Two
    // component sections on rows 7 and 8 and one script on row 9 put "Add Lua Script" on row 10
    // and this one on row 11.
    rowCount_ = row;
}

} // namespace KestrinEngine
