// Check boxes and range sliders in the editor's properties window: toggling on the press, the bool member
// setters over the component list, lock boxes with their function, script properties; the slider's range,
// its knob, its text and what a drag writes.
#include "EditorUI/Widgets/EditorCheckBox.h"
#include "Components/BoxColliderComp.h"
#include "Components/RigidBody.h"
#include "Components/TriggerComponent.h"
#include "Core/ComponentDescriptor.h"
#include "Core/GameObject.h"
#include "EditorUI/Widgets/EditorRangeSlider.h"
#include "Game/ComponentIncludes.h"
#include "Scripting/LuaComponent.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"
#include "support/EditorWidgetSession.h"

#include <gtest/gtest.h>

#include <string>

using namespace KestrinEngine;

namespace {

// The fixture places each widget at fixed coordinates, so that the tests can aim the mouse with
// plain numbers, and it wraps the level's dirty flag, by which they tell whether an edit was
// recorded as a change.
class EditorCheckBoxTest : public KestrinTest::EditorWidgetSession {
protected:
    // Call this right before the write under test: the flag stays set once anything has set it, so
    // LevelDirty() would otherwise also report the edits made while setting up.
    void CleanLevel() const { editor_->Context().serialization->Find(SerializerNames::Level)->SetDirty(false); }
    bool LevelDirty() const { return editor_->Context().serialization->IsDirty(SerializerNames::Level); }

    // A box at (100, 50), 25 x 25.
    EditorCheckBox* MakeBox(int style = EditorCheckBox::Cross)
    {
        return Show(std::make_unique<EditorCheckBox>(Renderer(), editor_->Context(), style), 100, 50, 25, 25);
    }
    // A slider at (50, 100), 400 x 40: the value text takes the first 100 pixels, the rail the other 300.
    EditorRangeSlider* MakeSlider(float minimum, float maximum, float value)
    {
        auto slider = std::make_unique<EditorRangeSlider>(Renderer(), editor_->Context());
        // The range goes in before SetValue, which holds the value within it: MakeSlider(4, 4, 9)
        // ends up showing "4".
        slider->minimum_ = minimum;
        slider->maximum_ = maximum;
        EditorRangeSlider* shown = Show(std::move(slider), 50, 100, 400, 40);
        shown->SetValue(value);
        return shown;
    }
    // The rail's x for a fraction of the range.
    static int RailX(float fraction) { return 50 + 100 + static_cast<int>(300.0f * fraction); }

    void WriteCounter()
    {
        // Ghost deliberately shares its name with the bool member of BoxColliderComp. The script
        // counts its own PropertiesUpdate calls in updates, which lets a test tell how often a
        // widget wrote to it.
        WriteScript("Counter", R"(
--[[ PROPERTY(bool) ]]--
Ghost = false
--[[ PROPERTY(float) ]]--
level = 0
updates = 0
function Initialize() end
function Destroy() end
function PropertiesUpdate() updates = updates + 1 end
)");
    }
};

// These live at namespace scope because RecordLock is handed nothing but the context and has no
// other place to leave what it saw. The id starts at -1, which is neither of the two values a lock
// box passes.
int lockCalls = 0;
std::string lockName;
int lockId = -1;
// Copies the name and the id out of the activation while the call lasts, so the test can compare
// them afterwards.
void RecordLock(EditorContext& context)
{
    ++lockCalls;
    lockName = context.activation.GetName();
    lockId = context.activation.GetId();
}

} // namespace

TEST_F(EditorCheckBoxTest, APressFlipsTheBoxOnceHoweverLongItIsHeld)
{
    EditorCheckBox* box = MakeBox();
    Frame();
    MoveTo(110, 60);
    Press();
    EXPECT_TRUE(box->ticked_);
    // Five is an odd number on purpose: a box that flipped on each frame of a held button would go
    // from ticked to unticked here and fail the check below.
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    EXPECT_TRUE(box->ticked_);
    Release();
    EXPECT_TRUE(box->ticked_) << "releasing does nothing";
    Press();
    Release();
    EXPECT_FALSE(box->ticked_);
    // The box covers x 100 to 125, so 200 misses it at the same height.
    MoveTo(200, 60);
    Press();
    Release();
    EXPECT_FALSE(box->ticked_) << "a press beside the box";
    // The box is unticked at this point, so a press that got through would show as ticked.
    box->hidden_ = true;
    MoveTo(110, 60);
    Press();
    Release();
    EXPECT_FALSE(box->ticked_) << "a hidden box takes no press";
}

