// The sound panels of the Assets tab in the running editor, over a bank of the test's own: the rows each
// panel shows, the variable and event functions with their refusals, the bank blocks of an event, parameter
// sources, deletions (which leave nothing pointing at what they deleted), and the "Null Access" faults.
#include "EditorUI/Properties/SoundTabs.h"

#include "AudioEngine/BankEngine.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorMessageWindow.h"
#include "EditorUI/Properties/AssetsTab.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorChooserButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorException.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Engine.h"
#include "Platform/Json/JsonValue.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"
#include "support/AssetsTabSession.h"
#include "support/WidgetLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace KestrinEngine;
namespace fs = std::filesystem;

namespace {

const char* const WeatherBank = R"({
  "format": "kestrin-bank", "version": 1,
  "events": [
    { "path": "event:/Weather/Rain", "source": { "silence": 10 },
      "parameters": [ { "name": "Wetness", "minimum": 0, "maximum": 1, "default": 0.25 },
                      { "name": "Loudness", "minimum": 0, "maximum": 1, "default": 0.5 } ] },
    { "path": "event:/Weather/Hail", "source": { "silence": 10 } },
    { "path": "event:/Calm", "source": { "silence": 10 } }
  ] })";

class SoundTabsTest : public KestrinTest::AssetsTabSession {
protected:
    void SetUp() override
    {
        EditorSession::SetUp();
        fs::create_directories(folder_ / "Resources/Banks");
        std::ofstream(folder_ / "Resources/Banks/Weather.bank") << WeatherBank;
        environment_.Set("KESTRIN_MESSAGE_BOX_ANSWER", "yes");
    }

    // Starts the editor with the bank "Weather" loaded and the panel of `show` shown.
    void StartOn(ActivateFunction show)
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        Banks().banks.push_back(std::make_unique<BankCue>("Weather", "Weather.bank"));
        ASSERT_TRUE(Banks().banks.back()->HasBank());
        Show(show);
    }
    BankEngine& Banks() const { return *engine_->GetBankEngine(); }
    bool SoundDirty() const { return editor_->Context().serialization->IsDirty(SerializerNames::Sound); }

    // The first widget of the tab with that name (and kind, when given).
    template <class Widget = EditorUI>
    Widget* Named(const std::string& name, int kind = -1, int nth = 0) const
    {
        for (EditorUI* widget : Properties().importList_)
            if (widget->GetName() == name && (kind < 0 || widget->Type() == kind) && nth-- == 0)
                return static_cast<Widget*>(widget);
        return nullptr;
    }
    std::vector<EditorChooserButton*> Choosers() const
    {
        std::vector<EditorChooserButton*> choosers;
        for (EditorUI* widget : Properties().importList_)
            if (widget->Type() == EditorUI::ChooserButtonKind)
                choosers.push_back(static_cast<EditorChooserButton*>(widget));
        return choosers;
    }
    static std::vector<std::string> Options(const EditorChooserButton& chooser)
    {
        std::vector<std::string> texts;
        for (const auto& option : chooser.options_)
            texts.push_back(option->text);
        return texts;
    }
    // The sound files saved now: the setting of parameter `parameter` of bank "Weather" of event `event`.
    Platform::JsonValue SavedParameter(const std::string& event, const std::string& parameter) const
    {
        EXPECT_TRUE(editor_->Context().serialization->Save(SerializerNames::Sound, "Config"));
        Platform::JsonValue events;
        events.LoadFromFile(folder_ / "Resources/Config/Sound Events.json");
        return events[event]["2Bank List"]["Weather"]["3Parameters"][parameter];
    }

    // Types the text into the named box (a commit per character), then clicks the button with that text.
    void TypeAndPress(const std::string& box, const std::string& text, const std::string& button)
    {
        auto* input = Named<EditorTextInput>(box, EditorUI::TextInputKind);
        ASSERT_NE(input, nullptr) << box;
        for (char c : text)
            input->InsertText(0, true, std::string(1, c));
        EditorButton* pressed = ButtonWithText(button);
        ASSERT_NE(pressed, nullptr) << button;
        pressed->Activate();
        RunFrame();
    }
    // Picks the option of the chooser as the drop-down list does, then the frame that rebuilds the panel.
    void Pick(EditorChooserButton* chooser, const std::string& option)
    {
        ASSERT_NE(chooser, nullptr) << option;
        chooser->SelectOption(true, option);
        Properties().Refresh();
        RunFrame();
    }
    SoundEvent* MakeCurrentEvent(const std::string& name)
    {
        TypeAndPress("Event Name", name, "Add");
        Pick(Named<EditorChooserButton>("Sound Event", EditorUI::ChooserButtonKind), name);
        return Properties().currentSoundEvent_;
    }
};

