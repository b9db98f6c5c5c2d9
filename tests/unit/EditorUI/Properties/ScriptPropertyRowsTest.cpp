// The object editor's script sections in the real editor: the rows a script's declared properties get and
// the values they show, that opening and closing a section writes nothing, what edits write, adding and
// removing scripts, and the Space tab's lock boxes.
#include "EditorUI/Properties/ScriptPropertyRows.h"
#include "EditorUI/Properties/ObjectEditor.h"

#include "Core/GameObject.h"
#include "Core/ResourceManager.h"
#include "EditorUI/Editing/LevelListManager.h"
#include "EditorUI/EditorMessageWindow.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorCheckBox.h"
#include "EditorUI/Widgets/EditorChooserButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorDropDownBox.h"
#include "EditorUI/Widgets/EditorRangeSlider.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Engine.h"
#include "Graphics/SpineSkeleton.h"
#include "Scripting/LuaComponent.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"
#include "support/EditorWidgetSession.h"
#include "support/HangLimit.h"
#include "support/ScopedWorkingDirectory.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace KestrinEngine;

namespace {

// Runs script sections of the object editor against real Lua scripts and checks both sides: the
// widgets shown and the values held by the script instance. The fixture writes scripts to disk,
// attaches one to a selected object and clears the level's dirty mark, so a later mark comes from
// the test's own action. Tests then show the object editor, open or close sections through the
// activation group, and edit by click, drag or option. This script mixes good, unlisted, nil,
// out-of-range and malformed properties, and counts its update calls so that unwanted writes can
// be noticed.
const char* const GadgetScript = R"(
function Initialize() end
function Destroy() end
--[[ PROPERTY(float) ]]--
Speed = 2.5
--[[ PROPERTY(string) ]]--
Label = 'plain'
--[[ PROPERTY(Texture) ]]--
Picture = 'NotListed.png'
--[[ PROPERTY(Sound) ]]--
Music = nil
--[[ PROPERTY(Vector3) ]]--
Odd = 1
--[[ PROPERTY(BoolX) ]]--
Flag = nil
--[[ PROPERTY(Range#0#100) ]]--
Volume = 150
--[[ PROPERTY(Range#5) ]]--
Broken = 1
--[[ PROPERTY(Range#100#0) ]]--
Reversed = 5
--[[ PROPERTY(Bank) ]]--
Banked = 'x'
--[[ PROPERTY(Lock) ]]--
Held = true
--[[ PROPERTY(Key) ]]--
Jump = 'W'
updates = 0
function PropertiesUpdate() updates = updates + 1 end
)";

// Holds the selected object and the lookups the tests share. Lookups search the shown list afresh
// on each call, because widgets can be replaced when a section or the whole editor is rebuilt.
class ScriptPropertyRowsTest : public KestrinTest::EditorWidgetSession {
protected:
    // The order matters: the base set-up provides the editor and folder, the script files must
    // exist before AddScript loads them, and the dirty mark is cleared last so that the set-up
    // does not count as an edit.
    void SetUp() override
    {
        EditorWidgetSession::SetUp();
        WriteScript("Gadget", GadgetScript);
        WriteScript("Plain",
                    "function Initialize() end\nfunction Destroy() end\n--[[ PROPERTY(float) ]]--\nSize = 1\n");
        object_ = SelectNewObject("Holder");
        // A table means that the script was loaded and has an instance; without it the helpers
        // that read "Gadget" would have nothing to read.
        ASSERT_TRUE(object_->AddComponent<LuaComponent>()->AddScript("Gadget").IsTable());
        serializers().Find(SerializerNames::Level)->SetDirty(false);
    }

    SerializationManager& serializers() const { return *editor_->Context().serialization; }
    bool LevelDirty() const { return serializers().IsDirty(SerializerNames::Level); }

    // The selection's object editor, as selecting it opens it.
    void ShowObjectEditor()
    {
        // Opening prepares a pending list, and the frame after it makes that list the shown one.
        // Without the frame the lookups would still see the old widgets.
        Properties().OpenObjectEditor(object_);
        Frame();
    }

    // Null when the chooser is not shown, since a static cast keeps a null pointer null.
    EditorChooserButton* AddLuaChooser() const
    {
        return static_cast<EditorChooserButton*>(FindWidgetNamed(Shown(), ObjectEditorNames::AddLuaChooser));
    }

    // The command takes the script's name from the activation group, so that is set first. The
    // same call opens a closed section and closes an open one.
    void Toggle(const std::string& script)
    {
        editor_->Context().activation.SetGroup(script);
        ToggleLuaScriptProperties(editor_->Context());
        Frame();
    }

    const WidgetList& Shown() const { return Properties().propertiesList_; }

    // Keeps the order of the shown list, so element 0 is the section's header. A closed script
    // section yields two widgets, the header and its delete button.
    std::vector<EditorUI*> OfGroup(const std::string& group) const
    {
        std::vector<EditorUI*> found;
        for (EditorUI* widget : Shown())
            if (widget->group_ == group)
                found.push_back(widget);
        return found;
    }

    // A property's label can share its name and group, so text widgets are passed over. The edit
    // target rules out helpers such as the skeleton chooser beside an animation. Null means that
    // the section is closed or the property got no value widget.
    EditorUI* ValueWidget(const std::string& script, const std::string& property) const
    {
        for (EditorUI* widget : Shown())
            if (widget->group_ == script && widget->GetName() == property && widget->Type() != EditorUI::TextKind &&
                widget->GetEditTarget() == EditTarget::ScriptProperty)
                return widget;
        return nullptr;
    }

    // The window keeps its newest line first, and inserting at the front turns that round: stored
    // lines d, c, b, a come back as a, b, c, d. With fewer lines than asked for, the result is
    // shorter.
    std::vector<std::string> NewestLines(std::size_t count) const
    {
        std::vector<std::string> lines;
        const WidgetList& all = editor_->Context().messageWindow->Lines();
        for (std::size_t i = 0; i < count && i < all.size(); ++i)
            lines.insert(lines.begin(), static_cast<const EditorText*>(all[i])->Text());
        return lines;
    }

    // The instance of the object's script "Gadget".
    Lua::LuaRef Gadget() const { return object_->GetComponent<LuaComponent>()->FindScript("Gadget")->instance; }

    // Tests that need another object select it and point this at it before calling
    // ShowObjectEditor.
    GameObject* object_ = nullptr;
};

} // namespace

TEST_F(ScriptPropertyRowsTest, OpeningASectionShowsEachKindWithItsValueAndWritesNothing)
{
    ShowObjectEditor();
    // Read before the section opens; the property rows are counted from here.
    const int headerRow = OfGroup("Gadget")[0]->row_;
    Toggle("Gadget");

    struct Row {
        const char* property;
        int kind;
        const char* tag;
    };
    // In the script's own order, without Odd, Broken and Banked. These take no row either: Music
    // is on header + 4 and Flag on header + 5, although Odd is declared between them.
    const Row expected[] = {
        {"Speed", EditorUI::TextInputKind, "number"},       {"Label", EditorUI::TextInputKind, "string"},
        {"Picture", EditorUI::ChooserButtonKind, "string"}, {"Music", EditorUI::ChooserButtonKind, "string"},
        {"Flag", EditorUI::CheckBoxKind, "bool"},           {"Volume", EditorUI::RangeSliderKind, "Range"},
        {"Reversed", EditorUI::RangeSliderKind, "Range"},   {"Held", EditorUI::CheckBoxKind, "bool"},
        {"Jump", EditorUI::ChooserButtonKind, "string"},
    };
    int row = headerRow + 1;
    for (const Row& r : expected) {
        SCOPED_TRACE(r.property);
        EditorUI* value = ValueWidget("Gadget", r.property);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->Type(), r.kind);
        EXPECT_EQ(value->GetTag(), r.tag);
        EXPECT_EQ(value->row_, row);
        // The value widget ends its row, so the next property starts on a new one.
        EXPECT_TRUE(value->takesRow_);
        ++row;
    }
    EXPECT_EQ(ValueWidget("Gadget", "Odd"), nullptr);
    EXPECT_EQ(ValueWidget("Gadget", "Broken"), nullptr);
    EXPECT_EQ(ValueWidget("Gadget", "Banked"), nullptr);

    EXPECT_EQ(static_cast<EditorTextInput*>(ValueWidget("Gadget", "Speed"))->GetText(), "2.5");
    EXPECT_EQ(static_cast<EditorTextInput*>(ValueWidget("Gadget", "Label"))->GetText(), "plain");
    auto* picture = static_cast<EditorChooserButton*>(ValueWidget("Gadget", "Picture"));
    // A value missing from the option list is still shown as the choice, so opening the section
    // does not hide what the script holds.
    EXPECT_EQ(picture->GetSelectedText(), "NotListed.png");
    EXPECT_EQ(picture->options_.front()->text, "None");
    // Nil shows as "None" in a chooser and as an unticked box for Flag below.
    EXPECT_EQ(static_cast<EditorChooserButton*>(ValueWidget("Gadget", "Music"))->GetSelectedText(), "None");
    auto* flag = static_cast<EditorCheckBox*>(ValueWidget("Gadget", "Flag"));
    EXPECT_FALSE(flag->ticked_);
    EXPECT_EQ(flag->style_, EditorCheckBox::Cross);
    EXPECT_EQ(flag->Size(), glm::vec2(25, 25));
    auto* held = static_cast<EditorCheckBox*>(ValueWidget("Gadget", "Held"));
    EXPECT_TRUE(held->ticked_);
    EXPECT_EQ(held->style_, EditorCheckBox::Lock);
    auto* volume = static_cast<EditorRangeSlider*>(ValueWidget("Gadget", "Volume"));
    // The script holds 150, and the slider shows it limited to its maximum of 100. The script's
    // own number is checked further down.
    EXPECT_FLOAT_EQ(volume->GetValue(), 100.0f);
    EXPECT_FLOAT_EQ(volume->maximum_, 100.0f);
    auto* reversed = static_cast<EditorRangeSlider*>(ValueWidget("Gadget", "Reversed"));
    // The keyword gives 100 first and 0 second; the slider receives them in rising order.
    EXPECT_FLOAT_EQ(reversed->minimum_, 0.0f);
    EXPECT_FLOAT_EQ(reversed->maximum_, 100.0f);
    EXPECT_FLOAT_EQ(reversed->GetValue(), 5.0f);
    auto* jump = static_cast<EditorChooserButton*>(ValueWidget("Gadget", "Jump"));
    EXPECT_EQ(jump->GetSelectedText(), "W");
    // The extra one is "None". "W" is among the key names, so the current value adds no option of
    // its own.
    EXPECT_EQ(jump->options_.size(), 1 + editor_->Context().engine->Input().KeyNames().size());

    // Nothing went into the script: the unlisted texture, the nil sound and the out-of-range volume stay.
    EXPECT_EQ(Gadget().Get("Picture").ToString(), "NotListed.png");
    EXPECT_TRUE(Gadget().Get("Music").IsNil());
    EXPECT_EQ(Gadget().Get("Volume").Cast<double>(), 150.0);
    // The script counts its PropertiesUpdate calls, so zero shows that opening the section did not
    // report a change to it.
    EXPECT_EQ(Gadget().Get("updates").Cast<int>(), 0);
    EXPECT_FALSE(LevelDirty());

    // Oldest first, in the order of the declarations: one line for Odd, one for Broken, then two
    // for Banked.
    EXPECT_EQ(NewestLines(4), (std::vector<std::string>{"Error: Invalid Property on Gadget. What's a Vector3?",
                                                        "Error: Invalid Property on Gadget. What's a Range#5?",
                                                        "Use Sound Event instead to call sounds",
                                                        "Error: Bank used as property type in Gadget"}));
}

TEST_F(ScriptPropertyRowsTest, ThePlayerControllerOfTheBundledProjectShowsItsDeclaredNumbers)
{
    std::filesystem::copy_file(KestrinTest::ScopedWorkingDirectory::SourceRoot() /
                                   "Resources/Scripts/Components/PlayerController.lua",
                               folder_ / "Resources/Scripts/Components/PlayerController.lua",
                               std::filesystem::copy_options::overwrite_existing);
    object_ = SelectNewObject("Idrazel");
    ASSERT_TRUE(object_->AddComponent<LuaComponent>()->AddScript("PlayerController").IsTable());
    ShowObjectEditor();
    Toggle("PlayerController");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"RunSpeed", "90"}, {"JumpSpeed", "170"}, {"CameraSpeed", "600"}};
    std::vector<std::pair<std::string, std::string>> shown;
    for (EditorUI* widget : OfGroup("PlayerController")) {
        // Leaves out the header, the delete button and the labels, which belong to the same group
        // but edit no property.
        if (widget->GetEditTarget() != EditTarget::ScriptProperty)
            continue;
        EXPECT_EQ(widget->Type(), EditorUI::TextInputKind);
        EXPECT_EQ(widget->GetTag(), "number");
        shown.emplace_back(widget->GetName(), static_cast<EditorTextInput*>(widget)->GetText());
    }
    // Comparing the whole list also catches an extra property or a changed order. Whole numbers
    // are expected without a decimal point.
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(LevelDirty());
}

TEST_F(ScriptPropertyRowsTest, AnAnimationPropertyPicksItsSkeletonAndOffersThatSkeletonsAnimations)
{
    const std::filesystem::path bundled = KestrinTest::ScopedWorkingDirectory::SourceRoot() / "Resources";
    std::filesystem::create_directories(folder_ / "Resources/Spine");
    // A skeleton needs its data, its atlas and the atlas picture, so all three are copied before
    // it is requested.
    for (const char* skeleton : {"blob", "side"}) {
        for (const char* extension : {".skeleton", ".atlas"})
            std::filesystem::copy_file(bundled / "Spine" / (std::string(skeleton) + extension),
                                       folder_ / "Resources/Spine" / (std::string(skeleton) + extension),
                                       std::filesystem::copy_options::overwrite_existing);
        std::filesystem::create_directories(folder_ / "Resources/Textures/SpineAtlases");
        std::filesystem::copy_file(bundled / "Textures/SpineAtlases" / (std::string(skeleton) + ".png"),
                                   folder_ / "Resources/Textures/SpineAtlases" / (std::string(skeleton) + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
        // The skeleton chooser gets its options from these names, so they must be in place before
        // the section opens.
        editor_->Context().levelLists->skeletonNames_.insert(skeleton);
        const SpineSkeleton* loaded = gResourceManager->GetResource<SpineSkeleton>(0, skeleton);
        ASSERT_NE(loaded, nullptr);
        // Loading goes on in the background, and the animation names are needed when the section
        // is built. The wait has a limit, so a stuck load fails the test instead of hanging it.
        ASSERT_TRUE(loaded->WaitUntilLoaded(KestrinTest::HangLimit(std::chrono::seconds(60)))) << skeleton;
    }
    WriteScript("Dancer", "function Initialize() end\nfunction Destroy() end\n--[[ PROPERTY(Animation) ]]--\n"
                          "Move = 'walk3'\n");
    object_ = SelectNewObject("Dancer");
    ASSERT_TRUE(object_->AddComponent<LuaComponent>()->AddScript("Dancer").IsTable());
    ShowObjectEditor();
    Toggle("Dancer");

    std::vector<EditorChooserButton*> choosers;
    for (EditorUI* widget : OfGroup("Dancer"))
        if (widget->Type() == EditorUI::ChooserButtonKind)
            choosers.push_back(static_cast<EditorChooserButton*>(widget));
    // One property gives two choosers, the skeleton first and the animation after it.
    ASSERT_EQ(choosers.size(), 2u);
    EditorChooserButton* skeleton = choosers[0];
    EditorChooserButton* animation = choosers[1];
    const auto texts = [](const EditorChooserButton& chooser) {
        std::vector<std::string> options;
        for (const auto& option : chooser.options_)
            options.push_back(option->text);
        return options;
    };
    EXPECT_EQ(texts(*skeleton), (std::vector<std::string>{"blob", "side"}));
    // The script stores an animation name and no skeleton. Of the two skeletons only "side" has
    // "walk3", so that one is picked.
    EXPECT_EQ(skeleton->GetSelectedText(), "side");
    // Leaving the row open is what lets the animation chooser stand beside this one.
    EXPECT_FALSE(skeleton->takesRow_);
    // With no edit target, choosing a skeleton cannot write to the script.
    EXPECT_EQ(skeleton->GetEditTarget(), EditTarget::None);
    EXPECT_EQ(texts(*animation), (std::vector<std::string>{"None", "idle", "walk3", "jump"}));
    EXPECT_EQ(animation->GetSelectedText(), "walk3");
    EXPECT_EQ(animation->row_, skeleton->row_);
    EXPECT_EQ(animation->Position().x, skeleton->Position().x + skeleton->Size().x);

    // Another skeleton replaces the animation options at once, now without "None". The stored
    // "walk3" stays although "blob" lacks it, and the level remains unmarked until an animation is
    // chosen.
    skeleton->SelectOption(true, "blob");
    EXPECT_EQ(texts(*animation), (std::vector<std::string>{"idle", "bounce"}));
    // Refers to the live instance, so the same variable sees the edit made below.
    const Lua::LuaRef dancer = object_->GetComponent<LuaComponent>()->FindScript("Dancer")->instance;
    EXPECT_EQ(dancer.Get("Move").ToString(), "walk3");
    EXPECT_FALSE(LevelDirty());
    animation->SelectOption(true, "bounce");
    EXPECT_EQ(dancer.Get("Move").ToString(), "bounce");
    EXPECT_TRUE(LevelDirty());
}

TEST_F(ScriptPropertyRowsTest, ChoosersOfferScriptsFunctionsLevelsAndObjects)
{
    WriteScript("Picker", "function Initialize() end\nfunction Destroy() end\n"
                          "--[[ PROPERTY(Component) ]]--\nScript = 'Plain'\n"
                          "--[[ PROPERTY(Function) ]]--\nCallback = 'Initialize'\n"
                          "--[[ PROPERTY(Level) ]]--\nNext = 'Lost Level'\n"
                          "--[[ PROPERTY(Cog) ]]--\nTarget = 'Holder'\n");
    // Given out of order on purpose: the chooser is expected to list "Cave" before "Forest". The
    // names must be set before the section opens.
    Properties().spaceNames_ = {"Forest", "Cave"};
    ASSERT_TRUE(object_->GetComponent<LuaComponent>()->AddScript("Picker").IsTable());
    ShowObjectEditor();
    Toggle("Picker");
    const auto chooser = [&](const std::string& property) {
        return static_cast<EditorChooserButton*>(ValueWidget("Picker", property));
    };
    const auto texts = [](const EditorChooserButton* shown) {
        std::vector<std::string> options;
        for (const auto& option : shown->options_)
            options.push_back(option->text);
        return options;
    };
    // The chooser offers every component script, including those the object already has, with
    // "None" put in front.
    std::vector<std::string> scripts = ComponentScriptNames();
    scripts.insert(scripts.begin(), "None");
    EXPECT_EQ(texts(chooser("Script")), scripts);
    EXPECT_EQ(chooser("Script")->GetSelectedText(), "Plain");

    const std::vector<std::string> functions = texts(chooser("Callback"));
    // Functions are grouped by script under a "##" line. The object has another script as well, so
    // this script's group is searched for rather than assumed to be first.
    const auto picker = std::find(functions.begin(), functions.end(), "##Picker");
    ASSERT_NE(picker, functions.end());
    EXPECT_EQ(std::vector<std::string>(picker, picker + 3),
              (std::vector<std::string>{"##Picker", "Initialize", "Destroy"}));
    EXPECT_EQ(chooser("Callback")->GetSelectedText(), "Initialize");

    // A level that is no longer listed stays the value, shown as one more option.
    EXPECT_EQ(texts(chooser("Next")), (std::vector<std::string>{"None", "Cave", "Forest", "Lost Level"}));
    EXPECT_EQ(chooser("Next")->GetSelectedText(), "Lost Level");
    const std::vector<std::string> objects = texts(chooser("Target"));
    EXPECT_NE(std::find(objects.begin(), objects.end(), "Holder"), objects.end());
    // The editor's own "ToolObject" must not be offered as a target.
    EXPECT_EQ(std::find(objects.begin(), objects.end(), "ToolObject"), objects.end());
    EXPECT_EQ(chooser("Target")->GetSelectedText(), "Holder");
    EXPECT_FALSE(LevelDirty());
}

TEST_F(ScriptPropertyRowsTest, ClosingASectionDropsExactlyItsRowsAndPutsTheRestBack)
{
    object_->GetComponent<LuaComponent>()->AddScript("Plain");
    ShowObjectEditor();
    // Row numbers are stored instead of widgets, because opening a section changes the rows of
    // widgets that stay in the list.
    const std::vector<int> before = [&] {
        std::vector<int> rows;
        for (EditorUI* widget : Shown())
            rows.push_back(widget->row_);
        return rows;
    }();
    const std::size_t count = Shown().size();
    // With both sections closed, Gadget's header is on addRow - 2 and Plain's on addRow - 1.
    const int addRow = AddLuaChooser()->row_;

    Toggle("Plain");
    // Plain declares one property, which adds a label and a number box.
    ASSERT_EQ(Shown().size(), count + 2);
    Toggle("Gadget");
    // One row for Size and nine for Gadget's valid properties. Plain lies below Gadget, so its
    // Size moves from addRow to addRow + 9.
    EXPECT_EQ(AddLuaChooser()->row_, addRow + 1 + 9);
    EXPECT_EQ(ValueWidget("Plain", "Size")->row_, addRow + 9);

    Toggle("Gadget");
    EXPECT_EQ(Shown().size(), count + 2);
    EXPECT_EQ(ValueWidget("Gadget", "Speed"), nullptr);
    // Closing the upper section pulls the open one below it up by the same nine rows.
    EXPECT_EQ(ValueWidget("Plain", "Size")->row_, addRow);
    Toggle("Plain");
    ASSERT_EQ(Shown().size(), count);
    // After both are closed, each position in the list must have its first row number again, with
    // no drift left over.
    for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(Shown()[i]->row_, before[i]) << i;
    EXPECT_FALSE(LevelDirty());
}

TEST_F(ScriptPropertyRowsTest, EditsByCheckBoxChooserAndSliderReachTheScriptAndMarkTheLevel)
{
    ShowObjectEditor();
    Toggle("Gadget");

    auto* flag = static_cast<EditorCheckBox*>(ValueWidget("Gadget", "Flag"));
    // Five pixels in from the corner is well inside the 25 by 25 box. Flag starts as nil, so the
    // click makes it true.
    ClickAt(static_cast<int>(flag->Position().x) + 5, static_cast<int>(flag->Position().y) + 5);
    EXPECT_TRUE(Gadget().Get("Flag").Cast<bool>());
    EXPECT_TRUE(LevelDirty());

    // Cleared between edits so that each kind of widget has to set the mark itself.
    serializers().Find(SerializerNames::Level)->SetDirty(false);
    auto* picture = static_cast<EditorChooserButton*>(ValueWidget("Gadget", "Picture"));
    picture->SelectOption(true, "None");
    // Choosing "None" stores that text; it does not set the property to nil.
    EXPECT_EQ(Gadget().Get("Picture").ToString(), "None");
    EXPECT_TRUE(LevelDirty());

    serializers().Find(SerializerNames::Level)->SetDirty(false);
    auto* volume = static_cast<EditorRangeSlider*>(ValueWidget("Gadget", "Volume"));
    Frame();
    // The middle of the knob, from its offset within the slider plus half its size, so that the
    // press takes hold of the knob.
    const int knobX = static_cast<int>(volume->Position().x + volume->knobOffset_.x + volume->knobSize_.x / 2);
    const int knobY = static_cast<int>(volume->Position().y + volume->knobOffset_.y + volume->knobSize_.y / 2);
    MoveTo(knobX, knobY);
    Press();
    // The track begins where the label ends, so dragging there gives the minimum, 0. The button is
    // held during the move, which makes it a drag.
    MoveTo(static_cast<int>(volume->Position().x) + volume->labelWidth_, knobY);
    Release();
    EXPECT_FLOAT_EQ(static_cast<float>(Gadget().Get("Volume").Cast<double>()), 0.0f);
    EXPECT_TRUE(LevelDirty());
    // The box, the chooser and the slider report at least once each. A drag may report more than
    // once, hence no exact count.
    EXPECT_GE(Gadget().Get("updates").Cast<int>(), 3);
}

TEST_F(ScriptPropertyRowsTest, AddingAScriptInsertsItsSectionAndTheChooserNoLongerOffersIt)
{
    ShowObjectEditor();
    EditorChooserButton* chooser = AddLuaChooser();
    ASSERT_NE(chooser, nullptr);
    // Reads the options on each call, so the same check works before and after the chooser's list
    // changes.
    const auto offers = [&](const std::string& script) {
        return std::any_of(chooser->options_.begin(), chooser->options_.end(),
                           [&](const auto& option) { return option->text == script; });
    };
    EXPECT_FALSE(offers("Gadget"));
    ASSERT_TRUE(offers("Plain"));
    const int addRow = chooser->row_;

    // Kept to compare its address after the script is added; it is not read through, as the widget
    // may be gone by then.
    const EditorUI* componentChooser = FindWidgetNamed(Shown(), ObjectEditorNames::AddComponentChooser);
    // The command adds the script currently chosen, so the choice has to be made first.
    chooser->SelectOption(false, "Plain");
    AddLuaScriptToCurrentObject(editor_->Context());
    Frame();
    // The component chooser is built anew and stays last, while the script chooser remains the
    // same widget, so its pointer can still be used below.
    EXPECT_NE(FindWidgetNamed(Shown(), ObjectEditorNames::AddComponentChooser), componentChooser);
    EXPECT_EQ(Shown().back()->GetName(), ObjectEditorNames::AddComponentChooser);
    EXPECT_TRUE(object_->GetComponent<LuaComponent>()->FindScript("Plain") != nullptr);
    const std::vector<EditorUI*> section = OfGroup("Plain");
    ASSERT_EQ(section.size(), 2u);
    EXPECT_TRUE(section[0]->sectionHeader_);
    // The new section takes over the chooser's row and pushes the chooser down by one. It starts
    // closed, with just a header and a delete button.
    EXPECT_EQ(section[0]->row_, addRow);
    EXPECT_EQ(chooser->row_, addRow + 1);
    EXPECT_FALSE(offers("Plain"));
    EXPECT_TRUE(LevelDirty());

    // An empty choice, or a script the object has, changes nothing.
    serializers().Find(SerializerNames::Level)->SetDirty(false);
    const std::size_t count = Shown().size();
    // "Gadget" is no longer offered, so it is put in by hand to reach the case of a script the
    // object already has.
    chooser->ClearOptions();
    chooser->AddOption("Gadget", EditorColours::White);
    chooser->selected_ = 0;
    AddLuaScriptToCurrentObject(editor_->Context());
    Frame();
    // Without options there is no chosen script, which is the empty choice.
    chooser->ClearOptions();
    AddLuaScriptToCurrentObject(editor_->Context());
    Frame();
    EXPECT_EQ(Shown().size(), count);
    EXPECT_FALSE(LevelDirty());
}

TEST_F(ScriptPropertyRowsTest, RemovingAScriptDropsItsSectionAndOffersItAgain)
{
    ShowObjectEditor();
    // Opened first, so that removal has to clear the nine property rows as well as the header.
    Toggle("Gadget");
    const int headerRow = OfGroup("Gadget")[0]->row_;
    // The script to remove is named by the activation group, as for opening and closing.
    editor_->Context().activation.SetGroup("Gadget");
    RemoveLuaScriptFromCurrentObject(editor_->Context());
    Frame();
    EXPECT_EQ(object_->GetComponent<LuaComponent>()->FindScript("Gadget"), nullptr);
    EXPECT_TRUE(OfGroup("Gadget").empty());
    ASSERT_NE(AddLuaChooser(), nullptr);
    // Gadget was the object's one script, so with its section gone the chooser moves up to where
    // the header stood.
    EXPECT_EQ(AddLuaChooser()->row_, headerRow);
    const auto& options = AddLuaChooser()->options_;
    EXPECT_TRUE(std::any_of(options.begin(), options.end(), [](const auto& o) { return o->text == "Gadget"; }));
    EXPECT_TRUE(LevelDirty());
}

TEST_F(ScriptPropertyRowsTest, ListingAddableScriptsOrOpeningTheObjectEditorGivesAnObjectNoScriptComponent)
{
    GameObject* bare = engine_->GetSpace()->AddChild(new GameObject("Bare"));
    // A chooser outside the window, filled directly, so the listing is tested apart from the
    // object editor.
    EditorChooserButton chooser(Renderer(), editor_->Context(), false, false);
    ListAddableLuaScripts(*bare, chooser);
    EXPECT_EQ(bare->GetComponent<LuaComponent>(), nullptr);
    Properties().OpenObjectEditor(bare);
    Frame();
    EXPECT_EQ(bare->GetComponent<LuaComponent>(), nullptr);
    std::vector<std::string> offered;
    for (const auto& option : chooser.options_)
        offered.push_back(option->text);
    // With no script attached nothing is filtered out, so the full list is offered in its own
    // order.
    EXPECT_EQ(offered, ComponentScriptNames());
    EXPECT_NE(std::find(offered.begin(), offered.end(), "Plain"), offered.end());
}

TEST_F(ScriptPropertyRowsTest, ALockBoxLocksTheObjectOfItsId)
{
    GameObject* other = engine_->GetSpace()->AddChild(new GameObject("Other"));
    // The command reads the object's id as text from the activation name, and the wanted state
    // from the activation id: 1 locks and 0 unlocks.
    const auto lock = [&](const std::string& name, int state) {
        editor_->Context().activation.SetName(name);
        editor_->Context().activation.SetId(state);
        SetLockedOnCurrentGameObject(editor_->Context());
    };
    lock(std::to_string(other->GetID()), 1);
    EXPECT_TRUE(other->GetLocked());
    // The selected object stays unlocked: the id decides, not the selection.
    EXPECT_FALSE(object_->GetLocked());
    // The text has to be a number to its end. With the extra letter the request to unlock is
    // ignored and the object stays locked.
    lock(std::to_string(other->GetID()) + "x", 0);
    EXPECT_TRUE(other->GetLocked());
    lock(std::to_string(other->GetID()), 0);
    EXPECT_FALSE(other->GetLocked());
    // Locking is not treated as a change to the level.
    EXPECT_FALSE(LevelDirty());
}

// A script section opened, closed, added or removed in a scrolled window stands where the other rows are
// drawn: each widget below the scrolled rows moves up by the scroll, as a component section's rows do.
TEST_F(ScriptPropertyRowsTest, ScriptSectionsFollowTheWindowsScroll)
{
    object_->GetComponent<LuaComponent>()->AddScript("Plain");
    ShowObjectEditor();
    const EditorPropertiesWindow& window = Properties();
    // Takes its limits from the window at the time of the call, so it checks against the scroll
    // then in force.
    const auto expectScrolledAsTheWindow = [&](const char* what) {
        for (const EditorUI* widget : Shown()) {
            // With a first scrolled row f and a scroll of 2, rows f to f + 2 are hidden and later
            // rows are drawn 50 pixels higher: row f + 3 appears at 25 * (f + 1). Rows above f
            // keep their place.
            const bool scrolled = widget->row_ > window.firstScrolledRow_ + window.scrollRows_;
            const float offset = scrolled ? -25.0f * static_cast<float>(window.scrollRows_) : 0.0f;
            if (widget->row_ >= window.firstScrolledRow_ && !scrolled) {
                EXPECT_TRUE(widget->hidden_) << what << ": " << widget->GetName() << " on row " << widget->row_;
                continue;
            }
            EXPECT_EQ(widget->Position().y, 25.0f * static_cast<float>(widget->row_) + offset)
                << what << ": " << widget->GetName() << " on row " << widget->row_;
        }
    };
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    // The steps build on one another: the third closes a section while another is open below it,
    // so rows have to move up in a list that is already longer.
    const Step steps[] = {
        {"opening a section", [&] { Toggle("Gadget"); }},
        {"opening a second", [&] { Toggle("Plain"); }},
        {"closing the first", [&] { Toggle("Gadget"); }},
    };
    for (const Step& step : steps) {
        // Set again for each step, and followed by a frame, before the section changes. Toggle
        // runs a frame of its own, so the check sees the finished layout.
        Properties().scrollRows_ = 2;
        Properties().ResetScroll();
        Frame();
        step.act();
        expectScrolledAsTheWindow(step.what);
    }
}
