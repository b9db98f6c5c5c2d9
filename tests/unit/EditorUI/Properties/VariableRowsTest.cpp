// The object editor's value rows, built by the real builders in the real "Properties" window: which rows a
// component's section shows and in which order, the widget each kind gets, where it stands at several
// window widths, what it shows, and that an edit in a row reaches its member.
#include "AudioEngine/SoundCue.h"
#include "Core/ComponentDescriptor.h"
#include "Core/GameObject.h"
#include "EditorUI/EditorMessageWindow.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorCheckBox.h"
#include "EditorUI/Widgets/EditorChooserButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "Engine.h"
#include "Game/ComponentIncludes.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"
#include "support/ObjectEditorSession.h"
#include "support/RegisteredMembers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace KestrinEngine;

namespace {

// The tests build rows straight into a list, or open them in the window, and then read the
// widgets. The helpers here turn a row into the widget that shows its value, and that widget into
// texts, so that a test can compare whole rows with plain values.
class VariableRowsTest : public KestrinTest::ObjectEditorSession {
protected:
    // The widget must not be null. A wrong kind is recorded as a failure naming the widget, and
    // the reference returned is to the widget itself, not to a copy.
    static const EditorTextInput& AsBox(const EditorUI* widget)
    {
        EXPECT_EQ(widget->Type(), EditorUI::TextInputKind) << widget->GetName();
        return *static_cast<const EditorTextInput*>(widget);
    }
    // The texts of a box's slots.
    static std::vector<std::string> SlotTexts(const EditorUI* widget)
    {
        // One text per slot in slot order, so a vector of three numbers gives three texts.
        const EditorTextInput& box = AsBox(widget);
        std::vector<std::string> texts;
        for (int slot = 0; slot < box.SlotCount(); ++slot)
            texts.push_back(box.Slot(slot).text);
        return texts;
    }
    // The value widget of the row named `member` in a list of rows.
    static const EditorUI* ValueIn(const WidgetList& rows, const std::string& member)
    {
        // The name alone would not do: a sprite's texture row has both a text and a button called
        // textureFileName_. Only the button takes the row, so that is the one returned. Labels
        // have no name and never match.
        for (const EditorUI* widget : rows)
            if (widget->takesRow_ && widget->GetName() == member)
                return widget;
        // A missing row is reported by name and null is returned, so callers that go on to use the
        // widget check for null first.
        ADD_FAILURE() << "no row " << member;
        return nullptr;
    }

    bool LevelDirty() const { return editor_->Context().serialization->IsDirty(SerializerNames::Level); }
    void CleanLevel() const { editor_->Context().serialization->Find(SerializerNames::Level)->SetDirty(false); }
};

} // namespace