TEST_F(SoundTabsTest, TheBanksPanelListsEachBankWithTheShortNamesOfItsEvents)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(ShowBankPanelCall));
    EXPECT_EQ(Labels(), (std::vector<std::pair<std::string, int>>{{"Import Banks", 4},
                                                                  {"Drag and Drop to files here to import banks", 6},
                                                                  {"Bank List", 7},
                                                                  {"Weather", 8},
                                                                  {"Rain", 9},
                                                                  {"Hail", 10},
                                                                  {"Calm", 11}}));
    EXPECT_EQ(Properties().rowCount_, 12);
}

TEST_F(SoundTabsTest, VariablesAreAddedOnceByNameAndTakeTheTypedValue)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(ShowVariablePanelCall));
    const std::size_t before = Banks().globalVariables.size();
    TypeAndPress("Var Name", "Thunder", "Add Variable");
    ASSERT_NE(Banks().FindGlobalVariable("Thunder"), nullptr);
    EXPECT_TRUE(SoundDirty());
    EXPECT_EQ(Named<EditorTextInput>("Var Name", EditorUI::TextInputKind)->GetText(), "") << "emptied";

    TypeAndPress("Var Name", "Thunder", "Add Variable");
    EXPECT_EQ(NewestLine(), "New Variable name was already taken!");
    EXPECT_EQ(Banks().globalVariables.size(), before + 1);

    // The variable's row: its label, its value box and its Delete button, below "Variable List" on row 11.
    auto* value = Named<EditorTextInput>("Thunder", EditorUI::TextInputKind);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->row_, 12 + static_cast<int>(before));
    EXPECT_EQ(value->GetText(), "0");
    // The box refuses letters as they are typed: "abc" leaves it empty (0), "1e3" reads 13.
    const struct {
        const char* typed;
        float value;
    } cases[] = {{"2.5", 2.5f}, {"-0.75", -0.75f}, {"abc", 0.0f}, {"1e3", 13.0f}};
    for (const auto& c : cases) {
        value->SelectAll();
        value->DeleteBackward();
        for (const char* p = c.typed; *p; ++p)
            value->InsertText(0, true, std::string(1, *p));
        EXPECT_FLOAT_EQ(Banks().FindGlobalVariable("Thunder")->value, c.value) << c.typed;
    }
    EXPECT_EQ(Properties().rowCount_, 13 + static_cast<int>(before));
}

// A deleted variable leaves no parameter tied to it; with "No" the variable stays.
TEST_F(SoundTabsTest, DeletingAVariableUntiesTheParametersThatUsedIt)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(ShowVariablePanelCall));
    TypeAndPress("Var Name", "Storm", "Add Variable");
    Show(ShowEventPanelCall);
    SoundEvent* event = MakeCurrentEvent("Rainfall");
    ASSERT_NE(event, nullptr);
    Pick(Named<EditorChooserButton>("Rainfall", EditorUI::ChooserButtonKind), "Weather");
    Pick(Named<EditorChooserButton>("Rainfall", EditorUI::ChooserButtonKind, 2), "Storm");
    ParameterValue& wetness = event->holders.at(0)->params.at(0);
    EXPECT_TRUE(wetness.usesGlobal);
    EXPECT_EQ(wetness.globalValue, Banks().FindGlobalVariable("Storm"));

    Show(ShowVariablePanelCall);
    environment_.Set("KESTRIN_MESSAGE_BOX_ANSWER", "no");
    Named<EditorButton>("Storm", EditorUI::ButtonKind)->Activate();
    EXPECT_NE(Banks().FindGlobalVariable("Storm"), nullptr);
    environment_.Set("KESTRIN_MESSAGE_BOX_ANSWER", "yes");
    Named<EditorButton>("Storm", EditorUI::ButtonKind)->Activate();
    RunFrame();
    EXPECT_EQ(Banks().FindGlobalVariable("Storm"), nullptr);
    EXPECT_EQ(wetness.globalValue, nullptr);
    EXPECT_FALSE(wetness.usesGlobal);
    EXPECT_EQ(Named("Storm"), nullptr) << "the row is gone";
    // Saved, the parameter names no variable, and the variable is gone from the variables' file.
    Platform::JsonValue saved = SavedParameter("Rainfall", "Wetness");
    EXPECT_EQ(saved["Global Name"].GetString(), "nullptr");
    EXPECT_FALSE(saved["Uses Global"].GetBoolean());
    Platform::JsonValue variables;
    variables.LoadFromFile(folder_ / "Resources/Config/Global Vars.json");
    EXPECT_FALSE(variables.GetObject().count("Storm"));
}