TEST_F(EditorCheckBoxTest, EveryBoolMemberIsWrittenByItsOwnRowAlone)
{
    engine_->GetSpace()->AddComponent<LevelLoaderComponent>();
    GameObject* object = SelectNewObject();
    // One object carries all the described types at once, so that each GetComponent below has an
    // instance to return.
    for (const ComponentDescriptor& type : ComponentDescriptors())
        type.addTo(*object);
    int members = 0;
    ForEachComponentType([&]<typename C>() {
        C* component = object->GetComponent<C>();
        // The registered bool members of a type form a linked list, and walking it means that a
        // newly registered member is tested without being named here.
        for (const auto* node = SerializedMemberList<C, VariableKind::Bool>::head; node; node = node->next) {
            // The box is neither shown nor clicked: setting ticked_ and calling ApplyValue runs
            // the write alone, without any frame.
            EditorCheckBox box(Renderer(), editor_->Context(), EditorCheckBox::Cross);
            box.EditComponentMember(ComponentTypeName<C>::value, node->name);
            // The member's starting value is not known, but the second and the third write must
            // each change it, once in either direction.
            for (bool ticked : {true, false, true}) {
                CleanLevel();
                box.ticked_ = ticked;
                box.ApplyValue();
                EXPECT_EQ(node->In(*component), ticked) << ComponentTypeName<C>::value << "." << node->name;
                EXPECT_TRUE(LevelDirty());
            }
            ++members;
        }
    });
    // The count guards the loop itself, which would pass without checking anything if the lists
    // were empty. Registering or removing a bool member means changing this number.
    EXPECT_EQ(members, 26);

    // Names match whole and in case; a box of another row writes nothing.
    object->GetComponent<RigidBody>()->static_ = false;
    // The names are near misses: a wrong capital, a trailing space and a mere beginning of
    // static_. The member had to be reset first because the loop above left it true.
    for (const char* name : {"Static_", "static_ ", "static"}) {
        EditorCheckBox box(Renderer(), editor_->Context(), EditorCheckBox::Cross);
        box.EditComponentMember("RigidBody", name);
        box.ticked_ = true;
        CleanLevel();
        box.ApplyValue();
        EXPECT_FALSE(object->GetComponent<RigidBody>()->static_) << name;
        EXPECT_FALSE(LevelDirty()) << name;
    }
    TriggerComponent* trigger = object->GetComponent<TriggerComponent>();
    // The loop above left both members true, so they are cleared to show which one the next write
    // sets.
    trigger->DoSetVar1 = trigger->DoPlaySound = false;
    EditorCheckBox play(Renderer(), editor_->Context(), EditorCheckBox::Cross);
    play.EditComponentMember("TriggerComponent", "DoPlaySound");
    play.ticked_ = true;
    play.ApplyValue();
    EXPECT_TRUE(trigger->DoPlaySound);
    EXPECT_FALSE(trigger->DoSetVar1);
}

TEST_F(EditorCheckBoxTest, ClickingABoolRowWritesItsMember)
{
    GameObject* object = SelectNewObject();
    RigidBody* body = object->AddComponent<RigidBody>();
    EditorCheckBox* box = MakeBox();
    box->EditComponentMember("RigidBody", "static_");
    Frame();
    // Adding the component and drawing the first frame come before this, so the dirty flag seen
    // after the press belongs to the press.
    CleanLevel();
    MoveTo(110, 60);
    Press();
    EXPECT_TRUE(body->static_);
    EXPECT_TRUE(LevelDirty());
    Release();

    // Box and member are both true now and the pointer is still on the box. The next press unticks
    // the box, so a write that still reached the body would turn static_ false.
    editor_->Context().selection.Set(nullptr);
    Press();
    EXPECT_FALSE(box->ticked_);
    EXPECT_TRUE(body->static_) << "nothing selected, nothing written";
}

TEST_F(EditorCheckBoxTest, ALockBoxCallsItsFunctionAndWritesNothingElse)
{
    // The counter outlives a single test, so it is reset for a run that repeats this one.
    lockCalls = 0;
    GameObject* object = SelectNewObject();
    BoxColliderComp* collider = object->AddComponent<BoxColliderComp>();
    collider->Ghost = false;
    EditorCheckBox* box = MakeBox(EditorCheckBox::Lock);
    // The name and the group say which object and component the lock is for. The function finds
    // the name in the activation, here the object's id as text.
    box->SetName(std::to_string(object->GetID()));
    box->group_ = "BoxColliderComp";
    box->activateFunction_ = &RecordLock;
    Frame();
    MoveTo(110, 60);
    Press();
    Release();
    EXPECT_EQ(lockCalls, 1);
    EXPECT_EQ(lockName, std::to_string(object->GetID()));
    // The id carries the new state of the box: 1 after the press that ticks it, 0 after the one
    // that unticks it.
    EXPECT_EQ(lockId, 1);
    Press();
    Release();
    EXPECT_EQ(lockId, 0);
    EXPECT_FALSE(collider->Ghost);
}

TEST_F(EditorCheckBoxTest, AScriptPropertyBoxWritesOnlyItsScripts)
{
    WriteCounter();
    GameObject* object = SelectNewObject();
    BoxColliderComp* collider = object->AddComponent<BoxColliderComp>();
    collider->Ghost = false;
    const Lua::LuaRef counter = object->AddComponent<LuaComponent>()->AddScript("Counter");
    EditorCheckBox box(Renderer(), editor_->Context(), EditorCheckBox::Cross);
    box.EditScriptProperty("Counter", "Ghost", "bool");
    CleanLevel();
    box.ticked_ = true;
    box.ApplyValue();
    // The type is checked as well as the text, since a string "true" would give the same text as
    // the boolean.
    EXPECT_TRUE(counter.Get("Ghost").IsBoolean());
    EXPECT_EQ(counter.Get("Ghost").ToString(), "true");
    // The counter started at 0, so 1 means that a single ApplyValue told the script once.
    EXPECT_EQ(counter.Get("updates").ToString(), "1");
    EXPECT_FALSE(collider->Ghost) << "the collider's member of the same name is not the script's property";
    EXPECT_TRUE(LevelDirty());
}

