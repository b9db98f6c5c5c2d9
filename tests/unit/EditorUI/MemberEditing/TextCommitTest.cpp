// The commit of a text box into the selected object, against real objects with real components and scripts
// in the editor: every member of the component list, routing, parsing, the special cases, unchanged text,
// and the script step.
#include "Core/ComponentDescriptor.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "EditorUI/EditorMessageWindow.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Engine.h"
#include "Game/ComponentIncludes.h"
#include "Graphics/Mesh.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"
#include "support/EditorWidgetSession.h"
#include "support/ScopedWorkingDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace KestrinEngine;

namespace {

// Types text into EditorTextInput boxes and checks what the selected object holds afterwards. A
// test selects an object, binds a box to a component member, a script property or the object's
// name, and commits text into its slots; the result is read from the component, the Lua instance
// or a before-and-after snapshot of the registered members. The level's dirty flag is shared
// state, so tests clear it just before the commit they judge. slotsOf gives the number of box
// slots a member's kind needs.
template <VariableKind Kind>
constexpr int slotsOf = Kind == VariableKind::Vec2   ? 2
                        : Kind == VariableKind::Vec3 ? 3
                        : Kind == VariableKind::Vec4 ? 4
                                                     : 1;

// A member's value as text, for comparing whole objects before and after a commit.
template <typename V>
std::string ValueText(const V& value)
{
    // The stream prints six significant digits, so two floats that differ further down give the
    // same text. Tests that need exact equality compare the bits instead.
    std::ostringstream text;
    if constexpr (std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3> || std::is_same_v<V, glm::vec4>) {
        // A space follows every component, the last one too: vec3(1, 0, 7) becomes "1 0 7 ", which
        // is why expected strings for vectors end in a space.
        for (int i = 0; i < V::length(); ++i)
            text << value[i] << ' ';
    } else if constexpr (std::is_pointer_v<V>) {
        // Pointers are compared by address; a change inside the object pointed to does not show.
        text << static_cast<const void*>(value);
    } else {
        text << value;
    }
    return text.str();
}

// RecordFunction is a plain function without captures, so what it saw is kept at file scope, and
// SetUp empties it for the next test.
std::vector<std::string> functionSaw;
void RecordFunction(EditorContext& context)
{
    functionSaw.push_back(context.activation.GetText());
}

class TextCommitTest : public KestrinTest::EditorWidgetSession {
protected:
    void SetUp() override
    {
        functionSaw.clear();
        EditorWidgetSession::SetUp();
    }

    // A box routed to the member (unfiltered, as vector rows are), not shown in any window.
    std::unique_ptr<EditorTextInput> MemberBox(const std::string& type, const std::string& member, int slots = 1)
    {
        auto box = std::make_unique<EditorTextInput>(Renderer(), editor_->Context(), slots);
        box->SetSize(300, 25);
        box->EditComponentMember(type, member);
        return box;
    }
    // The user's edit of one slot: its text replaced by `text`, committed once.
    static void Commit(EditorTextInput& box, const std::string& text, int slot = 0)
    {
        // Emptying the slot first makes `text` its whole content. SetValue itself writes nothing
        // to the object; the commit comes from InsertText, even when `text` is empty.
        box.SetValue<std::string>("", slot);
        box.InsertText(slot, true, text);
    }
    static void CommitAll(EditorTextInput& box, const std::vector<std::string>& texts)
    {
        // Surplus texts are dropped, so the same four values serve boxes of two, three and four
        // slots.
        const int slots = std::min(static_cast<int>(texts.size()), box.SlotCount());
        for (int slot = 0; slot < slots; ++slot)
            Commit(box, texts[static_cast<std::size_t>(slot)], slot);
    }

    SerializationManager& Serializers() const { return *editor_->Context().serialization; }
    // Call this right before the action under test: LevelDirty then tells whether that action
    // marked the level, not some earlier set-up step.
    void CleanLevel() const { Serializers().Find(SerializerNames::Level)->SetDirty(false); }
    bool LevelDirty() const { return Serializers().IsDirty(SerializerNames::Level); }