TEST_F(SoundTabsTest, AnEventIsAssembledFromBanksEventsAndParameterSources)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(ShowVariablePanelCall));
    TypeAndPress("Var Name", "Storm", "Add Variable");
    Show(ShowEventPanelCall);
    SoundEvent* event = MakeCurrentEvent("Rainfall");
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(SoundDirty());
    // An event without banks: one bank row with "None", no Delete, no "Add Bank".
    std::vector<EditorChooserButton*> choosers = Choosers();
    ASSERT_EQ(choosers.size(), 2u);
    EXPECT_EQ(Options(*choosers[0]).front(), "None");
    EXPECT_EQ(choosers[0]->GetSelectedText(), "Rainfall");
    EXPECT_EQ(Options(*choosers[1]), (std::vector<std::string>{"None", "Weather"}));
    EXPECT_EQ(choosers[1]->GetSelectedText(), "None");
    EXPECT_EQ(choosers[1]->row_, 13);
    EXPECT_EQ(ButtonWithText("Add Bank"), nullptr);
    EXPECT_EQ(Named("Rainfall", EditorUI::ButtonKind, 3), nullptr) << "Delete, Play, Stop only";

    // Choosing the bank gives the event its first holder, on the bank's first event with its parameters.
    Pick(choosers[1], "Weather");
    ASSERT_EQ(event->holders.size(), 1u);
    choosers = Choosers();
    ASSERT_EQ(choosers.size(), 5u); // event list, bank, event, two parameters
    EXPECT_EQ(choosers[1]->GetSelectedText(), "Weather");
    EXPECT_EQ(Options(*choosers[2]), (std::vector<std::string>{"Calm", "Hail", "Rain"}));
    EXPECT_EQ(choosers[2]->GetSelectedText(), "Rain");
    EXPECT_EQ(Options(*choosers[3]), (std::vector<std::string>{"Uses Value", "Storm"}));
    EXPECT_EQ(choosers[3]->group_, "Wetness");
    EXPECT_EQ(choosers[4]->group_, "Loudness");
    const int width = Properties().Width();
    EXPECT_EQ(choosers[4]->Size().x, static_cast<float>(width / 2));
    auto* loudness = Named<EditorTextInput>("Rainfall", EditorUI::TextInputKind);
    ASSERT_NE(loudness, nullptr);
    EXPECT_EQ(loudness->GetText(), "0.25");
    EXPECT_NE(ButtonWithText("Add Bank"), nullptr);

    // The second parameter takes the variable; the first keeps its own value, which a typed number sets.
    Pick(choosers[4], "Storm");
    std::vector<ParameterValue>& params = event->holders[0]->params;
    EXPECT_FALSE(params[0].usesGlobal);
    EXPECT_TRUE(params[1].usesGlobal);
    EXPECT_EQ(params[1].globalValue, Banks().FindGlobalVariable("Storm"));
    EXPECT_EQ(Choosers()[4]->Size().x, static_cast<float>(3 * (width / 4 - 20)));
    EXPECT_EQ(Choosers()[4]->GetSelectedText(), "Storm");
    auto* wetness = Named<EditorTextInput>("Rainfall", EditorUI::TextInputKind);
    wetness->SelectAll();
    wetness->DeleteBackward();
    for (char c : std::string("0.8"))
        wetness->InsertText(0, true, std::string(1, c));
    EXPECT_FLOAT_EQ(params[0].values.defaultvalue, 0.8f);
    // "Uses Value" unties the variable again, so that a save keeps the choice.
    Pick(Choosers()[4], "Uses Value");
    EXPECT_FALSE(params[1].usesGlobal);
    EXPECT_EQ(params[1].globalValue, nullptr);
    EXPECT_FALSE(SavedParameter("Rainfall", "Loudness")["Uses Global"].GetBoolean());
    EXPECT_DOUBLE_EQ(SavedParameter("Rainfall", "Wetness")["Default Value"].GetDouble(), 0.800000011920929);

    // Another of the bank's events: its path and parameters.
    Pick(Choosers()[2], "Hail");
    EXPECT_EQ(event->holders[0]->eventPath, "event:/Weather/Hail");
    EXPECT_TRUE(event->holders[0]->params.empty());
    EXPECT_EQ(event->holders[0]->eventToUse, 1);
}