TEST_F(VariableRowsTest, EverySectionShowsItsMembersInKindOrderThenRegistryOrder)
{
    // Component type name to member names, in the order the rows must have. It is the yardstick
    // for both the labels and the value widgets.
    const std::map<std::string, std::vector<std::string>>& expected = KestrinTest::MembersInKindOrder();
    GameObject* object = SelectFullyFurnished();
    std::size_t total = 0;
    int types = 0;
    // The lambda is a template, called once for each component type, so the checks below run with
    // the real builder of every type.
    ForEachComponentType([&]<typename C>() {
        const std::string type = ComponentTypeName<C>::value;
        ++types;
        // Row 8 is an arbitrary start different from zero, which shows that the builder counts on
        // from the row it is given.
        int row = 8;
        WidgetList rows;
        AddAllVariableRowsToPropertiesWindowList<C>(editor_->Context(), object, row, rows);
        // A sprite's texture row shows the file's name beside its button, on the button's row.
        const auto fileName = std::find_if(rows.begin(), rows.end(), [](const EditorUI* widget) {
            // An ordinary label is a text that takes no row but has no name, so the name singles
            // out the file name's text.
            return widget->Type() == EditorUI::TextKind && !widget->takesRow_ && !widget->GetName().empty();
        });
        if (type == "Sprite") {
            ASSERT_NE(fileName, rows.end());
            EXPECT_EQ((*fileName)->GetName(), "textureFileName_");
            EXPECT_EQ((*fileName)->row_, (*std::next(fileName))->row_) << "on the row of the button after it";
            // Taken out so that the list is strictly label, value, label, value, which the index
            // arithmetic below depends on.
            rows.erase(fileName);
        } else {
            EXPECT_EQ(fileName, rows.end()) << type;
        }
        // A failed ASSERT leaves only this lambda, not the test. The type's members then do not
        // reach the total, and the remaining types are still checked.
        ASSERT_TRUE(expected.contains(type)) << type;
        const std::vector<std::string>& names = expected.at(type);
        EXPECT_EQ(LabelTexts(rows), names) << type;
        ASSERT_EQ(rows.size(), 2 * names.size()) << type;
        // The builder moves the caller's row on by one per member: a type with three members
        // leaves it at 11.
        EXPECT_EQ(row, 8 + static_cast<int>(names.size())) << type;
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Member i has its label at 2i and its value at 2i + 1, both on row 8 + i.
            const EditorUI* label = rows[2 * i];
            const EditorUI* value = rows[2 * i + 1];
            const int expectedRow = 8 + static_cast<int>(i);
            EXPECT_EQ(label->row_, expectedRow) << type << "." << names[i];
            EXPECT_EQ(value->row_, expectedRow) << type << "." << names[i];
            // Rows are 25 high and counted from the top, so row 8 stands at y 200 and row 9 at
            // 225.
            EXPECT_EQ(label->Position().y, 25.0f * static_cast<float>(expectedRow));
            EXPECT_EQ(value->Position().y, 25.0f * static_cast<float>(expectedRow));
            EXPECT_EQ(label->group_, type);
            EXPECT_EQ(value->group_, type);
            // Only the value carries the member's name. That is what lets a search by name find
            // the widget to edit and not its label.
            EXPECT_EQ(label->GetName(), "");
            EXPECT_EQ(value->GetName(), names[i]);
            EXPECT_FALSE(label->takesRow_);
            EXPECT_TRUE(value->takesRow_);
            EXPECT_FALSE(label->sectionHeader_ || value->sectionHeader_);
            EXPECT_EQ(value->GetEditTarget(), EditTarget::ComponentMember);
        }
        total += names.size();
    });
    // Fixed totals catch a type or member that drops out of both the registry and the expected
    // table. Registering a new one means raising these numbers as well.
    EXPECT_EQ(types, 26);
    EXPECT_EQ(total, 113u);
}

TEST_F(VariableRowsTest, EachKindGetsItsWidgetAndOnlyTransformRowsTheMarker)
{
    GameObject* object = SelectFullyFurnished();
    // The slot count matters for text boxes only and is 0 for the other kinds. The marker is 9999
    // on the three Transform rows and 0 elsewhere, even on a three-slot box such as Projectile's
    // start_.
    struct Case {
        std::string type;
        std::string member;
        int kind;
        int slots;
        int marker;
    };
    const int box = EditorUI::TextInputKind;
    // The number of slots follows the member's value: one for a single number or a text, two or
    // three for a vector, four for a colour.
    const std::vector<Case> cases = {
        {"Transform", "rotation_", box, 1, 9999},
        {"Transform", "scale_", box, 2, 9999},
        {"Transform", "translation_", box, 3, 9999},
        {"Sprite", "framesY", box, 1, 0},
        {"Sprite", "mirrorX", EditorUI::CheckBoxKind, 0, 0},
        {"Sprite", "shaderFile_", EditorUI::TextKind, 0, 0},
        {"Sprite", "textureFileName_", EditorUI::ButtonKind, 0, 0},
        {"Sprite", "color", box, 4, 0},
        {"SpriteText", "Text", box, 1, 0},
        {"SpriteText", "fontFace_", box, 1, 0},
        {"ParticleSystem", "sys_begin_tint_", box, 4, 0},
        {"ParticleSystem", "velocity_max_", box, 2, 0},
        {"Projectile", "start_", box, 3, 0},
        {"Projectile", "speed_", box, 1, 0},
        {"CreditsSpawner", "startPosition", box, 3, 0},
        {"BoxColliderComp", "material_type", box, 1, 0},
    };
    // The rows of every type are built once and kept by type name, so that a case can name its
    // component as text.
    std::map<std::string, WidgetList> rowsOf;
    ForEachComponentType([&]<typename C>() { rowsOf[ComponentTypeName<C>::value] = RowsOf<C>(object); });
    for (const Case& c : cases) {
        const EditorUI* value = ValueIn(rowsOf[c.type], c.member);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->Type(), c.kind) << c.type << "." << c.member;
        EXPECT_EQ(value->rowMarker_, c.marker) << c.type << "." << c.member;
        // Each kind has its own thing to check. The table uses four kinds, so what reaches the
        // last branch is a check box.
        if (c.kind == box) {
            EXPECT_EQ(AsBox(value).SlotCount(), c.slots) << c.type << "." << c.member;
        } else if (c.kind == EditorUI::ButtonKind) {
            EXPECT_EQ(static_cast<const EditorButton*>(value)->Text(), "Import Art");
        } else if (c.kind == EditorUI::TextKind) {
            EXPECT_EQ(static_cast<const EditorText*>(value)->Text(), "minimal") << "the row shows the shader's name";
        } else {
            EXPECT_EQ(static_cast<const EditorCheckBox*>(value)->style_, EditorCheckBox::Cross);
        }
    }
}

