// The object editor's script sections and the Space tab's lock boxes.
#include "EditorUI/Properties/ScriptPropertyRows.h"

#include "AudioEngine/BankEngine.h"
#include "Core/GameException.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/ResourceManager.h"
#include "EditorUI/Editing/LevelListManager.h"
#include "EditorUI/Properties/ComponentSections.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Properties/LuaScriptFunctions.h"
#include "EditorUI/Properties/ObjectEditor.h"
#include "EditorUI/Properties/PropertiesContext.h"
#include "EditorUI/Properties/ScriptPropertyKinds.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorCheckBox.h"
#include "EditorUI/Widgets/EditorChooserButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorException.h"
#include "EditorUI/Widgets/EditorRangeSlider.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Engine.h"
#include "Graphics/SpineSkeleton.h"
#include "Scripting/LuaComponent.h"
#include "Scripting/LuaScript.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"

#include <lua.hpp>

#include <algorithm>
#include <charconv>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <unordered_set>

namespace KestrinEngine {

namespace {

constexpr int RowHeight = EditorUI::RowHeight;
constexpr const char* ComponentScriptFolder = "Resources/Scripts/Components/";
constexpr const char* DeleteButtonText = "Delete Component";

EditorPropertiesWindow& Window(EditorContext& context)
{
    // The window pointer is not checked, so the handlers here may run only while the properties
    // context has its window.
    return *PropertiesContext::Of(context).propertiesWindow;
}

std::vector<std::string> Sorted(const std::unordered_set<std::string>& names)
{
    // An unordered_set has no dependable order; sorting keeps the choosers the same from one
    // opening to the next. The order is by character code, so "Zombie" comes before "apple".
    std::vector<std::string> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

const LuaBox* FindLuaBox(const GameObject& object, const std::string& scriptName)
{
    // Null both for an object without a LuaComponent and for one whose component lacks this
    // script; callers that cannot go on without the box use GetLuaBox, which throws instead.
    const LuaComponent* scripts = object.GetComponent<LuaComponent>();
    return scripts ? scripts->FindScript(scriptName) : nullptr;
}

// The property's value in the script's instance; nil when reading it raises a Lua error.
Lua::LuaRef ReadProperty(const LuaBox& box, const std::string& property)
{
    try {
        return box.Get(property);
    } catch (const Lua::LuaException& error) {
        // The nil returned here ends up as 0, as empty text or as an unticked box, so one
        // unreadable property does not keep the script's other rows from being built.
        LogMessage("The property " + property + " of " + box.name + " could not be read: " + error.what(), Warning);
        return Lua::LuaRef(box.instance.State());
    }
}

// Strings and numbers as Lua writes them; any other value as no text.
std::string ValueText(const Lua::LuaRef& value)
{
    const int type = value.Type();
    return type == LUA_TSTRING || type == LUA_TNUMBER ? value.ToString() : std::string();
}

// The value as Lua converts it to a number (numbers, and strings that read as one); 0 for anything else.
float ValueNumber(const Lua::LuaRef& value)
{
    lua_State* state = value.State();
    // lua_tonumber works on a stack slot, so the value is pushed, read and popped again; without
    // the pop each call would leave one more entry on the Lua stack. The string "12" gives 12, a
    // table or nil gives 0.
    value.Push();
    const auto number = static_cast<float>(lua_tonumber(state, -1));
    lua_pop(state, 1);
    return number;
}

// True in Lua's sense: anything but nil and false.
bool ValueIsTrue(const Lua::LuaRef& value)
{
    lua_State* state = value.State();
    value.Push();
    // Lua counts 0 and the empty string as true, so a property holding the number 0 shows a ticked
    // box.
    const bool truth = lua_toboolean(state, -1) != 0;
    lua_pop(state, 1);
    return truth;
}

std::vector<std::string> AnimationNames(const std::string& skeletonName)
{
    if (gResourceManager == nullptr || skeletonName.empty())
        return {};
    const SpineSkeleton* skeleton = gResourceManager->GetResource<SpineSkeleton>(0, skeletonName);
    // A skeleton still loading has no names yet.
    return skeleton != nullptr && skeleton->IsLoaded() ? skeleton->GetAnimationNames() : std::vector<std::string>{};
}

// "##<script>" and the names of the functions the script defines, for every component script.
std::vector<std::string> FunctionOptions()
{
    std::vector<std::string> options;
    for (const std::string& script : ComponentScriptNames()) {
        options.push_back("##" + script);
        for (std::string function : GetLuaScriptFunctions(ComponentScriptFolder + script + ".lua")) {
            // Keeps the bare name: "Update (self)" is cut to "Update " at the bracket, and the
            // erase then drops the space. Without a bracket find returns npos and substr keeps the
            // whole text.
            function = function.substr(0, function.find('('));
            std::erase(function, ' ');
            options.push_back(function);
        }
    }
    return options;
}

// The options a chooser of that kind offers after its "None".
std::vector<std::string> ChooserOptions(EditorContext& context, ScriptPropertyOptions source,
                                        const EditorChooserButton* skeletonChooser)
{
    Engine* engine = context.engine;
    // May be null; the skeleton, shader and texture choosers then get an empty list.
    const LevelListManager* lists = PropertiesContext::Of(context).levelLists;
    switch (source) {
    case ScriptPropertyOptions::Keys: return engine->Input().KeyNames();
    case ScriptPropertyOptions::Skeletons: return lists ? Sorted(lists->skeletonNames_) : std::vector<std::string>{};
    case ScriptPropertyOptions::Animations:
        // The animations depend on what the neighbouring skeleton chooser shows at this moment, so
        // that chooser must exist and have its selection before the animation chooser is filled.
        return skeletonChooser ? AnimationNames(skeletonChooser->GetSelectedText()) : std::vector<std::string>{};
    case ScriptPropertyOptions::Levels: return Sorted(Window(context).spaceNames_);
    case ScriptPropertyOptions::Objects: {
        std::vector<std::string> names;
        if (const GameObject* space = engine->GetSpace())
            for (const GameObject* object : space->GetChildren())
                if (object != nullptr && object->GetName() != "ToolObject" && object->GetName() != "MouseDebug")
                    names.push_back(object->GetName());
        return names;
    }
    case ScriptPropertyOptions::Components: return ComponentScriptNames();
    case ScriptPropertyOptions::Functions: return FunctionOptions();
    case ScriptPropertyOptions::SoundEvents: {
        std::vector<std::string> names;
        if (const BankEngine* banks = engine->GetBankEngine())
            for (const auto& event : banks->soundEvents)
                if (event)
                    names.push_back(event->GetName());
        return names;
    }
    case ScriptPropertyOptions::Shaders: return lists ? Sorted(lists->shaderNames_) : std::vector<std::string>{};
    case ScriptPropertyOptions::Textures: return lists ? Sorted(lists->textureNames_) : std::vector<std::string>{};
    case ScriptPropertyOptions::None: break;
    }
    return {};
}

// Shows the stored value without applying anything: the option of that text, or, for a value none of the
// options has, the value itself as one more option, so that the script keeps what it holds until the user
// picks another. No value shows "None".
void ShowStoredValue(EditorChooserButton& chooser, const std::string& value)
{
    const bool offered = std::any_of(chooser.options_.begin(), chooser.options_.end(),
                                     [&](const auto& option) { return option->text == value; });
    // With the options None and Hero and a stored "Boss", the list becomes None, Hero, Boss and
    // Boss is selected. An empty value adds no blank option.
    if (!offered && !value.empty())
        chooser.AddOption(value, EditorColours::White);
    chooser.SelectOption(false, value);
}

// The skeleton chooser of an animation property shows the first skeleton that has the stored animation.
void ShowSkeletonOf(EditorChooserButton& chooser, const std::string& animation)
{
    // Options are tried in list order, so if two skeletons both have "idle" the earlier one is
    // shown, whichever the user had picked before. A skeleton without loaded names cannot match,
    // and without a match the selection stays as it was.
    for (const auto& option : chooser.options_) {
        const std::vector<std::string> names = AnimationNames(option->text);
        if (std::find(names.begin(), names.end(), animation) != names.end()) {
            chooser.SelectOption(false, option->text);
            return;
        }
    }
}

bool IsAddLuaChooser(const EditorUI* widget)
{
    // The kind is tested along with the name because callers cast to EditorChooserButton on the
    // strength of this answer.
    return widget->Type() == EditorUI::ChooserButtonKind && widget->GetName() == ObjectEditorNames::AddLuaChooser;
}

bool IsButtonWithText(const EditorUI* widget, const char* text)
{
    // The kind test has to come first: it is what makes the cast to EditorButton valid.
    return widget->Type() == EditorUI::ButtonKind && static_cast<const EditorButton*>(widget)->Text() == text;
}

EditorChooserButton* FindAddLuaChooser(const WidgetList& rows, const char* function)
{
    for (EditorUI* widget : rows) {
        if (widget == nullptr)
            throw EditorException("Null Access", function, "UI was nullptr");
        // The search ends at the first match, so a null entry raises the exception only when it
        // stands before the chooser.
        if (IsAddLuaChooser(widget))
            return static_cast<EditorChooserButton*>(widget);
    }
    return nullptr;
}

// The rows of a script's open section: one label and one value widget per declared property, two choosers
// for an animation property, nothing for a bank or an unknown keyword (which the message window names).
void AppendPropertyRows(EditorContext& context, GameObject& object, const LuaBox& box, int row, WidgetList& rows)
{
    EditorPropertiesWindow& window = Window(context);
    const int width = window.Width();
    const std::string& script = box.name;
    // The box's own script resource is preferred; the lookup by resource name is the fallback. If
    // neither gives one, the declared properties are unknown and the section opens without rows.
    const LuaScript* resource = box.script ? box.script.Get() : nullptr;
    if (resource == nullptr && gResourceManager != nullptr)
        resource = gResourceManager->GetResourceByName<LuaScript>(LuaComponent::ResourceName(script));
    if (resource == nullptr)
        return;
    for (const LuaProperty& property : resource->GetProperties()) {
        const ScriptPropertyKind kind = ClassifyScriptProperty(property.type);
        if (kind.widget == ScriptPropertyWidget::Bank) {
            context.messages.Push(EditorColours::White, "Use Sound Event instead to call sounds");
            context.messages.Push(EditorColours::White, "Error: Bank used as property type in " + script);
            continue;
        }
        std::vector<EditorUI*> values;
        if (IsAnimationKeyword(property.type)) {
            // The skeleton chooser is made first because the second call reads its selection to
            // list the animations and its position to stand beside it. The cast holds since
            // AnimationAtlasKeyword is a chooser row in the keyword table. Both get the same row
            // number.
            auto* skeleton = static_cast<EditorChooserButton*>(
                CreateLuaPropertyWidget(context, object, property.name, AnimationAtlasKeyword, script, row, nullptr));
            values = {skeleton,
                      CreateLuaPropertyWidget(context, object, property.name, property.type, script, row, skeleton)};
        } else if (EditorUI* value =
                       CreateLuaPropertyWidget(context, object, property.name, property.type, script, row, nullptr)) {
            values = {value};
        } else {
            context.messages.Push(EditorColours::White,
                                  "Error: Invalid Property on " + script + ". What's a " + property.type + "?");
            continue;
        }
        // The label comes after the value widgets, so a property that yields none leaves no lone
        // label behind. Since row advances only past this point, a skipped property leaves no gap
        // either.
        EditorText* label = window.Adopt(context.widgets.CreateText(
            window.GetRenderer(), property.name, 10, RowHeight * row, width / 5, RowHeight, EditorColours::White));
        label->group_ = script;
        label->row_ = row;
        rows.push_back(label);
        rows.insert(rows.end(), values.begin(), values.end());
        ++row;
    }
}

// Lays the object editor out again and hands it over scrolled as the window is, as a component section's
// toggle does, so that rows opened in a scrolled window stand where the others are drawn.
void ReplacePropertiesList(EditorContext& context, WidgetList rows)
{
    EditorPropertiesWindow& window = Window(context);
    // The layout sets the rows' places first and the scroll is applied on top of them; the other
    // way round the layout would undo the shift.
    window.rowCount_ = LayOutObjectEditor(rows);
    window.ScrollUI(rows);
    window.SetPropertiesList(rows);
}

// A script that could not be added: the report goes to the console and is not mailed.
void ReportScriptAddFailure(const std::string& script)
{
    // Constructed for its effect and not thrown, so the calling handler can return normally with
    // the list unchanged.
    [[maybe_unused]] const GameException report(script, "KestrinEngine::AddLuaScriptToCurrentObject",
                                                "currentObject->AddLuaComponent(scriptToLoad.c_str())",
                                                "EditorUI\\PropertiesWindowActivateFunctions", 678, false, true);
}

// The selected object gained or lost a script: its level, or its archetype, is to be saved.
void MarkSelectionEdited(EditorContext& context)
{
    context.saves.MarkEdited(context.selection.Get());
}

} // namespace

// ---- Shared pieces ----

const LuaBox& GetLuaBox(const GameObject& object, const std::string& scriptName)
{
    if (const LuaBox* box = FindLuaBox(object, scriptName))
        return *box;
    throw EditorException("No lua box found", "GetLuaBox", "PropertiesWindow Activate Functions");
}

void ListAddableLuaScripts(const GameObject& object, EditorChooserButton& chooser)
{
    // The old options go first and the selection returns to the first entry, because the former
    // index may lie past the end of the new list.
    chooser.ClearOptions();
    FillLuaScriptChooser(chooser, object);
    chooser.selected_ = 0;
}

// ---- Property widgets ----

void PlaceLuaPropertyWidget(EditorUI& widget, EditorContext& context, const std::string& property,
                            const std::string& scriptName, int row)
{
    // Integer division fixes the columns: in a window 500 wide the value starts at x 110, right
    // after a label of 100 placed at x 10, and is 400 wide.
    const int width = Window(context).Width();
    widget.SetPosition(width / 5 + 10, RowHeight * row);
    widget.SetSize(4 * (width / 5), RowHeight);
    widget.row_ = row;
    // Group and name together identify the property. The toggle and remove handlers collect a
    // section by its group, and AnimationAtlasChanged needs both to find its pair of choosers.
    widget.group_ = scriptName;
    widget.SetName(property);
    widget.sectionHeader_ = false;
    widget.takesRow_ = true;
}

EditorUI* CreateLuaPropertyWidget(EditorContext& context, GameObject& object, const std::string& property,
                                  const std::string& type, const std::string& scriptName, int row,
                                  EditorChooserButton* skeletonChooser)
{
    // Returns null for a bank or an unknown keyword; any other widget is handed to the window
    // through Adopt, and the returned pointer is only for placing it in a list. The script must be
    // on the object, since GetLuaBox throws otherwise. A skeleton chooser is passed only for the
    // animation half of a pair.
    const ScriptPropertyKind kind = ClassifyScriptProperty(type);
    EditorPropertiesWindow& window = Window(context);
    SDL_Renderer* renderer = window.GetRenderer();
    const Lua::LuaRef value = ReadProperty(GetLuaBox(object, scriptName), property);
    // Shared by the widgets that write their property back: it places the widget and then ties its
    // edits to the script, the property and the value kind. Choosers do not go through it, because
    // the skeleton chooser must not get such a target.
    const auto routed = [&](auto widget) {
        PlaceLuaPropertyWidget(*widget, context, property, scriptName, row);
        widget->EditScriptProperty(scriptName, property, kind.tag);
        return widget;
    };

    switch (kind.widget) {
    case ScriptPropertyWidget::NumberBox: {
        auto box = routed(std::make_unique<EditorTextInput>(renderer, context, 1));
        box->SetRejects(true, true);
        box->SetValue(ValueNumber(value), 0);
        return window.Adopt(std::move(box));
    }
    case ScriptPropertyWidget::TextBox: {
        auto box = routed(std::make_unique<EditorTextInput>(renderer, context, 1));
        box->SetRejects(false, false);
        box->SetValue(ValueText(value), 0);
        return window.Adopt(std::move(box));
    }
    case ScriptPropertyWidget::CheckBox: {
        auto box = routed(std::make_unique<EditorCheckBox>(renderer, context, kind.checkBoxStyle));
        // Follows the placement on purpose: it replaces the wide value column with a square one
        // row high.
        box->SetSize(RowHeight, RowHeight);
        box->ticked_ = ValueIsTrue(value);
        return window.Adopt(std::move(box));
    }
    case ScriptPropertyWidget::RangeSlider: {
        auto slider = routed(std::make_unique<EditorRangeSlider>(renderer, context));
        slider->integer_ = false;
        slider->minimum_ = kind.minimum;
        slider->maximum_ = kind.maximum;
        slider->SetValue(ValueNumber(value));
        return window.Adopt(std::move(slider));
    }
    case ScriptPropertyWidget::Chooser: break;
    case ScriptPropertyWidget::Bank:
    case ScriptPropertyWidget::Invalid: return nullptr;
    }

    auto chooser = std::make_unique<EditorChooserButton>(renderer, context, false, false);
    PlaceLuaPropertyWidget(*chooser, context, property, scriptName, row);
    // Taken from the full width just set, before either half is resized: 400 gives two halves of
    // 200.
    const int halfWidth = static_cast<int>(chooser->Size().x) / 2;
    if (type == AnimationAtlasKeyword) {
        // The skeleton chooser only picks which animations its neighbour offers: it writes nothing.
        chooser->SetSize(halfWidth, RowHeight);
        // The pair shares one line, so only the animation chooser counts as taking a row; if both
        // did, the rows below would move down one too far.
        chooser->takesRow_ = false;
        chooser->SetTag(kind.tag);
        chooser->activateFunction_ = AnimationAtlasChanged;
    } else {
        chooser->EditScriptProperty(scriptName, property, kind.tag);
        if (skeletonChooser != nullptr) {
            chooser->SetSize(halfWidth, RowHeight);
            // The neighbour's offset is taken off to get its place before scrolling, and half a
            // width is added: 110 + 200 puts this chooser at x 310. Keeping the offset would carry
            // the scroll into the base position.
            chooser->SetPosition(static_cast<int>(skeletonChooser->Position().x - skeletonChooser->offset_.x) +
                                     halfWidth,
                                 static_cast<int>(skeletonChooser->Position().y - skeletonChooser->offset_.y));
        }
    }
    std::vector<std::string> options = ChooserOptions(context, kind.options, skeletonChooser);
    // Put in front after the list is made, so "None" stays first even where the names behind it
    // are sorted.
    if (kind.offersNone)
        options.insert(options.begin(), "None");
    chooser->SetOptions(options);
    const std::string shown = ValueText(value);
    // Both halves of an animation pair get the same stored animation name. The skeleton chooser
    // has to search for a skeleton that owns it, as the property itself holds no skeleton; the
    // animation chooser shows the name directly.
    if (type == AnimationAtlasKeyword)
        ShowSkeletonOf(*chooser, shown);
    else
        ShowStoredValue(*chooser, shown);
    return window.Adopt(std::move(chooser));
}

void AnimationAtlasChanged(EditorContext& context)
{
    const std::string property = context.activation.GetName();
    const std::string script = context.activation.GetGroup();
    const WidgetList rows = Window(context).propertiesList_;
    EditorChooserButton* skeleton = nullptr;
    EditorChooserButton* animation = nullptr;
    for (EditorUI* widget : rows) {
        if (widget == nullptr || widget->Type() != EditorUI::ChooserButtonKind || widget->GetName() != property ||
            widget->group_ != script)
            continue;
        auto* chooser = static_cast<EditorChooserButton*>(widget);
        // Both choosers bear the property's name and the script's group, so the edit target tells
        // them apart: only the animation chooser writes a script property. The first of each sort
        // is kept.
        if (chooser->GetEditTarget() == EditTarget::ScriptProperty)
            animation = animation ? animation : chooser;
        else
            skeleton = skeleton ? skeleton : chooser;
    }
    // With a closed section or half a pair there is nothing to refill.
    if (skeleton == nullptr || animation == nullptr)
        return;
    animation->SetOptions(AnimationNames(skeleton->GetSelectedText()));
}

// ---- The sections ----

void ToggleLuaScriptProperties(EditorContext& context)
{
    GameObject* object = context.selection.Get();
    if (object == nullptr)
        return;
    const std::string script = context.activation.GetGroup();
    // A copy, so the iterators below stay valid while the new list is put together and the
    // window's own list is replaced.
    const WidgetList current = Window(context).propertiesList_;
    const auto header = std::find_if(current.begin(), current.end(), [&](const EditorUI* widget) {
        return widget != nullptr && widget->sectionHeader_ && widget->group_ == script;
    });
    if (header == current.end())
        return;
    const LuaBox* box = FindLuaBox(*object, script);
    // The state is flipped only after the check for a missing script, so a refused opening leaves
    // the header closed. Closing needs no box and still works when the script has gone.
    const bool expanding = !(*header)->expanded_;
    if (expanding && box == nullptr) {
        context.messages.Push(EditorColours::Red, "Error: " + object->GetName() + " has no script " + script + ".");
        return;
    }
    (*header)->expanded_ = expanding;

    // Closing S in the list A, S, Delete, label, value, T copies A and S here, then keeps Delete,
    // skips label and value, and appends T from where next stopped.
    WidgetList rows(current.begin(), header + 1);
    auto next = header + 1;
    if (next != current.end() && *next != nullptr && (*next)->group_ == script &&
        IsButtonWithText(*next, DeleteButtonText))
        rows.push_back(*next++);
    // The section's old rows go either way; an open section gets them afresh from the values held now.
    while (next != current.end() && *next != nullptr && (*next)->group_ == script && !(*next)->sectionHeader_)
        ++next;
    // The row numbers given here are provisional; ReplacePropertiesList lays out the whole list
    // again, including the rows pushed down or pulled up.
    if (expanding)
        AppendPropertyRows(context, *object, *box, (*header)->row_ + 1, rows);
    rows.insert(rows.end(), next, current.end());
    ReplacePropertiesList(context, rows);
}

void RemoveLuaScriptFromCurrentObject(EditorContext& context)
{
    GameObject* object = context.selection.Get();
    if (object == nullptr)
        return;
    const std::string script = context.activation.GetGroup();
    try {
        // Comes before any change to the list: if the script raises a Lua error on its way out,
        // the window still matches the object.
        object->RemoveComponent(script);
    } catch (const Lua::LuaException& error) {
        // The script stays on the object, and its section in the list.
        context.messages.Push(EditorColours::Red, "Error: " + script + " could not be removed: " + error.what());
        return;
    }
    WidgetList rows;
    for (EditorUI* widget : Window(context).propertiesList_) {
        if (widget == nullptr)
            throw EditorException("Null Access", "RemoveLuaScriptFromCurrentObject", "UI was nullptr");
        // Drops the whole section at once, since header, delete button, labels and value widgets
        // all share the script's group.
        if (widget->group_ == script)
            continue;
        // Refilled after the removal, from the object as it now stands, so the removed script can
        // be offered again.
        if (IsAddLuaChooser(widget))
            ListAddableLuaScripts(*object, *static_cast<EditorChooserButton*>(widget));
        rows.push_back(widget);
    }
    ReplacePropertiesList(context, rows);
    MarkSelectionEdited(context);
}

void AddLuaScriptToCurrentObject(EditorContext& context)
{
    GameObject* object = context.selection.Get();
    if (object == nullptr) {
        context.messages.Push(EditorColours::White, "The current object was nil. Idk why.");
        return;
    }
    const WidgetList current = Window(context).propertiesList_;
    EditorChooserButton* chooser = FindAddLuaChooser(current, "AddLuaScriptToCurrentObject");
    const std::string script = chooser ? chooser->GetSelectedText() : std::string();
    // An empty text also covers a missing chooser, so past this line chooser is not null. A script
    // the object already has is not added twice.
    if (script.empty() || FindLuaBox(*object, script) != nullptr)
        return;
    try {
        object->AddComponent(script);
    } catch (const GameException&) {
        ReportScriptAddFailure(script);
        return;
    } catch (const Lua::LuaException&) {
        ReportScriptAddFailure(script);
        return;
    } catch (const std::exception&) {
        ReportScriptAddFailure(script);
        return;
    }
    // AddComponent returning without an exception is not taken as proof: no section is made unless
    // the script is really found on the object.
    if (FindLuaBox(*object, script) == nullptr)
        return;

    EditorPropertiesWindow& window = Window(context);
    const int width = window.Width();
    // The new section goes before "Add Lua Script", after every other section and open row.
    auto at = std::find(current.begin(), current.end(), chooser);
    // The button is the preferred place and the chooser the fallback. Either one comes from
    // current, so at points at a real entry and can be dereferenced below.
    if (EditorUI* addButton = FindWidgetNamed(current, ObjectEditorNames::AddLuaButton))
        at = std::find(current.begin(), current.end(), addButton);
    const int row = (*at)->row_;
    // Header and delete button share one row, split three fifths to two: 300 and 200 in a window
    // 500 wide.
    EditorButton* header =
        window.Adopt(context.widgets.CreateButton(window.GetRenderer(), 0, RowHeight * row, 3 * (width / 5), RowHeight,
                                                  ToggleLuaScriptProperties, false, false, script));
    // ToggleLuaScriptProperties finds a section by this flag and the group together; without
    // either, a click on the header would do nothing.
    header->sectionHeader_ = true;
    header->group_ = script;
    header->row_ = row;
    EditorButton* remove = window.Adopt(
        context.widgets.CreateButton(window.GetRenderer(), 3 * (width / 5), RowHeight * row, 2 * (width / 5), RowHeight,
                                     RemoveLuaScriptFromCurrentObject, false, false, DeleteButtonText));
    // The delete button needs the group as well: the remove handler learns from it which script to
    // take off, and the toggle keeps the button with its header.
    remove->group_ = script;
    remove->SetName(ObjectEditorNames::DeleteScriptButton);
    remove->row_ = row;
    remove->takesRow_ = true;

    WidgetList rows(current.begin(), at);
    rows.push_back(header);
    rows.push_back(remove);
    rows.insert(rows.end(), at, current.end());
    ListAddableLuaScripts(*object, *chooser);
    // A fresh "Add Component" chooser, in the component list's order, in place of the old one.
    const std::size_t old = IndexOfWidgetNamed(rows, ObjectEditorNames::AddComponentChooser);
    // The index equals the list's size when there is no such chooser. The old widget's row is read
    // before its slot is overwritten, so the new one takes the same place.
    if (old < rows.size())
        rows[old] = NewAddComponentChooser(window, *object, rows[old]->row_, width, ChooserOrder::ListOrder);
    ReplacePropertiesList(context, rows);
    // Reached only after the script was added and the list rebuilt; the early returns above leave
    // the selection unmarked.
    MarkSelectionEdited(context);
}

void SetLockedOnCurrentGameObject(EditorContext& context)
{
    // The lock box carries the object's ID as its name, in decimal. The whole name must read as a
    // number: "12" is looked up, while "12a" or an empty name is ignored.
    const std::string name = context.activation.GetName();
    std::int32_t id = 0;
    const auto [stop, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    if (name.empty() || error != std::errc() || stop != name.data() + name.size())
        return;
    const GameObject* space = context.engine->GetSpace();
    if (space == nullptr)
        return;
    // Only direct children of the space are searched, and the search stops at the first with this
    // ID; an ID that is not found changes nothing.
    for (GameObject* object : space->GetChildren()) {
        if (object == nullptr)
            throw EditorException("Null Access", "SetLockedOnCurrentGameObject", "obj was nullptr");
        if (object->GetID() == id) {
            // An activation id of 1 locks the object, any other value unlocks it.
            object->SetLocked(context.activation.GetId() == 1);
            return;
        }
    }
}

} // namespace KestrinEngine