TEST_F(EditorCheckBoxTest, ASliderShowsItsValueWithinTheRange)
{
    EditorRangeSlider* slider = MakeSlider(0, 10, 5);
    struct Case {
        float value;
        const char* shown;
    };
    // With the range 0 to 10, 25 is held to 10 and -3 to 0. Inside the range the text has up to
    // six significant digits, so 0.1234567 is rounded to 0.123457.
    for (const Case& c : {Case{25, "10"}, Case{-3, "0"}, Case{0.1234567f, "0.123457"}, Case{7.5f, "7.5"}}) {
        slider->SetValue(c.value);
        EXPECT_EQ(slider->valueText_, c.shown);
    }
    // An integer slider cuts the fraction off and does not round: 7.9 shows as 7, not 8.
    slider->integer_ = true;
    slider->SetValue(7.9f);
    EXPECT_EQ(slider->valueText_, "7");
}

TEST_F(EditorCheckBoxTest, DraggingTheKnobMovesTheValueAndWritesTheScripts)
{
    WriteCounter();
    GameObject* object = SelectNewObject();
    const Lua::LuaRef counter = object->AddComponent<LuaComponent>()->AddScript("Counter");
    // The value starts at the minimum, which puts the knob at the left end of the rail, well away
    // from the first press below.
    EditorRangeSlider* slider = MakeSlider(10, 20, 10);
    slider->EditScriptProperty("Counter", "level", "Range");
    Frame();
    const int y = 100 + 20;
    // A press on the rail away from the knob does nothing.
    MoveTo(RailX(0.8f), y);
    Press();
    Release();
    // A slider that jumped to the pointer would show 18 here, as 10 + 0.8 * 10.
    EXPECT_EQ(slider->valueText_, "10");
    EXPECT_EQ(counter.Get("updates").ToString(), "0");

    // The grip is two pixels inside the knob's left edge, taken from the slider's own knobOffset_
    // so that it holds for any knob wide enough.
    MoveTo(slider->Position().x + slider->knobOffset_.x + 2, y);
    Press();
    // RailX(0.5) is 50 + 100 + 150 = 300, the middle of the rail, and gives 10 + 0.5 * 10 = 15.
    // The expected text makes no allowance for where the knob was gripped.
    MoveTo(RailX(0.5f), y);
    EXPECT_EQ(slider->valueText_, "15");
    EXPECT_EQ(counter.Get("level").ToString(), "15");
    // RailX(1.5) is 600, past the rail's end at 450, and 10 lies left of the whole slider. The
    // drag goes on in both places and the value is held to the nearer end of the range.
    MoveTo(RailX(1.5f), y);
    EXPECT_EQ(slider->valueText_, "20");
    MoveTo(10, y);
    EXPECT_EQ(slider->valueText_, "10");
    const int updatesWhileDragging = std::stoi(counter.Get("updates").ToString());
    // This is a lower bound because a move may take more than one frame; three moves have been
    // made so far.
    EXPECT_GE(updatesWhileDragging, 3) << "every frame of the drag writes the value";
    MoveTo(RailX(0.25f), y);
    Release();
    EXPECT_EQ(counter.Get("level").ToString(), "12.5") << "the release frame still writes";
    // The count is kept after the release, so that any further write by the following move would
    // show as a difference.
    const std::string updates = counter.Get("updates").ToString();
    MoveTo(RailX(0.75f), y);
    EXPECT_EQ(counter.Get("updates").ToString(), updates) << "the drag ended with the press";
}

TEST_F(EditorCheckBoxTest, ASliderWithoutARangeStaysAtItsOneValue)
{
    // With equal ends the range has no width, so a value cannot be turned into a fraction of it by
    // division. The 9 is held to 4.
    EditorRangeSlider* slider = MakeSlider(4, 4, 9);
    Frame();
    Frame();
    EXPECT_EQ(slider->valueText_, "4");
    // 100 is the width of the value text, where the rail starts. The knob is centred there by half
    // its width cut to whole pixels: a knob 15 wide would stand at 100 - 7 = 93.
    EXPECT_EQ(slider->knobOffset_.x, 100.0f - static_cast<float>(static_cast<int>(slider->knobSize_.x / 2.0f)))
        << "the knob stands at the start of the rail";
    MoveTo(static_cast<int>(slider->Position().x + slider->knobOffset_.x) + 2, 120);
    Press();
    // The knob is gripped and dragged to 0.6 of the rail, which must still leave the one value
    // there is.
    MoveTo(RailX(0.6f), 120);
    Release();
    EXPECT_EQ(slider->valueText_, "4");
}