TEST_F(VariableRowsTest, RowsAreLaidOutFromTheWindowWidthWithTruncatingDivisions)
{
    struct Layout {
        int width;
        float labelWidth, numberX, numberWidth, checkX, textX, textWidth;
    };
    // The whole-number divisions come first. A width of 403 gives 403 / 4 = 100 for the label, 100
    // + 20 = 120 and 100 * 3 - 20 = 280 for number boxes, and 100 + 10 = 110 for check boxes. Text
    // boxes use fifths: 403 / 5 = 80, so 80 + 10 = 90 and 80 * 4 = 320. Hence 400 and 403 share
    // one layout. At width 20 the number box comes to 5 * 3 - 20 = -5.
    const Layout layouts[] = {
        {400, 100, 120, 280, 110, 90, 320},
        {403, 100, 120, 280, 110, 90, 320},
        {1000, 250, 270, 730, 260, 210, 800},
        {1001, 250, 270, 730, 260, 210, 800},
        {1002, 250, 270, 730, 260, 210, 800},
        {1003, 250, 270, 730, 260, 210, 800},
        // Too narrow for a number box: the rows are still built, the boxes draw what fits.
        {20, 5, 25, -5, 15, 14, 16},
    };
    GameObject* object = SelectNewObject();
    object->AddComponent<Sprite>();
    object->AddComponent<SpriteText>();
    for (const Layout& layout : layouts) {
        // The width has to be set before the rows are built, because positions and sizes are
        // worked out while building. A fatal failure inside the helper ends the test here.
        ASSERT_NO_FATAL_FAILURE(SetPropertiesWidth(layout.width));
        const WidgetList transform = RowsOf<Transform>(object);
        const WidgetList sprite = RowsOf<Sprite>(object);
        const WidgetList text = RowsOf<SpriteText>(object);
        // The null check leaves only this lambda, so one missing row does not hide the results of
        // the others.
        const auto expect = [&](const EditorUI* widget, float x, float width, float height) {
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(widget->Position().x, x) << layout.width << " " << widget->GetName();
            EXPECT_EQ(widget->Size().x, width) << layout.width << " " << widget->GetName();
            EXPECT_EQ(widget->Size().y, height) << layout.width << " " << widget->GetName();
        };
        expect(transform[0], 10, layout.labelWidth, 25);
        for (const char* member : {"rotation_", "scale_", "translation_"})
            expect(ValueIn(transform, member), layout.numberX, layout.numberWidth, 25);
        expect(ValueIn(sprite, "framesX"), layout.numberX, layout.numberWidth, 25);
        expect(ValueIn(sprite, "color"), layout.numberX, layout.numberWidth, 25);
        expect(ValueIn(sprite, "mirrorX"), layout.checkX, 25, 25);
        // The texture button starts where a check box would but is as wide as a label.
        expect(ValueIn(sprite, "textureFileName_"), layout.checkX, layout.labelWidth, 25);
        expect(ValueIn(text, "Text"), layout.textX, layout.textWidth, 25);
    }
}