    // The newest line of the message window.
    const EditorText& NewestLine() const
    {
        // The cast is unchecked and front() needs a line to be there, so use this after something
        // has been reported.
        return *static_cast<const EditorText*>(editor_->Context().messageWindow->Lines().front());
    }

    // Every registered member of every component on the object, by "<type>.<kind>.<name>".
    static std::map<std::string, std::string> Members(const GameObject& object)
    {
        std::map<std::string, std::string> members;
        ForEachComponentType([&]<typename C>() {
            // A component the object lacks adds no keys, so two snapshots are comparable as long
            // as no component is added or removed in between.
            const C* component = object.GetComponent<C>();
            if (!component)
                return;
            ForEachVariableKind([&]<VariableKind Kind>() {
                // The registered members of one component type and kind form a linked list; In
                // reads the node's member out of the given component.
                for (const auto* node = SerializedMemberList<C, Kind>::head; node; node = node->next)
                    members[std::string(ComponentTypeName<C>::value) + "." + VariableKindName(Kind) + "." +
                            node->name] = ValueText(node->In(*component));
            });
        });
        return members;
    }
    // The keys whose values differ.
    static std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                            const std::map<std::string, std::string>& after)
    {
        std::vector<std::string> changed;
        // Walks `after`, so a key missing from `before` makes at() throw and fails the test, while
        // a key that vanished goes unreported. The result comes in the map's sorted key order.
        for (const auto& [key, value] : after)
            if (before.at(key) != value)
                changed.push_back(key);
        return changed;
    }
};

} // namespace

