// The Banks, Variables and Events panels and their functions.
#include "EditorUI/Properties/SoundTabs.h"

#include "AudioEngine/BankEngine.h"
#include "AudioEngine/HolderOnBank.h"
#include "EditorUI/MemberEditing/NumberText.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Properties/PanelRows.h"
#include "EditorUI/Properties/PropertiesContext.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorChooserButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorException.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Engine.h"
#include "Platform/OS/MessageBox.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"
#include "Serialization/SoundSerializer.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace KestrinEngine {

namespace {

// The builder offers this text and SetParameterSourceCall compares the chosen text with it, so
// both sides must go on sharing this constant.
constexpr const char* UsesValue = "Uses Value";
// The first option of the sound event chooser and of the bank choosers.
// SwitchCurrentSoundEventCall reads it as "no current event", SetSoundEventBankCall as "no bank in
// this holder".
constexpr const char* None = "None";

// The text after the last '/' of an event path; the whole path when it has none.
std::string AfterLastSlash(const std::string& path)
{
    // "event:/Music/Theme" becomes "Theme"; a path that ends in '/' becomes an empty string.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The decimal number a widget's group carries; nothing for any other text.
std::optional<int> GroupNumber(const std::string& group)
{
    int value = 0;
    // The whole text must be the number: "12" gives 12, while "12a" stops at the 'a' and gives
    // nothing. Empty text, a leading blank and a number too large for an int give nothing either;
    // "-1" passes, so a caller that needs an index must still check its range.
    const auto [end, error] = std::from_chars(group.data(), group.data() + group.size(), value);
    if (error != std::errc() || end != group.data() + group.size())
        return std::nullopt;
    return value;
}

// Null without an engine, or when the engine has no bank engine. The builders then leave out what
// needs its records, and the widget functions leave without a change to them.
BankEngine* Banks(EditorContext& context)
{
    return context.engine ? context.engine->GetBankEngine() : nullptr;
}

void MarkSoundDirty(EditorContext& context)
{
    context.saves.MarkDirty(SerializerNames::Sound);
}

void Refresh(EditorContext& context)
{
    PropertiesContext::Of(context).propertiesWindow->Refresh();
}

// A name typed for a new global variable (`variable`) or sound event: refused, with a red line that says why,
// when it is empty or only blanks, or, for a variable, the sound files' word for "no variable".
bool AcceptsSoundName(EditorContext& context, const std::string& name, bool variable)
{
    const char* const kind = variable ? "sound variable" : "sound event";
    // The search finds no other character both in an empty name and in one made of blanks and
    // tabs. A name such as " a" passes and keeps its leading blank.
    if (name.find_first_not_of(" \t") == std::string::npos) {
        context.messages.Push(EditorColours::Red, std::string("Error: A new ") + kind + " needs a name.");
        return false;
    }
    // The word is refused for variables alone; a sound event may be called that.
    if (variable && name == SoundSerializer::NoVariableName) {
        context.messages.Push(EditorColours::Red, "Error: " + name +
                                                      " cannot name a sound variable: the sound files write it for "
                                                      "a parameter that follows no variable.");
        return false;
    }
    return true;
}

// The names of the records of a bank-engine list, sorted byte by byte; a null record is a fault of the
// program, reported as `function` / `detail`.
template <typename Records, typename NameOf>
std::vector<std::string> SortedNames(const Records& records, NameOf&& nameOf, const char* function, const char* detail)
{
    std::vector<std::string> names;
    for (const auto& record : records) {
        if (!record)
            throw EditorException("Null Access", function, detail);
        names.push_back(nameOf(*record));
    }
    // Deleting a sound event reorders the engine's list, so the choosers sort their own copy of
    // the names. Byte order puts "Z" before "a".
    std::sort(names.begin(), names.end());
    return names;
}

// The holder `index` of the sound event named like the activated widget; null when either is gone (the
// list changed since the panel was built).
CueHolder* ActivatedHolder(EditorContext& context, int index, SoundEvent** event = nullptr)
{
    BankEngine* banks = Banks(context);
    SoundEvent* found = banks ? banks->FindSoundEvent(context.activation.GetName()) : nullptr;
    // Handed out before the index is checked: a caller can receive an event together with a null
    // holder, so the returned holder is what it must test.
    if (event)
        *event = found;
    // With two holders, 0 and 1 pass and 2 gives null. The block shown for an event without
    // holders has index 0, which gives null here as well.
    if (!found || index < 0 || static_cast<std::size_t>(index) >= found->holders.size())
        return nullptr;
    return found->holders[static_cast<std::size_t>(index)].get();
}

// The parameter named like the activated widget's group on holder `id_` of the activated sound event.
ParameterValue* ActivatedParameter(EditorContext& context)
{
    CueHolder* holder = ActivatedHolder(context, context.activation.GetId());
    if (!holder)
        return nullptr;
    // A parameter without a name counts as "", the same text CreateImportEventSingleBank puts into
    // the group. The pointer returned leads into the holder's own list, so it is to be used before
    // that list changes.
    for (ParameterValue& parameter : holder->params)
        if ((parameter.values.name ? parameter.values.name : "") == context.activation.GetGroup())
            return &parameter;
    return nullptr;
}

// The first-slot text of the one-slot box `name` of the Assets tab, which is then emptied; "Error" when the
// tab has no such box.
std::string TakeBoxText(EditorContext& context, const std::string& name, const char* function)
{
    for (EditorUI* widget : PropertiesContext::Of(context).propertiesWindow->importList_) {
        if (!widget)
            throw EditorException("Null Access", function, "UI was nullptr");
        // The kind is tested along with the name because the cast below is valid for text inputs
        // alone. The first match wins: the entry box is built before the boxes of the variable
        // list, so a variable called "Var Name" does not take its place.
        if (widget->GetName() != name || widget->Type() != EditorUI::TextInputKind)
            continue;
        auto* box = static_cast<EditorTextInput*>(widget);
        // Copied out before the slot is emptied. The box is emptied whatever the caller then
        // decides, so a refused name has to be typed again.
        std::string text = box->GetInputTextFromSlot(0);
        box->SetValue<std::string>(std::string(), 0);
        return text;
    }
    return "Error";
}

} // namespace

void CreateImportBanks(EditorPropertiesWindow& window, int& row)
{
    PanelRows rows(window, window.importList_);
    const int w = rows.Width();
    rows.Heading("Import Banks", {"Drag and Drop to files here to import banks"}, row);
    rows.Label("Bank List", w / 4, row++, w / 2);
    BankEngine* banks = Banks(window.context_);
    // Without a bank engine the panel ends after its heading and list title; the counter already
    // stands on the next row.
    if (!banks)
        return;
    for (const auto& bank : banks->banks) {
        if (!bank)
            throw EditorException("Null Access", "CreateImportBanks", "cue was nullptr");
        rows.Label(bank->GetName(), 0, row++, w / 2);
        // Listed in the bank's own order, unlike the event chooser of a bank block, which is
        // sorted.
        for (const std::string& path : bank->eventPaths)
            rows.Label(AfterLastSlash(path), 20, row++, w / 2);
    }
}

void CreateImportVars(EditorPropertiesWindow& window, int& row)
{
    PanelRows rows(window, window.importList_);
    const int w = rows.Width();
    rows.Heading("Create Sound Variables",
                 {"Create and set global variables for Sound Events", "Values are automatically saved on entry"}, row);
    rows.Label("Variable Name", 0, row, w / 4);
    // The box has no function of its own: its text is read when "Add Variable" is activated.
    // Widths are whole quarters, so with a width of 402 the box starts at 100 and ends at 400.
    rows.TextBox("Var Name", w / 4, row++, 3 * (w / 4), false, nullptr);
    rows.Button("Add Variable", 0, row, w / 4, AddSoundVariableCall);
    // Steps over the button's own row and leaves one row blank before the list.
    row += 2;
    rows.Label("Variable List", w / 4, row++, w / 2);
    BankEngine* banks = Banks(window.context_);
    if (!banks)
        return;
    for (const auto& variable : banks->globalVariables) {
        if (!variable)
            throw EditorException("Null Access", "CreateImportVars", "val was nullptr");
        rows.Label(variable->name, 0, row, w / 2);
        // The box is named after the variable because SetSoundVariableValueCall has nothing but
        // that name to find the record by.
        rows.TextBox(variable->name, w / 2, row, w / 4, true, SetSoundVariableValueCall)->SetValue(variable->value, 0);
        // The button shows "Delete" but is named after the variable, which is how
        // DeleteSoundVariableCall knows which one is meant.
        rows.Button("Delete", 3 * (w / 4), row, w / 4, DeleteSoundVariableCall)->SetName(variable->name);
        ++row;
    }
}

void CreateImportEvent(EditorPropertiesWindow& window, int& row)
{
    PanelRows rows(window, window.importList_);
    const int w = rows.Width();
    rows.Heading(
        "Create Event",
        {"Enter a name and click \"Add\" to create a Sound Event", "Click the drop down box to add banks/parameters"},
        row);
    rows.Label("Event Name", 0, row, w / 4);
    rows.TextBox("Event Name", w / 4, row++, 3 * (w / 4), false, nullptr);
    rows.Button("Add", 0, row++, w / 4, AddSoundEventCall);
    rows.Label("Event List", 0, row++, w / 2);
    BankEngine* banks = Banks(window.context_);
    // "None" is put in ahead of the sorted names, so it stays first whatever the events are
    // called.
    std::vector<std::string> options{None};
    if (banks) {
        const std::vector<std::string> names = SortedNames(
            banks->soundEvents, [](const SoundEvent& event) { return event.GetName(); }, "CreateImportEvent",
            "global was nullptr");
        options.insert(options.end(), names.begin(), names.end());
    }
    EditorChooserButton* chooser = rows.Chooser("Sound Event", 0, row++, w, SwitchCurrentSoundEventCall, options);
    // A borrowed pointer to a record the bank engine owns. It has to be cleared before that record
    // is destroyed, as DeleteSoundEventCall does, since it is dereferenced just below.
    SoundEvent* event = window.currentSoundEvent_;
    if (!event || !banks)
        return;
    chooser->SelectOption(false, event->GetName());
    // The three buttons share the left half of the row: with a width of 400 each is 66 wide, and
    // they start at 0, 66 and 132.
    const int third = (w / 2) / 3;
    rows.Button("Delete", 0, row, third, DeleteSoundEventCall)->SetName(event->GetName());
    rows.Button("Play", third, row, third, PlaySoundEventCall)->SetName(event->GetName());
    // A fixed name suffices here, because StopAllSoundEventsCall does not look at the activated
    // widget.
    rows.Button("Stop", 2 * third, row, third, StopAllSoundEventsCall)->SetName("Stop All Sounds");
    ++row;
    // An event without holders still gets one block, at index 0, so that a first bank can be
    // chosen. "Add Bank" is left out until a holder exists.
    if (event->holders.empty()) {
        CreateImportEventSingleBank(window, row, 0, 20, w, *event, nullptr);
        return;
    }
    // The index goes into the block's widgets as their link back to the holder, so code that
    // reorders or removes holders must refresh the panel afterwards.
    for (std::size_t i = 0; i < event->holders.size(); ++i) {
        CueHolder* holder = event->holders[i].get();
        if (!holder)
            throw EditorException("Null Access", "CreateImportEvent", "bankCueVal was nullptr");
        CreateImportEventSingleBank(window, row, static_cast<int>(i), 20, w, *event, holder);
    }
    rows.Button("Add Bank", 0, row, third, AddSoundEventBankCall)->SetName(event->GetName());
}

// Uses one row when the holder has no bank; otherwise one for the bank, one for the event and one
// for each parameter, so a bank with two parameters takes four. Every input widget is named after
// the event and carries the holder index, from which the widget functions find their record again.
void CreateImportEventSingleBank(EditorPropertiesWindow& window, int& row, int holderIndex, int indent, int width,
                                 SoundEvent& event, CueHolder* holder)
{
    PanelRows rows(window, window.importList_);
    const int w = width;
    BankEngine* banks = Banks(window.context_);
    std::vector<std::string> bankOptions{None};
    if (banks) {
        const std::vector<std::string> names = SortedNames(
            banks->banks, [](const BankCue& bank) { return bank.GetName(); }, "CreateImportEventSingleBank",
            "global was nullptr");
        bankOptions.insert(bankOptions.end(), names.begin(), names.end());
    }
    rows.Label("Bank", indent, row, w / 4);
    EditorChooserButton* bankChooser =
        rows.Chooser(event.GetName(), w / 4 + indent, row, w / 2 - indent, SetSoundEventBankCall, bankOptions);
    // The index is stored twice because SetSoundEventBankCall reads the id when "None" is chosen
    // and the group when a bank is; the two must agree.
    bankChooser->id_ = holderIndex;
    bankChooser->group_ = std::to_string(holderIndex);
    // The first block gets no "Delete", so the panel offers no way to remove it; its bank can
    // still be set to "None".
    if (holderIndex != 0) {
        EditorButton* remove = rows.Button("Delete", 3 * (w / 4) + indent, row, w / 4, RemoveSoundEventBankCall);
        remove->SetName(event.GetName());
        remove->id_ = holderIndex;
    }
    ++row;
    // The event and parameter rows come from the bank, so the block ends here without one.
    if (!holder || !holder->cue) {
        bankChooser->SelectOption(false, None);
        return;
    }
    bankChooser->SelectOption(false, holder->cue->GetName());

    std::vector<std::string> eventOptions;
    for (const std::string& path : holder->cue->eventPaths)
        eventOptions.push_back(path);
    // Sorted by whole path and shortened afterwards, so events of one folder stay together:
    // "event:/A/z" comes before "event:/B/a", and the chooser shows "z", then "a". The sort works
    // on a copy and leaves the bank's own order alone.
    std::sort(eventOptions.begin(), eventOptions.end());
    for (std::string& option : eventOptions)
        option = AfterLastSlash(option);
    rows.Label("Event", 2 * indent, row, w / 4);
    EditorChooserButton* eventChooser =
        rows.Chooser(event.GetName(), w / 4 + 2 * indent, row, w - w / 4 - 2 * indent, SetBankEventCall, eventOptions);
    eventChooser->id_ = holderIndex;
    eventChooser->group_ = std::to_string(holder->eventToUse);
    // Shortened in the same way as the options, so that the two texts can match.
    eventChooser->SelectOption(false, AfterLastSlash(event.GetEventName(holderIndex)));
    ++row;

    std::vector<std::string> sourceOptions{UsesValue};
    if (banks) {
        const std::vector<std::string> names = SortedNames(
            banks->globalVariables, [](const GlobalVariable& variable) { return variable.name; },
            "CreateImportEventSingleBank", "global was nullptr");
        sourceOptions.insert(sourceOptions.end(), names.begin(), names.end());
    }
    for (const ParameterValue& parameter : holder->params) {
        // A std::string must not be built from a null pointer, so a missing name becomes "".
        // ActivatedParameter makes the same substitution when it looks the parameter up.
        const std::string name = parameter.values.name ? parameter.values.name : "";
        rows.Label(name, 3 * indent, row, w / 4);
        // Both are required: a parameter flagged as global but without a variable is shown with
        // its own value, and the variable's name is not read through a null pointer.
        const bool global = parameter.usesGlobal && parameter.globalValue;
        // With a width of 400 and an indent of 20 the chooser starts at 160. Tied to a variable it
        // is 240 wide and fills the row to 400; otherwise it is 200 wide and ends at 360, where
        // the value box takes the remaining 40.
        EditorChooserButton* source =
            rows.Chooser(event.GetName(), w / 4 + 3 * indent, row, global ? 3 * (w / 4 - indent) : w / 2,
                         SetParameterSourceCall, sourceOptions);
        source->id_ = holderIndex;
        source->group_ = name;
        if (global) {
            source->SelectOption(false, parameter.globalValue->name);
        } else {
            source->SelectOption(false, UsesValue);
            EditorTextInput* value = rows.TextBox(event.GetName(), 3 * (w / 4 + indent), row, w / 4 - 3 * indent, true,
                                                  SetParameterValueCall);
            // The same index and parameter name as on the chooser beside it, since both widget
            // functions find the parameter through ActivatedParameter.
            value->id_ = holderIndex;
            value->group_ = name;
            value->SetValue(parameter.values.defaultvalue, 0);
        }
        ++row;
    }
}

void AddSoundVariableCall(EditorContext& context)
{
    const std::string name = TakeBoxText(context, "Var Name", "AddSoundVariableCall");
    BankEngine* banks = Banks(context);
    if (!banks || !AcceptsSoundName(context, name, true))
        return;
    // Names must be unique: the value boxes, the "Delete" buttons and the parameter choosers
    // identify a variable by its name alone.
    if (banks->FindGlobalVariable(name)) {
        context.messages.Push(EditorColours::Red, "New Variable name was already taken!");
        return;
    }
    // The bank engine's list owns the new variable, which starts at 0.
    banks->globalVariables.push_back(std::make_unique<GlobalVariable>(GlobalVariable{name, 0.0f}));
    Refresh(context);
    MarkSoundDirty(context);
}

void SetSoundVariableValueCall(EditorContext& context)
{
    BankEngine* banks = Banks(context);
    GlobalVariable* variable = banks ? banks->FindGlobalVariable(context.activation.GetName()) : nullptr;
    if (!variable)
        return;
    // The rows stay the same when a value changes, so no refresh is asked for, unlike after adding
    // or deleting a variable.
    variable->value = NumberTextTo<float>(ParseNumberText(context.activation.GetText()));
    MarkSoundDirty(context);
}

void DeleteSoundVariableCall(EditorContext& context)
{
    BankEngine* banks = Banks(context);
    // Looked up before the question is asked, so a row whose variable is already gone raises no
    // message box.
    GlobalVariable* variable = banks ? banks->FindGlobalVariable(context.activation.GetName()) : nullptr;
    if (!variable)
        return;
    if (!Platform::AskYesNo("Deleting Sound Variable", "Are you sure you want to delete this Sound Variable?", false))
        return;
    banks->RemoveGlobalVariable(variable);
    Refresh(context);
    MarkSoundDirty(context);
}

void AddSoundEventCall(EditorContext& context)
{
    const std::string name = TakeBoxText(context, "Event Name", "AddSoundEventCall");
    // Comes before the checks, so the panel is refreshed after a refused name too.
    Refresh(context);
    BankEngine* banks = Banks(context);
    if (!banks || !AcceptsSoundName(context, name, false))
        return;
    // Sound events are found by name alone in all the functions of their widgets, so two must not
    // share one.
    if (banks->FindSoundEvent(name)) {
        context.messages.Push(EditorColours::Red, "New Variable name was already taken!");
        return;
    }
    // The new event does not become the current one; it has to be picked in the chooser before its
    // banks can be edited.
    banks->soundEvents.push_back(std::make_unique<SoundEvent>(name));
    MarkSoundDirty(context);
}

void SwitchCurrentSoundEventCall(EditorContext& context)
{
    EditorPropertiesWindow& window = *PropertiesContext::Of(context).propertiesWindow;
    EditorChooserButton* chooser = nullptr;
    for (EditorUI* widget : window.importList_) {
        if (!widget)
            throw EditorException("Null Access", "SwitchCurrentSoundEventCall", "UI was nullptr");
        // The bank and event choosers of the blocks are named after their sound event, so an event
        // called "Sound Event" gives them this name and kind too. The main chooser is built ahead
        // of them, which is why the search must stop at the first match.
        if (widget->GetName() == "Sound Event" && widget->Type() == EditorUI::ChooserButtonKind) {
            chooser = static_cast<EditorChooserButton*>(widget);
            break;
        }
    }
    if (!chooser) {
        context.messages.Push(EditorColours::Red, "Error: Could not find Sound Event Chooser Box");
        return;
    }
    const std::string chosen = chooser->GetSelectedText();
    if (chosen.empty()) {
        context.messages.Push(EditorColours::Red, "Error: String from chooser box was empty");
        return;
    }
    if (chosen == None) {
        // Just the window's pointer changes and no sound record does, so nothing is marked dirty;
        // the same holds when an event is chosen below.
        window.currentSoundEvent_ = nullptr;
        return;
    }
    if (BankEngine* banks = Banks(context)) {
        for (const auto& event : banks->soundEvents) {
            if (!event)
                throw EditorException("Null Access", "SwitchCurrentSoundEventCall", "event was nullptr");
            if (event->GetName() == chosen) {
                window.currentSoundEvent_ = event.get();
                return;
            }
        }
    }
    // Reached when no event has the chosen name and also when there is no bank engine; the current
    // event stays as it was.
    context.messages.Push(EditorColours::Red, "Error: Did not find sound event in global list");
}

void DeleteSoundEventCall(EditorContext& context)
{
    if (!Platform::AskYesNo("Deleting Sound Event", "Are you sure you want to delete this Sound Event?", false))
        return;
    BankEngine* banks = Banks(context);
    if (!banks)
        return;
    auto& events = banks->soundEvents;
    // An iterator is needed for the removal below, so the list is searched here instead of through
    // FindSoundEvent. Null records are passed over.
    const auto found = std::find_if(events.begin(), events.end(), [&](const auto& event) {
        return event && event->GetName() == context.activation.GetName();
    });
    if (found == events.end())
        return;
    EditorPropertiesWindow& window = *PropertiesContext::Of(context).propertiesWindow;
    // Must happen before the record is destroyed below, or the next build of the Events panel
    // would read through a dangling pointer.
    if (window.currentSoundEvent_ == found->get())
        window.currentSoundEvent_ = nullptr;
    // The last event takes the deleted one's place: deleting B from A, B, C, D leaves A, D, C. The
    // choosers sort the names, so the new order does not show there.
    std::iter_swap(found, events.end() - 1);
    events.pop_back();
    Refresh(context);
    MarkSoundDirty(context);
}

void PlaySoundEventCall(EditorContext& context)
{
    if (BankEngine* banks = Banks(context))
        banks->PlaySoundEvent(context.activation.GetName(), nullptr);
}

void StopAllSoundEventsCall(EditorContext& context)
{
    // Goes through all events of the bank engine, not just the current one.
    if (BankEngine* banks = Banks(context))
        for (const auto& event : banks->soundEvents)
            if (event)
                event->StopImmediately();
}

void SetSoundEventBankCall(EditorContext& context)
{
    BankEngine* banks = Banks(context);
    SoundEvent* event = banks ? banks->FindSoundEvent(context.activation.GetName()) : nullptr;
    if (!event)
        return;
    const std::string chosen = context.activation.GetText();
    if (chosen == None) {
        event->SetCue(nullptr, context.activation.GetId());
    } else {
        BankCue* bank = banks->FindBank(chosen);
        const std::optional<int> index = GroupNumber(context.activation.GetGroup());
        // An unknown bank or a group that is not a number leaves the event as it was and marks
        // nothing dirty.
        if (!bank || !index)
            return;
        // The sound file keeps one entry per bank of an event: a second one on the same bank would be lost.
        if (HolderOnBank(*event, chosen, *index) >= 0) {
            context.messages.Push(EditorColours::Red, "Error: The sound event " + event->GetName() +
                                                          " already uses the bank " + chosen +
                                                          "; choose another bank.");
            return;
        }
        event->SetCue(bank, *index);
    }
    // The block's event and parameter rows depend on the bank just set, so the panel has to be
    // built again.
    Refresh(context);
    MarkSoundDirty(context);
}

void RemoveSoundEventBankCall(EditorContext& context)
{
    SoundEvent* event = nullptr;
    // A holder found here also proves that the event exists, that its list is not empty and that
    // the id is in range; the iterator arithmetic below relies on all three.
    if (!ActivatedHolder(context, context.activation.GetId(), &event))
        return;
    auto& holders = event->holders;
    // The last holder moves into the gap: removing 1 of 0, 1, 2 gives the former holder 2 the
    // index 1. Widgets built earlier still carry the old indices, so the refresh below is needed.
    std::iter_swap(holders.begin() + context.activation.GetId(), holders.end() - 1);
    holders.pop_back();
    Refresh(context);
    MarkSoundDirty(context);
}

void SetBankEventCall(EditorContext& context)
{
    SoundEvent* event = nullptr;
    CueHolder* holder = ActivatedHolder(context, context.activation.GetId(), &event);
    if (!holder || !holder->cue)
        return;
    const std::vector<std::string>* paths = event->FindCueEvents(holder->cue);
    if (!paths)
        return;
    const auto found = std::find_if(paths->begin(), paths->end(), [&](const std::string& path) {
        return AfterLastSlash(path) == context.activation.GetText();
    });
    if (found == paths->end())
        return;
    // The number is the position in the unsorted list from FindCueEvents, not the chooser's row:
    // with the paths "event:/z" and "event:/a", choosing "a" sets 1 although the chooser lists it
    // first.
    event->SetEventToUse(context.activation.GetId(), static_cast<int>(found - paths->begin()));
    Refresh(context);
    MarkSoundDirty(context);
}

void SetParameterSourceCall(EditorContext& context)
{
    ParameterValue* parameter = ActivatedParameter(context);
    if (!parameter)
        return;
    const std::string chosen = context.activation.GetText();
    if (chosen == UsesValue) {
        // The sound file records a parameter as tied to a variable whenever one is attached, so the
        // variable is let go: the parameter is saved as using its own value.
        parameter->usesGlobal = false;
        parameter->globalValue = nullptr;
    } else {
        BankEngine* banks = Banks(context);
        GlobalVariable* variable = banks ? banks->FindGlobalVariable(chosen) : nullptr;
        // A name that no variable has leaves the parameter's present source untouched.
        if (!variable)
            return;
        // The variable is borrowed from the bank engine's list, not owned. The parameter's own
        // number is kept, so it shows again when the user goes back to "Uses Value".
        parameter->globalValue = variable;
        parameter->usesGlobal = true;
    }
    // The row changes shape: the value box appears or goes, and the chooser changes its width.
    Refresh(context);
    MarkSoundDirty(context);
}

void SetParameterValueCall(EditorContext& context)
{
    ParameterValue* parameter = ActivatedParameter(context);
    if (!parameter)
        return;
    // Written to the same field the value box is filled from, so the number typed is what the next
    // build shows.
    parameter->values.defaultvalue = NumberTextTo<float>(ParseNumberText(context.activation.GetText()));
    MarkSoundDirty(context);
}

void AddSoundEventBankCall(EditorContext& context)
{
    BankEngine* banks = Banks(context);
    SoundEvent* event = banks ? banks->FindSoundEvent(context.activation.GetName()) : nullptr;
    if (!event)
        return;
    // No bank is passed: a holder without one shows just its bank row until SetSoundEventBankCall
    // gives it a bank.
    event->AddCue(nullptr);
    Refresh(context);
    MarkSoundDirty(context);
}

} // namespace KestrinEngine