TEST_F(VariableRowsTest, NumbersShowAsAnOutputStreamWritesThemAndThenTakeOnlyNumerals)
{
    GameObject* object = SelectNewObject();
    // A stream writes six significant digits by default, so 1234567 becomes 1.23457e+06.
    object->AddComponent<CameraController>()->speed_ = 1234567.0f;
    object->AddComponent<BoxColliderComp>()->material_type = -7;
    // The list is a temporary that is gone after this statement. The reference stays good because
    // the widget does not belong to the list.
    const EditorTextInput& speed = AsBox(ValueIn(RowsOf<CameraController>(object), "speed_"));
    EXPECT_EQ(speed.Slot(0).text, "1.23457e+06");
    // The text shown contains both e and +, which typing refuses. The refusal therefore applies to
    // typed input and must not filter the value the box is given when it is built.
    for (const char* refused : {"e", "+", "a", " ", "!"})
        EXPECT_TRUE(speed.IsRejected(refused)) << refused;
    for (const char* taken : {"0", "9", "-", "."})
        EXPECT_FALSE(speed.IsRejected(taken)) << taken;
    EXPECT_EQ(AsBox(ValueIn(RowsOf<BoxColliderComp>(object), "material_type")).Slot(0).text, "-7");
}

TEST_F(VariableRowsTest, TransformRotationShowsInDegreesAndItsVectorsUnconverted)
{
    struct Case {
        float radians;
        const char* shown;
    };
    // The texts fit a conversion by 180 / 3.14159. For 1.5707964 that gives 90.00008, which is
    // 90.0001 in six digits, while 3.14159265 gives 180.00015, shown as 180. With a more exact
    // factor the first text would be 90.
    const Case cases[] = {
        {1.5707964f, "90.0001"}, {3.14159265f, "180"}, {-0.78539816f, "-45"}, {1.0f, "57.2958"}, {0.0f, "0"}};
    GameObject* object = SelectNewObject();
    Transform* transform = object->GetComponent<Transform>();
    transform->SetScale(glm::vec2(1.0f, 1.0f));
    transform->SetTranslation(glm::vec3(2.5f, -3.0f, 0.0f));
    for (const Case& c : cases) {
        // The rows are built again for each angle, since a box takes its text when it is built.
        transform->rotation_ = c.radians;
        const WidgetList rows = RowsOf<Transform>(object);
        EXPECT_EQ(SlotTexts(ValueIn(rows, "rotation_")), std::vector<std::string>{c.shown}) << c.radians;
        EXPECT_EQ(SlotTexts(ValueIn(rows, "scale_")), (std::vector<std::string>{"1", "1"}));
        EXPECT_EQ(SlotTexts(ValueIn(rows, "translation_")), (std::vector<std::string>{"2.5", "-3", "0"}));
    }
    // Checks the conversion by itself with a double, where no rounding to float can be the reason
    // for the last digit.
    EXPECT_EQ(FormatNumberText(VariableRows::TransformDegrees(1.5707963267948966)), "90.0001")
        << "a double is converted in double";
}

TEST_F(VariableRowsTest, TextAndCheckBoxRowsShowTheirMembers)
{
    GameObject* object = SelectNewObject();
    object->AddComponent<SpriteText>()->Text = "Hello, World 1!";
    object->GetComponent<SpriteText>()->fontFace_ = "";
    RigidBody* body = object->AddComponent<RigidBody>();
    // One box is on and one is off, so a builder that ticked every box, or none, would fail.
    body->static_ = true;
    body->hasGravity_ = false;
    object->AddComponent<Sprite>()->mirrorX = true;

    const WidgetList text = RowsOf<SpriteText>(object);
    const EditorTextInput& shown = AsBox(ValueIn(text, "Text"));
    EXPECT_EQ(shown.Slot(0).text, "Hello, World 1!");
    // Unlike a number box, a text box takes letters, spaces and signs.
    for (const char* taken : {"a", " ", "!", "1", "-", "+"})
        EXPECT_FALSE(shown.IsRejected(taken)) << taken;
    // An empty member still gets its row and its slot, with nothing in it.
    EXPECT_EQ(AsBox(ValueIn(text, "fontFace_")).Slot(0).text, "");

    const WidgetList body_rows = RowsOf<RigidBody>(object);
    EXPECT_TRUE(static_cast<const EditorCheckBox*>(ValueIn(body_rows, "static_"))->ticked_);
    EXPECT_FALSE(static_cast<const EditorCheckBox*>(ValueIn(body_rows, "hasGravity_"))->ticked_);
    EXPECT_TRUE(static_cast<const EditorCheckBox*>(ValueIn(RowsOf<Sprite>(object), "mirrorX"))->ticked_);
}