TEST_F(SoundTabsTest, RemovingHolderZeroOfThreeMovesTheLastToItsPlace)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(ShowEventPanelCall));
    SoundEvent* event = MakeCurrentEvent("Rainfall");
    ASSERT_NE(event, nullptr);
    Pick(Named<EditorChooserButton>("Rainfall", EditorUI::ChooserButtonKind), "Weather");
    for (int i = 0; i < 2; ++i) {
        ButtonWithText("Add Bank")->Activate();
        RunFrame();
    }
    ASSERT_EQ(event->holders.size(), 3u);
    CueHolder* last = event->holders[2].get();
    EXPECT_EQ(last->cue, nullptr);
    // Holder 0 has no Delete button of its own; the others do.
    std::vector<EditorButton*> deletes;
    for (EditorUI* widget : Properties().importList_)
        if (widget->Type() == EditorUI::ButtonKind && static_cast<EditorButton*>(widget)->Text() == "Delete" &&
            widget->GetName() == "Rainfall")
            deletes.push_back(static_cast<EditorButton*>(widget));
    ASSERT_EQ(deletes.size(), 3u); // the event's own, holders 1 and 2
    EXPECT_EQ(deletes[1]->id_, 1);
    EXPECT_EQ(deletes[2]->id_, 2);

    editor_->Context().activation.SetName("Rainfall");
    editor_->Context().activation.SetId(0);
    RemoveSoundEventBankCall(editor_->Context());
    ASSERT_EQ(event->holders.size(), 2u);
    EXPECT_EQ(event->holders[0].get(), last);
    // An index that no longer exists changes nothing.
    editor_->Context().activation.SetId(5);
    RemoveSoundEventBankCall(editor_->Context());
    EXPECT_EQ(event->holders.size(), 2u);
}

