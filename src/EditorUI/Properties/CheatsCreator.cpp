// The cheats page.
#include "EditorUI/Properties/CheatsCreator.h"

#include "Core/CheatCreator.h"
#include "Core/InputManager.h"
#include "Core/TemplateText.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Properties/ExportTab.h"
#include "EditorUI/Properties/PropertiesContext.h"
#include "EditorUI/Properties/PropertiesListBuilder.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorChooserButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Engine.h"
#include "Platform/OS/JoinText.h"
#include "Platform/OS/MessageBox.h"

#include <algorithm>
#include <string>
#include <vector>

namespace KestrinEngine {

namespace {

constexpr const char* LineBoxNames[] = {"Cheat Name 1", "Cheat Name 2", "Cheat Name 3"};
constexpr const char* KeyChooserName = "Key Name";
constexpr const char* NameBoxName = "Command Name";
// "Edit" shows a cheat's line in parts of this many characters, one per line box, the rest in the last.
constexpr std::size_t LinePartLength = 45;
// The cheat rows start at this row and take four rows each.
constexpr int FirstCheatRow = 22;
constexpr int RowsPerCheat = 4;

// The page's rows are a 25th of the window's height high.
int RowUnit(const PropertiesListBuilder& page)
{
    return page.Height() / 25;
}

EditorText* AddLabel(PropertiesListBuilder& page, const std::string& text, int x, int row, int w, int rows = 1)
{
    const int u = RowUnit(page);
    return page.Label(text, x, row * u, w, rows * u, row);
}

EditorButton* AddButton(PropertiesListBuilder& page, const std::string& text, ActivateFunction function, int x, int row,
                        int w)
{
    const int u = RowUnit(page);
    return page.Button(text, function, x, row * u, w, u, row);
}

void AddTextBox(PropertiesListBuilder& page, const char* name, int x, int row, int w)
{
    const int u = RowUnit(page);
    page.TextBox(name, x, row * u, w, u, row);
}

void AddKeyChooser(PropertiesListBuilder& page, const std::vector<std::string>& keys, int x, int row, int w)
{
    const int u = RowUnit(page);
    EditorChooserButton* chooser = page.Chooser(false, x, row * u, w, u, row);
    chooser->SetName(KeyChooserName);
    for (const std::string& key : keys)
        chooser->AddOption(key, EditorColours::White);
}

// Every widget of a cheat's row tells which cheat it is.
template <class Widget>
void MarkCheat(Widget* widget, const Cheat& cheat)
{
    widget->SetName(cheat.name);
    widget->group_ = cheat.command;
    widget->SetTag(cheat.key);
}

void AddCheatRow(PropertiesListBuilder& page, const Cheat& cheat, int row)
{
    const int w = page.Width();
    MarkCheat(AddLabel(page, cheat.command, 0, row, w, 2), cheat);
    MarkCheat(AddLabel(page, cheat.key, 0, row + 2, w / 4), cheat);
    MarkCheat(AddLabel(page, cheat.name, w / 4, row + 2, w / 4), cheat);
    MarkCheat(AddButton(page, "Delete", DeleteCheatCall, w / 2, row + 2, w / 4), cheat);
    MarkCheat(AddButton(page, "Edit", EditCheatCall, 3 * (w / 4), row + 2, w / 4), cheat);
}

EditorTextInput* FindTextBox(const WidgetList& list, const std::string& name)
{
    for (EditorUI* widget : list)
        if (widget != nullptr && widget->Type() == EditorUI::TextInputKind && widget->GetName() == name)
            return static_cast<EditorTextInput*>(widget);
    return nullptr;
}

EditorChooserButton* FindChooser(const WidgetList& list, const std::string& name)
{
    for (EditorUI* widget : list)
        if (widget != nullptr && widget->Type() == EditorUI::ChooserButtonKind && widget->GetName() == name)
            return static_cast<EditorChooserButton*>(widget);
    return nullptr;
}

std::string TextOf(const WidgetList& list, const std::string& name)
{
    const EditorTextInput* box = FindTextBox(list, name);
    return box != nullptr ? box->GetText() : std::string();
}

// Part `index` of a cheat's line as the line boxes show it: the last box holds all the rest, so that a save
// joins the whole line again however long it is.
std::string LinePart(const std::string& command, std::size_t index)
{
    const std::size_t from = index * LinePartLength;
    if (command.size() <= from)
        return std::string();
    const bool last = index + 1 == std::size(LineBoxNames);
    return command.substr(from, last ? std::string::npos : LinePartLength);
}

void RewriteScript(EditorContext& context)
{
    if (EditorCheats(context).WriteCheatScript() != GeneratorResult::Created)
        context.messages.Push(EditorColours::Red, "Error: The cheat script could not be written.");
}

// Asked before the list changes: a script of that name that the cheats creator did not write is replaced
// only when the user says so; kept, nothing changes.
bool MayRewriteScript(EditorContext& context)
{
    CheatCreator& cheats = EditorCheats(context);
    if (cheats.MayReplaceScript())
        return true;
    context.messages.Push(EditorColours::White,
                          "Kept " + cheats.ScriptPath().string() + ": the cheats were not changed.");
    return false;
}

} // namespace

CheatCreator& EditorCheats(EditorContext& context)
{
    CheatCreator& cheats = *context.engine->GetCheatCreator();
    cheats.ReadCheatScript();
    return cheats;
}

void BuildCheatsPage(PropertiesListBuilder& page, int& row)
{
    EditorContext& context = page.Context();
    const int w = page.Width();
    AddLabel(page, "Cheats Creator", w / 4, 8, w / 2, 2);
    AddLabel(page, "Script Line to Run", 0, 11, w / 2);
    for (int line = 0; line < 3; ++line)
        AddTextBox(page, LineBoxNames[line], 0, 12 + line, w);
    AddLabel(page, "Trigger Key", 0, 15, w / 2);
    AddKeyChooser(page, context.engine->Input().KeyNames(), w / 2, 15, w / 2);
    AddLabel(page, "Command Name", 0, 16, w / 2);
    AddTextBox(page, NameBoxName, w / 2, 16, w / 2);
    AddButton(page, "Save Cheat", SaveCheatCall, 0, 17, w / 2);
    AddLabel(page, "Cheat List", w / 4, 19, w / 2, 2);
    row = FirstCheatRow;
    for (const auto& cheat : EditorCheats(context).GetCheats()) {
        AddCheatRow(page, *cheat, row);
        row += RowsPerCheat;
    }
}

void ShowCheatsPageCall(EditorContext& context)
{
    EditorPropertiesWindow& window = *PropertiesContext::Of(context).propertiesWindow;
    window.exportPage_ = CheatsPage;
    window.Refresh();
}

void SaveCheatCall(EditorContext& context)
{
    const WidgetList& list = PropertiesContext::Of(context).propertiesWindow->exportList_;
    std::string command;
    for (const char* box : LineBoxNames)
        command += TextOf(list, box);
    // A cheat is one line of Lua: line breaks that a paste brings in are dropped.
    command.erase(std::remove_if(command.begin(), command.end(), [](char c) { return c == '\n' || c == '\r'; }),
                  command.end());
    const EditorChooserButton* chooser = FindChooser(list, KeyChooserName);
    const std::string key = chooser != nullptr ? chooser->GetSelectedText() : std::string();
    std::string name = TextOf(list, NameBoxName);
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());