TEST_F(VariableRowsTest, BuildingRowsWritesNothingAndMarksNothing)
{
    GameObject* object = SelectFullyFurnished();
    // Cleared after the object is made, so that only building the rows could set the flag again.
    CleanLevel();
    ForEachComponentType([&]<typename C>() { RowsOf<C>(object); });
    EXPECT_FALSE(LevelDirty());
}

TEST_F(VariableRowsTest, AnObjectWithoutTheComponentGetsNoRows)
{
    GameObject* object = SelectNewObject();
    int row = 8;
    WidgetList rows;
    // Both ways in are tried, the builder for one kind of member and the one for all kinds.
    // Without the component neither may add a widget or move the row, or the next section would
    // start below a gap.
    AddVariableFloatToPropertiesWindowList<CameraController>(editor_->Context(), object, row, rows);
    AddAllVariableRowsToPropertiesWindowList<Sprite>(editor_->Context(), object, row, rows);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(row, 8);
}

// About 50 whole editor frames (three per click, one per typed byte, two per key), each drawing every editor
// window through the software renderer.
TEST_F(VariableRowsTest, TypingAndTickingInTheRowsReachesTheMembers)
{
    GameObject* object = MakeObject({"RigidBody", "SpriteText"});
    Open(object);
    // Clicks the middle of one slot. A box 300 wide with 3 slots has slots of 100, so slot 1 is
    // hit at 100 + 50 = 150 from its left edge; 12 down is about the middle of a row 25 high.
    const auto press = [&](const EditorUI* widget, int slot = 0, int slots = 1) {
        ASSERT_NE(widget, nullptr);
        const int slotWidth = static_cast<int>(widget->Size().x) / slots;
        ClickAt(static_cast<int>(widget->Position().x) + slotWidth * slot + slotWidth / 2,
                static_cast<int>(widget->Position().y) + 12);
    };
    // The click puts the cursor into the slot and Ctrl+A selects what it holds, so the typed text
    // replaces the old value and is not added to it.
    const auto retype = [&](const EditorUI* widget, const std::string& text, int slot = 0, int slots = 1) {
        press(widget, slot, slots);
        Key(SDLK_a, KMOD_LCTRL);
        Type(text);
    };
    // The sections have to be opened before their rows can be found. All three headers are looked
    // up before the first click, so they must outlive the opening of the sections above them.
    for (EditorUI* header : {Header<Transform>(), Header<RigidBody>(), Header<SpriteText>()}) {
        press(header);
        Frame();
    }
    // Cleared before each kind of edit, so that the flag is proof for that edit alone.
    CleanLevel();
    retype(Box("Transform", "rotation_"), "90");
    // 90 * 3.14159 / 180 is 1.570795. The tolerance is tight enough to tell this from half of pi,
    // 1.5707963, which is about 0.0000012 away.
    EXPECT_NEAR(object->GetComponent<Transform>()->rotation_, 1.5707951f, 1e-6f);
    EXPECT_TRUE(LevelDirty());
    // Slots 0, 1 and 2 get 1, 2 and 3. The final comparison also shows that typing in one slot
    // leaves the others as they were.
    for (int slot = 0; slot < 3; ++slot)
        retype(Box("Transform", "translation_"), std::to_string(slot + 1), slot, 3);
    EXPECT_EQ(object->GetComponent<Transform>()->translation_, glm::vec3(1.0f, 2.0f, 3.0f));

    CleanLevel();
    press(Value("RigidBody", "static_"));
    EXPECT_TRUE(object->GetComponent<RigidBody>()->static_);
    EXPECT_TRUE(LevelDirty());

    CleanLevel();
    retype(Box("SpriteText", "Text"), "Hello");
    EXPECT_EQ(object->GetComponent<SpriteText>()->Text, "Hello");
    EXPECT_TRUE(LevelDirty());
}