// An event uses each bank once: a holder that would take a bank another holder of the event already uses is
// refused with a red line and keeps what it had; a save then writes every holder.
TEST_F(SoundTabsTest, ASecondHolderOnABankIsRefusedAndEveryHolderIsSaved)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(ShowEventPanelCall));
    std::ofstream(folder_ / "Resources/Banks/Wind.bank") << R"({ "format": "kestrin-bank", "version": 1,
                "events": [ { "path": "event:/Wind/Gust", "source": { "silence": 10 } } ] })";
    Banks().banks.push_back(std::make_unique<BankCue>("Wind", "Wind.bank"));
    ASSERT_TRUE(Banks().banks.back()->HasBank());
    constexpr int AddBank = -1;
    struct Step {
        int holder; // AddBank: "Add Bank"
        const char* bank;
    };
    const struct {
        const char* event;
        std::vector<Step> steps;
        std::vector<std::string> holders; // the holders' banks afterwards ("" none)
        bool refused; // the last step shows the red line
    } cases[] = {
        {"SameTwice", {{0, "Weather"}, {AddBank, ""}, {1, "Weather"}}, {"Weather", ""}, true},
        {"TwoBanks", {{0, "Weather"}, {AddBank, ""}, {1, "Wind"}}, {"Weather", "Wind"}, false},
        {"PickedAgain", {{0, "Weather"}, {0, "Weather"}}, {"Weather"}, false},
        {"Switched", {{0, "Weather"}, {AddBank, ""}, {1, "Wind"}, {1, "Weather"}}, {"Weather", "Wind"}, true},
        {"ToNone", {{0, "Weather"}, {AddBank, ""}, {1, "Wind"}, {0, "None"}, {1, "Weather"}}, {"", "Weather"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        SoundEvent* event = MakeCurrentEvent(c.event);
        ASSERT_NE(event, nullptr);
        for (const Step& step : c.steps) {
            if (step.holder == AddBank) {
                ButtonWithText("Add Bank")->Activate();
                RunFrame();
                continue;
            }
            EditorChooserButton* bankChooser = nullptr;
            for (EditorChooserButton* chooser : Choosers())
                if (chooser->GetName() == c.event && chooser->id_ == step.holder && !chooser->options_.empty() &&
                    Options(*chooser).front() == "None")
                    bankChooser = chooser;
            Pick(bankChooser, step.bank);
        }
        std::vector<std::string> holders;
        for (const auto& holder : event->holders)
            holders.push_back(holder->cue ? holder->cue->GetName() : "");
        EXPECT_EQ(holders, c.holders);
        const std::string refusal =
            std::string("Error: The sound event ") + c.event + " already uses the bank Weather; choose another bank.";
        EXPECT_EQ(NewestLine() == refusal, c.refused) << NewestLine();

        ASSERT_TRUE(editor_->Context().serialization->Save(SerializerNames::Sound, "Config"));
        Platform::JsonValue events;
        events.LoadFromFile(folder_ / "Resources/Config/Sound Events.json");
        std::vector<std::string> saved;
        for (const auto& [bank, holder] : events[c.event]["2Bank List"].GetObject())
            saved.push_back(bank);
        std::vector<std::string> banked;
        for (const std::string& bank : c.holders)
            if (!bank.empty())
                banked.push_back(bank);
        std::sort(banked.begin(), banked.end());
        EXPECT_EQ(saved, banked);
    }
}

TEST_F(SoundTabsTest, TheEventListAndItsRefusals)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(ShowEventPanelCall));
    for (const char* name : {"b", "B", "a"})
        TypeAndPress("Event Name", name, "Add");
    TypeAndPress("Event Name", "a", "Add");
    EXPECT_EQ(NewestLine(), "New Variable name was already taken!");
    std::size_t named = 0;
    for (const auto& event : Banks().soundEvents)
        named += event->GetName() == "a";
    EXPECT_EQ(named, 1u);
    auto* chooser = Named<EditorChooserButton>("Sound Event", EditorUI::ChooserButtonKind);
    std::vector<std::string> options = Options(*chooser);
    ASSERT_GE(options.size(), 4u);
    EXPECT_EQ(options.front(), "None");
    EXPECT_TRUE(std::is_sorted(options.begin() + 1, options.end()));
    EXPECT_LT(std::find(options.begin(), options.end(), "B"), std::find(options.begin(), options.end(), "a"));

    // Deleting the event shown leaves the panel without its rows; "No" keeps it.
    SoundEvent* shown = MakeCurrentEvent("Gone");
    ASSERT_NE(shown, nullptr);
    environment_.Set("KESTRIN_MESSAGE_BOX_ANSWER", "no");
    Named<EditorButton>("Gone", EditorUI::ButtonKind)->Activate();
    EXPECT_EQ(Banks().FindSoundEvent("Gone"), shown);
    environment_.Set("KESTRIN_MESSAGE_BOX_ANSWER", "yes");
    Named<EditorButton>("Gone", EditorUI::ButtonKind)->Activate();
    RunFrame();
    EXPECT_EQ(Banks().FindSoundEvent("Gone"), nullptr);
    EXPECT_EQ(Properties().currentSoundEvent_, nullptr);
    EXPECT_EQ(ButtonWithText("Play"), nullptr);
    EXPECT_EQ(Properties().rowCount_, 12);

    // "None" shows no event; a name that is no longer listed is refused.
    MakeCurrentEvent("Kept");
    Pick(Named<EditorChooserButton>("Sound Event", EditorUI::ChooserButtonKind), "None");
    EXPECT_EQ(Properties().currentSoundEvent_, nullptr);
    chooser = Named<EditorChooserButton>("Sound Event", EditorUI::ChooserButtonKind);
    chooser->SelectOption(false, "Kept");
    Banks().FindSoundEvent("Kept")->eventName = "Renamed";
    SwitchCurrentSoundEventCall(editor_->Context());
    EXPECT_EQ(NewestLine(), "Error: Did not find sound event in global list");
    EXPECT_EQ(Properties().currentSoundEvent_, nullptr);
}