    if (key.empty() || key == "Unknown") {
        context.messages.Push(EditorColours::Red, "Error: Key name cannot be empty.");
        return;
    }
    if (name.empty()) {
        context.messages.Push(EditorColours::Red, "Error: Command cannot be empty");
        return;
    }
    // The script reads the key from the scripts' table Keys: a key missing there would stop every cheat.
    if (!Input::InputManager::InScriptKeys(Input::InputManager::StringToCode(key))) {
        context.messages.Push(EditorColours::Red, "Error: Scripts cannot read the key " + key + "; choose another.");
        return;
    }
    // The name becomes part of a Lua name in the script.
    if (!TemplateText::IsIdentifier(name)) {
        context.messages.Push(EditorColours::Red, "Error: \"" + name +
                                                      "\" is no cheat name: use letters, digits and underscores, "
                                                      "not starting with a digit.");
        return;
    }
    CheatCreator& cheats = EditorCheats(context);
    // One key fires one cheat: a second would run both lines on every press.
    if (const Cheat* other = cheats.FindCheatOnKey(key, name)) {
        context.messages.Push(EditorColours::Red, "Error: The cheat " + other->name + " already uses the key " + key +
                                                      "; choose another.");
        return;
    }
    const std::vector<std::string> controls = cheats.ControlUsesOf(key);
    if (Cheat* existing = cheats.FindCheat(name)) {
        if (!Platform::AskYesNo("Overwriting Cheat", "This will overwrite a cheat of the same name. Continue?", false))
            return;
        if (!MayRewriteScript(context))
            return;
        existing->command = command;
        existing->key = key;
        context.messages.Push(EditorColours::Green, "Overwrote Cheat");
    } else {
        if (!MayRewriteScript(context) || !cheats.AddCheat(command, key, name))
            return;
        context.messages.Push(EditorColours::Green, "Created Cheat");
    }
    if (!controls.empty()) {
        context.messages.Push(EditorColours::Yellow, "Warning: " + key + " is one of the game's controls (" +
                                                         Platform::JoinText(controls, "; ") +
                                                         "): the cheat also fires whenever it is pressed for that.");
    }
    RewriteScript(context);
    PropertiesContext::Of(context).propertiesWindow->Refresh();
}

void EditCheatCall(EditorContext& context)
{
    const std::string command = context.activation.GetGroup();
    const WidgetList& list = PropertiesContext::Of(context).propertiesWindow->exportList_;
    for (std::size_t part = 0; part < std::size(LineBoxNames); ++part)
        if (EditorTextInput* box = FindTextBox(list, LineBoxNames[part]))
            box->SetValue(LinePart(command, part));
    if (EditorChooserButton* chooser = FindChooser(list, KeyChooserName))
        chooser->SelectOption(false, context.activation.GetTag());
    if (EditorTextInput* box = FindTextBox(list, NameBoxName))
        box->SetValue(context.activation.GetName());
}

void DeleteCheatCall(EditorContext& context)
{
    if (!Platform::AskYesNo("Deleting Cheat", "Are you sure you want to delete this cheat?", false) ||
        !MayRewriteScript(context))
        return;
    EditorCheats(context).RemoveCheat(context.activation.GetName());
    // The script follows the list at once, so that the deleted cheat neither runs nor comes back next run.
    RewriteScript(context);
    PropertiesContext::Of(context).propertiesWindow->Refresh();
}

} // namespace KestrinEngine