namespace {

// A component type of the tests' own with two sound-cue members: no listed type has one, but the sound-cue
// rows are built for any type that registers them. A member of the kind holds the registry's view of a cue.
class CueMemberHolder : public Component {
public:
    // The component is tied to its owner through the base class, as any other component is.
    explicit CueMemberHolder(GameObject* owner) : Component(owner) { }
    SoundCueView* first_ = nullptr;
    SoundCueView* second_ = nullptr;
};

} // namespace

// A specialization has to stand in a namespace that encloses the original template, so the unnamed
// namespace is closed for it and opened again below. It must also come before the first use of the
// name.
template <>
struct KestrinEngine::ComponentTypeName<CueMemberHolder> {
    static constexpr const char* value = "CueMemberHolder";
};

namespace {

// Adds the made-up component to the registry and to a new object, and offers helpers to fill the
// window's cue list and to read a chooser. The rest of the row helpers come from the base fixture.
class SoundCueRowsTest : public VariableRowsTest {
protected:
    void SetUp() override
    {
        VariableRowsTest::SetUp();
        // The member list is static and outlives a test, while this runs before every test.
        // Registering again would add both members a second time, and each list would have more
        // than its two rows.
        if (SerializedMemberList<CueMemberHolder, VariableKind::SoundCue>::head == nullptr) {
            ComponentRegistration<CueMemberHolder> registration;
            registration.Member<VariableKind::SoundCue>("first_", &CueMemberHolder::first_);
            registration.Member<VariableKind::SoundCue>("second_", &CueMemberHolder::second_);
        }
        // A slot no registered type uses.
        TypeId<CueMemberHolder>::id = componentSlotCount - 1;
        object_ = SelectNewObject();
        // The component is stored directly under the ID set just above. GetComponent finds it by
        // the same ID, so the two have to agree.
        object_->StoreComponent(TypeId<CueMemberHolder>::id, new CueMemberHolder(object_));
    }
    CueMemberHolder& Holder() const { return *object_->GetComponent<CueMemberHolder>(); }
    // A cue of the properties window's list, which owns it.
    SoundCue* ListCue(const std::string& name) const
    {
        // An empty name puts a null entry into the list, which is how a test makes a hole.
        // Otherwise the list takes over the new cue, and the pointer returned is only for
        // comparing.
        auto* cue = name.empty() ? nullptr : new SoundCue(name);
        Properties().soundCues_.push_back(cue);
        return cue;
    }
    const EditorChooserButton& Chooser(const WidgetList& rows, const std::string& member) const
    {
        const EditorUI* value = ValueIn(rows, member);
        EXPECT_EQ(value->Type(), EditorUI::ChooserButtonKind);
        return *static_cast<const EditorChooserButton*>(value);
    }
    std::vector<std::string> Options(const EditorChooserButton& chooser) const
    {
        std::vector<std::string> texts;
        // Gives the options in the order shown, so an index here is the chooser's index too, with
        // None at 0.
        for (const auto& option : chooser.options_)
            texts.push_back(option->text);
        return texts;
    }

    GameObject* object_ = nullptr;
};

} // namespace