// A new variable or event needs a name, and a variable may not take the sound files' word for "no variable"
// (a parameter tied to it would come back untied after a save and a load): each refusal says why in red and
// adds nothing. A sound event may be named "nullptr": its name is no parameter's tie.
TEST_F(SoundTabsTest, NamelessRecordsAndTheNoVariableWordAreRefused)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(ShowVariablePanelCall));
    struct Case {
        ActivateFunction panel;
        const char* box;
        const char* button;
        const char* typed;
        const char* refusal; // null: the record is added
    };
    const Case cases[] = {
        {ShowVariablePanelCall, "Var Name", "Add Variable", "", "Error: A new sound variable needs a name."},
        {ShowVariablePanelCall, "Var Name", "Add Variable", "  ", "Error: A new sound variable needs a name."},
        {ShowVariablePanelCall, "Var Name", "Add Variable", "nullptr",
         "Error: nullptr cannot name a sound variable: the sound files write it for a parameter that follows no "
         "variable."},
        {ShowVariablePanelCall, "Var Name", "Add Variable", "Null", nullptr},
        {ShowEventPanelCall, "Event Name", "Add", "", "Error: A new sound event needs a name."},
        {ShowEventPanelCall, "Event Name", "Add", " ", "Error: A new sound event needs a name."},
        {ShowEventPanelCall, "Event Name", "Add", "nullptr", nullptr},
    };
    for (const Case& c : cases) {
        Show(c.panel);
        editor_->Context().serialization->Find(SerializerNames::Sound)->SetDirty(false);
        const std::size_t variables = Banks().globalVariables.size();
        const std::size_t events = Banks().soundEvents.size();
        TypeAndPress(c.box, c.typed, c.button);
        const bool variable = c.panel == ShowVariablePanelCall;
        const std::size_t added = c.refusal ? 0 : 1;
        EXPECT_EQ(Banks().globalVariables.size(), variables + (variable ? added : 0)) << c.typed;
        EXPECT_EQ(Banks().soundEvents.size(), events + (variable ? 0 : added)) << c.typed;
        EXPECT_EQ(SoundDirty(), c.refusal == nullptr) << c.typed;
        if (c.refusal) {
            EXPECT_EQ(NewestLine(), c.refusal) << c.typed;
            EXPECT_EQ(KestrinTest::NewestLine(editor_->Context())->Colour(), EditorColours::Red) << c.typed;
        }
    }
    // Nothing nameless reaches the sound files.
    ASSERT_TRUE(editor_->Context().serialization->Save(SerializerNames::Sound, "Config"));
    for (const char* file : {"Global Vars.json", "Sound Events.json"}) {
        Platform::JsonValue saved;
        saved.LoadFromFile(folder_ / "Resources/Config" / file);
        EXPECT_EQ(saved.GetObject().count(""), 0u) << file;
        EXPECT_EQ(saved.GetObject().count("nullptr"), std::string(file) == "Sound Events.json" ? 1u : 0u) << file;
    }
}

// "Play" starts the event shown on its bank; "Stop" stops every sound event at once.
TEST_F(SoundTabsTest, PlayStartsTheEventAndStopStopsEverySoundEvent)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(ShowEventPanelCall));
    SoundEvent* event = MakeCurrentEvent("Shower");
    ASSERT_NE(event, nullptr);
    Pick(Named<EditorChooserButton>("Shower", EditorUI::ChooserButtonKind), "Weather");
    BankCue* weather = Banks().FindBank("Weather");
    ButtonWithText("Play")->Activate();
    EXPECT_EQ(weather->LiveInstanceCount(), 1u);
    EXPECT_TRUE(weather->IsPlaying() || weather->IsStopping());
    EXPECT_EQ(ButtonWithText("Stop")->GetName(), "Stop All Sounds");
    ButtonWithText("Stop")->Activate();
    EXPECT_FALSE(weather->IsPlaying());
    EXPECT_FALSE(weather->IsStopping());
}

// A null record in a list the panels walk is a fault of the program, reported by place.
TEST_F(SoundTabsTest, ANullRecordIsANullAccessNamedByItsPlace)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(ShowEventPanelCall));
    const struct {
        void (*build)(EditorPropertiesWindow&, int&);
        void (*spoil)(BankEngine&);
        void (*mend)(BankEngine&);
        const char* function;
        const char* detail;
    } cases[] = {
        {CreateImportBanks, [](BankEngine& b) { b.banks.emplace_back(); }, [](BankEngine& b) { b.banks.pop_back(); },
         "CreateImportBanks", "cue was nullptr"},
        {CreateImportVars, [](BankEngine& b) { b.globalVariables.emplace_back(); },
         [](BankEngine& b) { b.globalVariables.pop_back(); }, "CreateImportVars", "val was nullptr"},
        {CreateImportEvent, [](BankEngine& b) { b.soundEvents.emplace_back(); },
         [](BankEngine& b) { b.soundEvents.pop_back(); }, "CreateImportEvent", "global was nullptr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        c.spoil(Banks());
        int row = 4;
        try {
            c.build(Properties(), row);
            ADD_FAILURE() << "no exception";
        } catch (const EditorException& error) {
            EXPECT_EQ(error.Kind(), "Null Access");
            EXPECT_EQ(error.Function(), c.function);
            EXPECT_EQ(error.Detail(), c.detail);
        }
        c.mend(Banks());
    }
}

} // namespace