TEST_F(TextCommitTest, EverySetterWritesExactlyItsOwnMemberOnAnObjectWithEveryComponent)
{
    GameObject* object = SelectFullyFurnished();
    int reached = 0;
    ForEachComponentType([&]<typename C>() {
        ForEachVariableKind([&]<VariableKind Kind>() {
            // Sound cues and booleans are not tried through a text box here, and returning early
            // also keeps them out of `reached`.
            if constexpr (Kind == VariableKind::SoundCue || Kind == VariableKind::Bool)
                return;
            for (const auto* node = SerializedMemberList<C, Kind>::head; node; node = node->next) {
                const std::string key =
                    std::string(ComponentTypeName<C>::value) + "." + VariableKindName(Kind) + "." + node->name;
                auto box = MemberBox(ComponentTypeName<C>::value, node->name, slotsOf<Kind>);
                // The snapshot is taken anew for every member because the object keeps the values
                // typed in earlier rounds. A member that already held the typed value would show
                // up as unchanged.
                const auto before = Members(*object);
                CleanLevel();
                if constexpr (Kind == VariableKind::String)
                    CommitAll(*box, {"typed"});
                else if constexpr (slotsOf<Kind> == 1)
                    CommitAll(*box, {"7"});
                else
                    CommitAll(*box, {"1", "2", "3", "4"});
                const auto changed = Changed(before, Members(*object));
                // The one exception: this text must name a skeleton that loads, so "typed" is
                // refused and neither the member nor the dirty flag may change.
                const bool skeletonName = key == "SpineComponent.String.atlasName_";
                if (skeletonName) {
                    EXPECT_TRUE(changed.empty()) << "no skeleton is named \"typed\": the old one stays";
                    EXPECT_FALSE(LevelDirty());
                } else {
                    EXPECT_EQ(changed, std::vector<std::string>{key});
                    EXPECT_TRUE(LevelDirty()) << key;
                }
                ++reached;
            }
        });
    });
    // 41 + 18 + 28 = 87. The fixed total catches a member list that comes out empty, where the
    // loops would pass without checking anything; registering another number, text or vector
    // member means raising it.
    EXPECT_EQ(reached, 87) << "41 numbers, 18 texts and 28 vectors are registered";
    // 7 degrees become 7 / 180 * 3.14159, about 0.12217 radians.
    EXPECT_FLOAT_EQ(object->GetComponent<Transform>()->rotation_, 7.0f / 180.0f * 3.14159f)
        << "degrees in, radians kept";
    EXPECT_EQ(object->GetComponent<Transform>()->translation_, glm::vec3(1, 2, 3));
    EXPECT_EQ(object->GetComponent<Transform>()->GetScale(), glm::vec2(1, 2));
    EXPECT_EQ(object->GetComponent<SpriteText>()->Text, "typed");
    EXPECT_EQ(object->GetComponent<ParticleSystem>()->sys_end_tint_, glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(object->GetComponent<Sprite>()->GetFramesY(), 7);
}

TEST_F(TextCommitTest, NumbersAreReadLocaleFreeAndStoredInTheMembersWidth)
{
    GameObject* object = SelectNewObject();
    object->AddComponent<Sprite>();
    SpriteAnimator* animator = object->AddComponent<SpriteAnimator>();
    auto* collider = object->AddComponent<BoxColliderComp>();
    auto startFrame = MemberBox("SpriteAnimator", "startFrame_");
    auto frameTime = MemberBox("SpriteAnimator", "frameTime_");
    auto offset = MemberBox("BoxColliderComp", "collider_scale_", 2);
    // One text is committed to a 32-bit integer member, a float member and the y of a vector, so
    // the last two share asFloat.
    struct Case {
        const char* text;
        std::int32_t asInt;
        float asFloat;
    };
    // Integers drop the fraction towards zero (-3.9 gives -3), and parsing stops at the first
    // character that does not fit ("1.5e2abc" gives 150). Text without a number, and nan or inf,
    // count as 0. Values too large stop at the limit of the member's type: 3e9 fits a float but
    // becomes 2147483647 as an integer, and 1e39 becomes the largest float.
    const Case cases[] = {
        {"12.7", 12, 12.7f},
        {"-3.9", -3, -3.9f},
        {"1e3", 1000, 1000.0f},
        {"", 0, 0.0f},
        {"-", 0, 0.0f},
        {" -4", -4, -4.0f},
        {"1.5e2abc", 150, 150.0f},
        {"nan", 0, 0.0f},
        {"inf", 0, 0.0f},
        {"3e9", std::numeric_limits<std::int32_t>::max(), 3e9f},
        {"1e39", std::numeric_limits<std::int32_t>::max(), std::numeric_limits<float>::max()},
        {"0.1", 0, 0.1f},
    };
    for (const Case& c : cases) {
        Commit(*startFrame, c.text);
        Commit(*frameTime, c.text);
        // Slot 1 is the y component; x is left alone.
        Commit(*offset, c.text, 1);
        EXPECT_EQ(animator->startFrame_, c.asInt) << '"' << c.text << '"';
        EXPECT_EQ(animator->frameTime_, c.asFloat) << '"' << c.text << '"';
        EXPECT_EQ(collider->collider_scale_.y, c.asFloat) << '"' << c.text << '"';
    }
}

TEST_F(TextCommitTest, TheTransformsRowsGoThroughItsSetters)
{
    GameObject* object = SelectNewObject();
    Transform* transform = object->GetComponent<Transform>();
    auto rotation = MemberBox("Transform", "rotation_");
    Commit(*rotation, "90");
    // Exact equality holds because the expectation repeats the same float arithmetic with the same
    // short value of pi.
    EXPECT_EQ(transform->rotation_, 90.0f / 180.0f * 3.14159f);
    EXPECT_FLOAT_EQ(transform->rotation_, 1.5707951f);
    // 3.14159 is slightly below pi, so the cosine of the stored angle is about 1.3e-6 and not 0;
    // hence the tolerance.
    EXPECT_NEAR(transform->GetMatrix()[0][0], 0.0f, 1e-5f) << "the matrix is rebuilt with the new rotation";

    auto scale = MemberBox("Transform", "scale_", 2);
    CommitAll(*scale, {"2", "3"});
    EXPECT_EQ(transform->GetScale(), glm::vec2(2, 3));
    // glm matrices are indexed by column first: [0][1] is the y part of the x axis. At 90 degrees
    // with x scale 2 that is sin(90°) * 2 = 2, so the rotation set above is still in force.
    EXPECT_NEAR(transform->GetMatrix()[0][1], 2.0f, 1e-5f) << "the x axis, scaled by 2, turned onto y";

    auto translation = MemberBox("Transform", "translation_", 3);
    CommitAll(*translation, {"1", "2", "3"});
    EXPECT_EQ(transform->translation_, glm::vec3(1, 2, 3));
    // Column 3 of the matrix holds the translation.
    EXPECT_EQ(glm::vec3(transform->GetMatrix()[3]), glm::vec3(1, 2, 3));
}

TEST_F(TextCommitTest, FrameCountsAreAtLeastOneAndShareTheSheetsQuad)
{
    GameObject* object = SelectNewObject();
    Sprite* sprite = object->AddComponent<Sprite>();
    // Three rows are set beforehand to show that editing the columns leaves the rows alone.
    sprite->SetFramesY(3);
    auto columns = MemberBox("Sprite", "framesX");
    struct Case {
        const char* text;
        int columns;
    };
    // Empty text and a lone "-" read as 0, and like "0" and "-3" they are raised to 1.
    for (const Case& c : {Case{"2", 2}, Case{"0", 1}, Case{"-3", 1}, Case{"", 1}, Case{"-", 1}, Case{"12", 12}}) {
        Commit(*columns, c.text);
        EXPECT_EQ(sprite->GetFramesX(), c.columns) << '"' << c.text << '"';
        EXPECT_EQ(sprite->GetFramesY(), 3);
    }
    Commit(*columns, "2");
    Mesh* quad = sprite->GetMesh();
    // Compares pointers, not contents: the sprite must use the very mesh GetQuadMesh hands out for
    // 2 by 3 frames.
    EXPECT_EQ(quad, GetQuadMesh(2, 3));
    Commit(*columns, "2");
    EXPECT_EQ(sprite->GetMesh(), quad) << "the cached quad of the same sheet";
}

TEST_F(TextCommitTest, ABoxWritesOnlyWhatItsRowIsFor)
{
    GameObject* object = SelectNewObject("Original");
    object->AddComponent<CameraController>()->speed_ = 3.0f;
    object->AddComponent<Projectile>()->speed_ = 100.0f;
    object->AddComponent<SpriteText>();
    object->AddComponent<SpineComponent>();
    // Projectile is added a second time, and the checks below expect one component with both speed
    // 100 and archetype "Rock". They rely on AddComponent giving back the component that is
    // already there.
    object->AddComponent<Projectile>()->archetype_ = "Rock";
    object->AddComponent<DropTrigger>()->archetype_ = "Rock";

    auto cameraSpeed = MemberBox("CameraController", "speed_");
    Commit(*cameraSpeed, "5");
    EXPECT_EQ(object->GetComponent<CameraController>()->speed_, 5.0f);
    EXPECT_EQ(object->GetComponent<Projectile>()->speed_, 100.0f) << "a same-named member of another component";

    auto archetype = MemberBox("DropTrigger", "archetype_");
    Commit(*archetype, "Crate");
    EXPECT_EQ(object->GetComponent<DropTrigger>()->archetype_, "Crate");
    EXPECT_EQ(object->GetComponent<Projectile>()->archetype_, "Rock");

    auto colour = MemberBox("SpriteText", "Color", 4);
    // Taken before the commit, since SpineComponent has a Color as well and must keep whatever
    // value it started with.
    const glm::vec4 spineColour = object->GetComponent<SpineComponent>()->Color;
    CommitAll(*colour, {"0.5", "0.25", "1", "1"});
    EXPECT_EQ(object->GetComponent<SpriteText>()->Color, glm::vec4(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(object->GetComponent<SpineComponent>()->Color, spineColour);

    // Boxes of other panels (a sound variable, a cheat, the project's name) are named as they please.
    const auto before = Members(*object);
    for (const char* name : {"speed_", "Name", "Color", "archetype_"}) {
        EditorTextInput other(Renderer(), editor_->Context(), 4);
        // The name and group match real members and a real component, but no Edit... call has
        // bound the box. Routing by name alone would let the 9s through.
        other.SetName(name);
        other.group_ = "CameraController";
        CommitAll(other, {"9", "9", "9", "9"});
    }
    EXPECT_TRUE(Changed(before, Members(*object)).empty());
    EXPECT_EQ(object->GetName(), "Original") << "only the object editor's name box renames";

    // A row built with fewer slots than its member never reads the missing ones.
    auto narrow = MemberBox("Transform", "translation_", 1);
    // Not even x is written, although the box has a slot for it: a vector whose box is too narrow
    // is left alone as a whole.
    Commit(*narrow, "8");
    EXPECT_EQ(object->GetComponent<Transform>()->translation_, glm::vec3(0.0f));

    EditorTextInput name(Renderer(), editor_->Context(), 1);
    name.EditObjectName();
    CleanLevel();
    Commit(name, "Renamed");
    EXPECT_EQ(object->GetName(), "Renamed");
    EXPECT_TRUE(LevelDirty()) << "the name is saved with the level";
    // A level object may have an empty name; the commit is taken like any other.
    Commit(name, "");
    EXPECT_EQ(object->GetName(), "");
}

TEST_F(TextCommitTest, CommittingWhatTheProgramShowedLeavesTheMemberBitIdentical)
{
    GameObject* object = SelectNewObject();
    Transform* transform = object->GetComponent<Transform>();
    // 123.4567 has more digits than a box shows, and 1e-7 is tiny, so reading the shown text back
    // would not reliably give the same floats.
    transform->translation_ = glm::vec3(123.4567f, -0.1f, 1e-7f);
    transform->rotation_ = 1.2345678f;
    const glm::vec3 translationBefore = transform->translation_;
    const float rotationBefore = transform->rotation_;

    auto translation = MemberBox("Transform", "translation_", 3);
    for (int slot = 0; slot < 3; ++slot)
        translation->SetValue(transform->translation_[slot], slot);
    auto rotation = MemberBox("Transform", "rotation_");
    // The box shows degrees while the member keeps radians; converting there and back could change
    // the last bits even without an edit.
    rotation->SetValue(transform->rotation_ / 3.14159f * 180.0f);
    EXPECT_EQ(translation->GetInputTextFromSlot(0), "123.457");
    CleanLevel();
    // NextSlot is what Tab does, and it commits. Four steps are more than the three translation
    // slots, so the box is left from more than one slot.
    for (int tab = 0; tab < 4; ++tab) {
        translation->NextSlot();
        rotation->NextSlot();
    }
    // memcmp compares the stored bits, which is stricter than ==: it also tells 0.0 from -0.0.
    EXPECT_EQ(std::memcmp(&transform->translation_, &translationBefore, sizeof(glm::vec3)), 0);
    EXPECT_EQ(std::memcmp(&transform->rotation_, &rotationBefore, sizeof(float)), 0);
    EXPECT_FALSE(LevelDirty()) << "nothing changed, nothing to save";

    // Once the user edits a slot, that slot is written, and the others keep their exact values.
    Commit(*translation, "5", 1);
    EXPECT_EQ(transform->translation_.y, 5.0f);
    EXPECT_EQ(std::memcmp(&transform->translation_.x, &translationBefore.x, sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(&transform->translation_.z, &translationBefore.z, sizeof(float)), 0);
}

// A commit writes what the user changed since the box last showed its value or last committed: a slot typed
// before, whose member was changed since by other means (a key, a drag, undo, a script), is not written again
// when another slot is typed or the box is left with Tab.
TEST_F(TextCommitTest, ACommitNeverWritesAnEarlierEditAgain)
{
    WriteScript("Mover", R"(
--[[ PROPERTY(float) ]]--
speed = 1
function Initialize() end
function Destroy() end
)");
    GameObject* object = SelectNewObject();
    Transform& transform = *object->GetComponent<Transform>();
    BoxColliderComp& collider = *object->AddComponent<BoxColliderComp>();
    const Lua::LuaRef mover = object->AddComponent<LuaComponent>()->AddScript("Mover");
    // One scenario: a first edit, a change made behind the box's back, then a second edit or a
    // Tab. The box is a factory so that it is built inside the loop, after the transform has been
    // reset.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<EditorTextInput>()> box;
        int firstSlot;
        const char* first;
        std::function<void()> meanwhile;
        // The second edit: a slot typed, or (slot -1) the box left with Tab.
        int secondSlot;
        const char* second;
        std::function<std::string()> result;
        const char* expected;
    };
    // In the first case z is typed as 5 and then moved by 2 to 7; typing 1 into x must give "1 0 7
    // ". Writing the old slot text again would give "1 0 5 ". For the scale, 30 + 10 = 40 must
    // survive the edit of y in the same way.
    const Case cases[] = {
        {"translation z, Alt+Up twice, then x", [&] { return MemberBox("Transform", "translation_", 3); }, 2, "5",
         [&] { transform.translation_.z += 2.0f; }, 0, "1", [&] { return ValueText(transform.translation_); },
         "1 0 7 "},
        {"scale x, Ctrl+Right, then y", [&] { return MemberBox("Transform", "scale_", 2); }, 0, "30",
         [&] { transform.SetScale(transform.scale_ + glm::vec2(10, 0)); }, 1, "25",
         [&] { return ValueText(transform.scale_); }, "40 25 "},
        {"a collider's size, changed by hand, then its height",
         [&] { return MemberBox("BoxColliderComp", "collider_scale_", 2); }, 0, "3",
         [&] { collider.collider_scale_.x = 9.0f; }, 1, "4", [&] { return ValueText(collider.collider_scale_); },
         "9 4 "},
        {"rotation, T, then Tab", [&] { return MemberBox("Transform", "rotation_"); }, 0, "45",
         [&] { transform.rotation_ = 0.0f; }, -1, "", [&] { return ValueText(transform.rotation_); }, "0"},
        {"the name, renamed elsewhere, then Tab",
         [&] {
             auto box = std::make_unique<EditorTextInput>(Renderer(), editor_->Context(), 1);
             box->SetName("Name");
             box->EditObjectName();
             return box;
         },
         0, "Typed", [&] { object->SetName("Elsewhere"); }, -1, "", [&] { return object->GetName(); }, "Elsewhere"},
        {"a script property, set by the script, then Tab",
         [&] {
             auto box = std::make_unique<EditorTextInput>(Renderer(), editor_->Context(), 1);
             box->EditScriptProperty("Mover", "speed", "number");
             return box;
         },
         0, "5", [&] { mover.Set("speed", 9.0); }, -1, "", [&] { return mover.Get("speed").ToString(); }, "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The transform is shared by the cases, so translation and scale go back to their starting
        // values; otherwise the untouched components in the expected strings would depend on the
        // case before.
        transform.translation_ = glm::vec3(0, 0, 0);
        transform.SetScale({1, 1});
        std::unique_ptr<EditorTextInput> box = c.box();
        Commit(*box, c.first, c.firstSlot);
        c.meanwhile();
        // Slot -1 marks a case without a second edit: the box is left with Tab, which must write
        // nothing.
        if (c.secondSlot < 0)
            box->NextSlot();
        else
            Commit(*box, c.second, c.secondSlot);
        EXPECT_EQ(c.result(), c.expected);
    }
}

// A number row shows what its member took: a fraction typed into a whole number, a count below 1, an index
// its component refuses are shown as the member holds them, with the cursor after the number; a number still
// being typed ("", "-") keeps its text, and what a float member holds as typed stays as typed.
TEST_F(TextCommitTest, ANumberRowShowsWhatItsMemberTook)
{
    GameObject* object = SelectNewObject();
    SpriteAnimator& animator = *object->AddComponent<SpriteAnimator>();
    object->AddComponent<Sprite>();
    struct Case {
        const char* type;
        const char* member;
        const char* typed;
        const char* shown;
    };
    // "12." stays because it already reads as the 12 the member holds and more digits may follow,
    // while "12.7" does not match and is replaced. 1e39 is limited to the largest float and shown
    // with six digits. 7.073551 has seven, so printing the member again would lose one; the typed
    // text has to stay.
    const Case cases[] = {
        {"SpriteAnimator", "startFrame_", "12.7", "12"},
        {"SpriteAnimator", "startFrame_", "12.", "12."},
        {"SpriteAnimator", "startFrame_", "-", "-"},
        {"SpriteAnimator", "startFrame_", "", ""},
        {"Sprite", "framesX", "0", "1"},
        {"Sprite", "framesY", "-4", "1"},
        {"SpriteAnimator", "frameTime_", "0.1", "0.1"},
        {"SpriteAnimator", "frameTime_", "1e39", "3.40282e+38"},
        {"Transform", "rotation_", "7.073551", "7.073551"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.typed);
        std::unique_ptr<EditorTextInput> box = MemberBox(c.type, c.member);
        box->SetRejects(true, true);
        // The box starts with other text, fully selected, so that the typed text replaces it as it
        // would for a user.
        box->SetValue<std::string>("9");
        box->SelectAll();
        // Empty text is reached as a user reaches it, by deleting the selection.
        if (*c.typed == '\0')
            box->DeleteBackward();
        else
            box->InsertText(-1, true, c.typed);
        EXPECT_EQ(box->GetText(), c.shown);
        // The cursor follows the rewritten text, not the typed one: "1e39" has 4 characters, but
        // the shown "3.40282e+38" puts it at 11.
        EXPECT_EQ(box->cursor_, std::string(c.shown).size()) << "typing goes on after the number";
    }
    // The box may still show "-" or nothing, but the member holds 0 by then, no longer the 12 of
    // the earlier cases.
    EXPECT_EQ(animator.GetStartFrame(), 0);
}

TEST_F(TextCommitTest, TheFunctionRunsFirstWithOrWithoutASelection)
{
    EditorTextInput box(Renderer(), editor_->Context(), 1);
    box.activateFunction_ = &RecordFunction;
    box.EditComponentMember("CameraController", "speed_");
    // With nothing selected there is no member to write, yet the function must still run, once,
    // and see the typed text.
    editor_->Context().selection.Set(nullptr);
    Commit(box, "4");
    EXPECT_EQ(functionSaw, std::vector<std::string>{"4"});

    GameObject* object = SelectNewObject();
    CameraController* controller = object->AddComponent<CameraController>();
    // These are static because a lambda without captures can still use them. `watched` is assigned
    // in its own statement, since a static's initialiser runs once and would keep an old pointer
    // if the test were repeated in the same process.
    static float seenByFunction = 0.0f;
    static CameraController* watched = nullptr;
    watched = controller;
    box.activateFunction_ = [](EditorContext&) { seenByFunction = watched->speed_; };
    Commit(box, "6");
    EXPECT_EQ(seenByFunction, 3.0f) << "the function ran before the member was written";
    EXPECT_EQ(controller->speed_, 6.0f);
}

TEST_F(TextCommitTest, AScriptPropertyBoxServesItsScripts)
{
    WriteScript("Mover", R"(
--[[ PROPERTY(float) ]]--
speed = 1
--[[ PROPERTY(string) ]]--
label = 'plain'
updates = 0
function Initialize() end
function Destroy() end
function PropertiesUpdate() updates = updates + 1 end
)");
    WriteScript("Failing", R"(
--[[ PROPERTY(float) ]]--
speed = 1
function Initialize() end
function Destroy() end
function PropertiesUpdate() error('cannot update', 0) end
)");
    GameObject* object = SelectNewObject();
    CameraController* controller = object->AddComponent<CameraController>();
    LuaComponent* scripts = object->AddComponent<LuaComponent>();
    const Lua::LuaRef mover = scripts->AddScript("Mover");
    const Lua::LuaRef failing = scripts->AddScript("Failing");
    std::vector<std::string> warnings;
    // The sink refers to the local `warnings`, so it has to be taken out again before the test
    // ends.
    SetMessageSink([&](const std::string& text, int level) {
        if (level == Warning && text.rfind("Lua Properties Update Went Wrong ", 0) == 0)
            warnings.push_back(text);
    });

    EditorTextInput speed(Renderer(), editor_->Context(), 1);
    speed.SetRejects(true, true);
    speed.EditScriptProperty("Mover", "speed", "number");
    CleanLevel();
    speed.SetValue<std::string>("");
    speed.InsertText(-1, true, "-");
    // A lone "-" already counts as a commit and reads as 0.
    EXPECT_EQ(mover.Get("speed").ToString(), "0");
    speed.InsertText(-1, true, "5");
    EXPECT_EQ(mover.Get("speed").ToString(), "-5");
    // Two InsertText calls, two updates: the SetValue before them ran none.
    EXPECT_EQ(mover.Get("updates").ToString(), "2");
    EXPECT_TRUE(LevelDirty()) << "script properties are saved with the level";
    EXPECT_EQ(controller->speed_, 3.0f);

    EditorTextInput label(Renderer(), editor_->Context(), 1);
    label.EditScriptProperty("Mover", "label", "string");
    Commit(label, "a b");
    EXPECT_EQ(mover.Get("label").ToString(), "a b");

    EditorTextInput untagged(Renderer(), editor_->Context(), 1);
    untagged.EditScriptProperty("Mover", "label", "");
    Commit(untagged, "ignored");
    EXPECT_EQ(mover.Get("label").ToString(), "a b");
    // The three are two keystrokes in the speed box and one commit of the label.
    EXPECT_EQ(mover.Get("updates").ToString(), "3") << "an untagged box calls nothing";

    EditorTextInput failingSpeed(Renderer(), editor_->Context(), 1);
    failingSpeed.EditScriptProperty("Failing", "speed", "number");
    Commit(failingSpeed, "8");
    Commit(failingSpeed, "9");
    EXPECT_EQ(failing.Get("speed").ToString(), "9");
    // An assertion that stops the test, because warnings[0] is read next.
    ASSERT_EQ(warnings.size(), 2u) << "one warning per commit";
    EXPECT_EQ(warnings[0], "Lua Properties Update Went Wrong cannot update");
    // The box still holds "-5" with the cursor at its end, so adding "0" makes -50.
    speed.InsertText(-1, true, "0");
    EXPECT_EQ(mover.Get("speed").ToString(), "-50") << "the editor and the scripts go on";
    SetMessageSink({});
}

TEST_F(TextCommitTest, ASkeletonNameTakesEffectOnlyForASkeletonThatLoads)
{
    // The real skeletons and their textures are copied into the test's own folder, where the
    // broken pair can be added without touching the source tree.
    const std::filesystem::path source = KestrinTest::ScopedWorkingDirectory::SourceRoot() / "Resources";
    const auto options = std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy(source / "Spine", folder_ / "Resources/Spine", options);
    std::filesystem::copy(source / "Textures/SpineAtlases", folder_ / "Resources/Textures/SpineAtlases", options);
    // This skeleton exists as a file but cannot be parsed, so a check for the file alone would
    // accept it.
    std::ofstream(folder_ / "Resources/Spine/broken.skeleton") << "{ not a skeleton";
    std::ofstream(folder_ / "Resources/Spine/broken.atlas") << "";

    GameObject* object = SelectNewObject();
    object->AddComponent<Transform>();
    SpineComponent* spine = object->AddComponent<SpineComponent>();
    ASSERT_EQ(spine->atlasName_, "side");
    auto name = MemberBox("SpineComponent", "atlasName_");

    Commit(*name, "blob");
    EXPECT_EQ(spine->atlasName_, "blob");
    EXPECT_EQ(spine->GetSkeleton(), "blob");
    // Kept to show that a refused name leaves the loaded skeleton in place, not just the text of
    // atlasName_.
    const std::vector<std::string> animations = spine->GetAnimations();
    ASSERT_FALSE(animations.empty());

    // In turn: a mere prefix of a real name, a name without a file, a path that leads back to a
    // real skeleton, and a file that does not load.
    for (const char* missing : {"b", "nosuch", "../Spine/blob", "broken"}) {
        Commit(*name, missing);
        EXPECT_EQ(spine->atlasName_, "blob") << missing;
        EXPECT_EQ(spine->GetAnimations(), animations) << missing << ": the skeleton shown stays";
        EXPECT_EQ(NewestLine().Colour(), EditorColours::Red) << missing;
        EXPECT_NE(NewestLine().Text().find(missing), std::string::npos) << NewestLine().Text();
    }

    auto index = MemberBox("SpineComponent", "indexOfAnimation_");
    const std::string playing = spine->GetAnimation();
    // The two indexes just outside the valid range 0 to size - 1; both must leave the current
    // animation playing.
    for (const std::string& beyond : {std::to_string(animations.size()), std::string("-1")}) {
        Commit(*index, beyond);
        EXPECT_EQ(spine->GetAnimation(), playing) << beyond;
    }
    Commit(*index, "0");
    EXPECT_EQ(spine->indexOfAnimation_, 0);
    EXPECT_EQ(spine->GetAnimation(), animations[0]);
}