TEST_F(SoundCueRowsTest, TheChooserListsNoneAndTheWindowsCuesAndShowsTheMembersCueByName)
{
    SoundCue* a = ListCue("Rain");
    SoundCue* b = ListCue("Wind");
    SoundCue* c = ListCue("Rain");
    // Neither of these two cues is in the window's list. One shares its name with a listed cue,
    // the other differs from Rain in upper case only.
    SoundCue elsewhere("Wind");
    SoundCue shouting("RAIN");
    struct Case {
        SoundCue* member;
        SoundCue* selected;
        unsigned index;
    };
    // The options are None 0, Rain 1, Wind 2 and Rain 3. Cues are matched by name, and the last
    // match wins: a, listed first, is shown as c at 3. The unlisted Wind is shown as the listed
    // one at 2. Upper case matters, so RAIN matches nothing and falls back to None.
    const Case cases[] = {{nullptr, nullptr, 0},  {a, c, 3}, {c, c, 3}, {b, b, 2}, {&elsewhere, b, 2},
                          {&shouting, nullptr, 0}};
    for (const Case& one : cases) {
        Holder().second_ = one.member;
        int row = 8;
        WidgetList rows;
        AddVariableSoundCueToPropertiesWindowList<CueMemberHolder>(editor_->Context(), object_, row, rows);
        // Two members give two labels and two choosers, and the row goes from 8 to 10.
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(row, 10);
        // The member registered last comes first, so second_ is on row 8 and first_ on row 9.
        EXPECT_EQ(LabelTexts(rows), (std::vector<std::string>{"second_", "first_"}));
        const EditorChooserButton& chooser = Chooser(rows, "second_");
        EXPECT_EQ(Options(chooser), (std::vector<std::string>{"None", "Rain", "Wind", "Rain"}));
        EXPECT_EQ(chooser.selectedCue_, one.selected);
        EXPECT_EQ(chooser.selected_, one.index);
        EXPECT_EQ(chooser.row_, 8);
        EXPECT_EQ(Chooser(rows, "first_").row_, 9);
        // A quarter of the width in whole numbers comes first: 403 gives 100, so x is 110 and the
        // chooser is 300 wide.
        EXPECT_EQ(chooser.Position().x, static_cast<float>(Properties().Width() / 4 + 10));
        EXPECT_EQ(chooser.Size().x, static_cast<float>(Properties().Width() / 4 * 3));
    }
    // The last case showed None for a cue that is not listed. The member must still hold that cue,
    // as only a user's pick may change it.
    EXPECT_EQ(Holder().second_, &shouting) << "showing the member's cue writes nothing";
}

TEST_F(SoundCueRowsTest, TheChooserIsTheMembersRowOnceItShowsTheValue)
{
    ListCue("Rain");
    int row = 8;
    WidgetList rows;
    AddVariableSoundCueToPropertiesWindowList<CueMemberHolder>(editor_->Context(), object_, row, rows);
    const EditorChooserButton& chooser = Chooser(rows, "first_");
    // The flag and the edit target belong together: one says which setters a pick goes to, the
    // other that it is a component's member that changes.
    EXPECT_TRUE(chooser.soundCueMember_) << "a later pick goes to the sound-cue member setters";
    EXPECT_EQ(chooser.GetEditTarget(), EditTarget::ComponentMember);
    EXPECT_EQ(chooser.group_, "CueMemberHolder");
    EXPECT_TRUE(chooser.refreshOnSelect_);
}

TEST_F(SoundCueRowsTest, AHoleInTheCueListIsReportedAndTheRowStillBuilt)
{
    ListCue("Rain");
    // The hole stands between two real cues, so the list is wrong both for a builder that stops at
    // it and for one that gives it an option.
    ListCue("");
    SoundCue* wind = ListCue("Wind");
    Holder().first_ = wind;
    // A report left by an earlier run could otherwise satisfy the check at the end.
    std::filesystem::remove("error.txt");
    int row = 8;
    WidgetList rows;
    AddVariableSoundCueToPropertiesWindowList<CueMemberHolder>(editor_->Context(), object_, row, rows);
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_EQ(row, 10);
    const EditorChooserButton& chooser = Chooser(rows, "first_");
    // The hole gets no option, so later cues move up: Wind is the third entry of the cue list but
    // has index 2 behind None and Rain.
    EXPECT_EQ(Options(chooser), (std::vector<std::string>{"None", "Rain", "Wind"}));
    // Wind comes after the hole, so the search for the member's cue has to carry on past it.
    EXPECT_EQ(chooser.selectedCue_, wind);
    EXPECT_EQ(chooser.GetSelectedText(), "Wind");
    const auto& lines = editor_->Context().messageWindow->Lines();
    // Stops the test when nothing was reported, before the first line is read.
    ASSERT_FALSE(lines.empty());
    const auto& newest = *static_cast<const EditorText*>(lines.front());
    EXPECT_EQ(newest.Text(),
              "Error: Function: \"AddVariableSoundCueToPropertiesWindowList\" -- Null Access. SoundCue was null");
    EXPECT_EQ(newest.Colour(), EditorColours::Red);
    std::ifstream report("error.txt");
    std::stringstream text;
    text << report.rdbuf();
    // The same problem goes to two places, the message window and error.txt, and it must not end
    // the editor.
    EXPECT_NE(text.str().find("SoundCue was null"), std::string::npos) << "the editor's error report is written";
    EXPECT_FALSE(engine_->QuitRequested()) << "the editor goes on";
}
