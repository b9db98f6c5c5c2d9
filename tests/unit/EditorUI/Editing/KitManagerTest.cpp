// The kits: the default kit and its square, creating and adding kits, paging through them with wrap-around,
// removing archetypes from the current kit and the kit file's view.
#include "EditorUI/Editing/KitManager.h"

#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "Graphics/Sprite.h"
#include "Serialization/EditorLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace KestrinEngine {
namespace {

// Records what the kit manager asks of the editor.
class RecordingHost : public KitManager::Host {
public:
    // A null kit is recorded as the text "null", so a call without a kit still leaves an entry to
    // compare. Immediate and deferred requests go into separate lists, which lets a test tell
    // showing now from showing next frame.
    void ShowKit(Kit* kit) override { shown.push_back(kit ? kit->GetName() : "null"); }
    void ShowKitNextFrame(Kit* kit) override { pending.push_back(kit ? kit->GetName() : "null"); }
    void ArchetypeListChanged() override { ++archetypeListChanges; }
    // The name is copied when the call comes in, so a later rename of the object does not alter
    // the record. The object must not be null.
    void RegisterArchetype(GameObject* object) override { registered.push_back(object->GetName()); }
    void MarkDirty(const std::string& category) override { dirty.push_back(category); }
    void PushMessage(unsigned colour, const std::string& text) override { messages.emplace_back(colour, text); }

    std::vector<std::string> shown;
    std::vector<std::string> pending;
    int archetypeListChanges = 0;
    std::vector<std::string> registered;
    std::vector<std::string> dirty;
    std::vector<std::pair<unsigned, std::string>> messages;
};

// Gives the kit names in the order the table is walked. The scrolling test uses the result to turn
// an index into a name without assuming how the table sorts its kits.
std::vector<std::string> KitNamesInTableOrder(const KitManager& kits)
{
    std::vector<std::string> names;
    for (const auto& [name, kit] : kits.Kits()) {
        names.push_back(name);
    }
    return names;
}

TEST(KitManager, StartsWithTheDefaultKitHoldingTheSquare)
{
    // The host is declared before the manager that receives its address: locals are destroyed in
    // reverse order, so the host outlives the manager.
    RecordingHost host;
    KitManager kits(&host);
    ASSERT_NE(kits.GetCurrentKit(), nullptr);
    EXPECT_EQ(kits.GetCurrentKit()->GetName(), "Default");
    // The default kit is current without having been paged to, so the index still says "none".
    // Scrolling by +1 from here therefore reaches index 0, not index 1.
    EXPECT_EQ(kits.GetCurrentKitIndex(), -1);
    // No call was made between construction and this check, so the constructor itself shows the
    // kit and registers the square.
    EXPECT_EQ(host.shown, (std::vector<std::string>{"Default"}));
    EXPECT_EQ(host.registered, (std::vector<std::string>{"Square"}));
    // What every editor starts with is not an edit of the project's kits.
    EXPECT_TRUE(host.dirty.empty());
    EXPECT_EQ(kits.ListKits(),
              (std::vector<std::pair<std::string, std::vector<std::string>>>{{"Default", {"Square"}}}));

    GameObject* square = kits.GetSquare();
    EXPECT_EQ(kits.GetCurrentKit()->Archetypes().at("Square"), square);
    const Transform* transform = square->GetComponent<Transform>();
    EXPECT_EQ(transform->GetScale(), glm::vec2(40.0f, 40.0f));
    EXPECT_EQ(transform->GetTranslation(), glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(transform->GetRotation(), 0.0f);
    const Sprite* sprite = square->GetComponent<Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetTint(), glm::vec4(1.0f));
    EXPECT_EQ(sprite->textureFileName_, "DefaultSquare.png");
}

TEST(KitManager, AKitNameIsTakenOnce)
{
    RecordingHost host;
    KitManager kits(&host);
    host.dirty.clear();
    EXPECT_TRUE(kits.CreateKit("Trees"));
    EXPECT_FALSE(kits.CreateKit("Trees"));
    // AddKit refuses by name just as CreateKit does. It takes the kit by value, so the caller no
    // longer owns a refused kit.
    EXPECT_FALSE(kits.AddKit(std::make_unique<Kit>("Default")));
    const std::pair<unsigned, std::string> exists{EditorLink::Red, "Error: This kit already exists"};
    EXPECT_EQ(host.messages, (std::vector<std::pair<unsigned, std::string>>{exists, exists}));
    // Three calls leave one mark, the one from the kit that was created. A refusal reports an
    // error but must not make the project look edited.
    EXPECT_EQ(host.dirty, (std::vector<std::string>{"Kits"}));
    EXPECT_EQ(kits.Kits().size(), 2u);
    // The refused kit was empty, so one archetype here shows that the default kit with its square
    // was not replaced.
    EXPECT_EQ(kits.FindKit("Default")->Archetypes().size(), 1u);
}

// A kit read from the kit file is stored like one the designer adds, but only the designer's marks the file.
TEST(KitManager, OnlyAnAddedKitMarksTheKitFile)
{
    struct Case {
        // A pointer to member lets both ways of storing a kit run through the same steps, with the
        // expected dirty list as the only difference between the cases.
        bool (KitManager::*store)(std::unique_ptr<Kit>);
        std::vector<std::string> dirty;
    };
    const Case cases[] = {{&KitManager::LoadKit, {}}, {&KitManager::AddKit, {"Kits"}}};
    for (const Case& c : cases) {
        RecordingHost host;
        KitManager kits(&host);
        EXPECT_TRUE((kits.*c.store)(std::make_unique<Kit>("Hazards")));
        EXPECT_NE(kits.FindKit("Hazards"), nullptr);
        EXPECT_EQ(host.dirty, c.dirty);
    }
}

TEST(KitManager, ScrollingWrapsAroundTheEnds)
{
    RecordingHost host;
    KitManager kits(&host);
    kits.CreateKit("Trees");
    // Taken after the second kit is created, since the indexes below are positions in the complete
    // table.
    const std::vector<std::string> order = KitNamesInTableOrder(kits);
    ASSERT_EQ(order.size(), 2u);

    struct Step {
        int delta;
        int index;
    };
    // From "none" (-1): +1 reaches the first kit, +1 the last, +1 wraps to the first, -1 wraps to the last,
    // and a large step only wraps once, to the nearer end.
    for (const Step& step :
         {Step{1, 0}, Step{1, 1}, Step{1, 0}, Step{-1, 1}, Step{-1, 0}, Step{-1, 1}, Step{5, 0}, Step{-7, 1}}) {
        kits.ScrollKits(step.delta);
        EXPECT_EQ(kits.GetCurrentKitIndex(), step.index) << step.delta;
        // Index and current kit must move together: the kit shown has to be the one at that
        // position in the table.
        EXPECT_EQ(kits.GetCurrentKit()->GetName(), order[step.index]);
        EXPECT_EQ(host.pending.back(), order[step.index]);
    }
    EXPECT_EQ(host.shown, (std::vector<std::string>{"Default"})) << "scrolling shows the kit only next frame";
}

TEST(KitManager, ScrollingOneKitOrNone)
{
    RecordingHost host;
    KitManager kits(&host);
    kits.ScrollKits(1);
    EXPECT_EQ(kits.GetCurrentKit()->GetName(), "Default");
    // With a single kit the step from 0 to -1 wraps to the last kit, which is index 0 again. The
    // index must not fall back to -1, which stands for "none".
    kits.ScrollKits(-1);
    EXPECT_EQ(kits.GetCurrentKit()->GetName(), "Default");
    EXPECT_EQ(kits.GetCurrentKitIndex(), 0);

    kits.ForgetKits();
    // The two scrolls above queued the default kit. Clearing the list makes the last check speak
    // only of the scroll over an empty table.
    host.pending.clear();
    kits.ScrollKits(1);
    EXPECT_EQ(kits.GetCurrentKit(), nullptr);
    EXPECT_EQ(kits.GetCurrentKitIndex(), -1);
    EXPECT_TRUE(host.pending.empty());
}

TEST(KitManager, RemovingAnArchetypeLeavesTheArchetypeAlone)
{
    RecordingHost host;
    KitManager kits(&host);
    // The object lives on the stack while the kit holds only a pointer to it. Removal may drop the
    // entry but must never delete the object, whose name is read again below.
    GameObject tree("Oak Tree");
    kits.AddArchetypeToCurrentKit(&tree);
    EXPECT_EQ(kits.GetCurrentKit()->Archetypes().size(), 2u);
    // Only the dirty marks are cleared here. The counts checked below for list changes and pending
    // kits cover the add as well, so the add and the removal together may ask for just one of
    // each.
    host.dirty.clear();

    kits.RemoveArchetypeFromCurrentKit("Oak Tree");
    EXPECT_EQ(kits.GetCurrentKit()->Archetypes().count("Oak Tree"), 0u);
    EXPECT_EQ(tree.GetName(), "Oak Tree");
    EXPECT_EQ(host.archetypeListChanges, 1);
    EXPECT_EQ(host.pending, (std::vector<std::string>{"Default"}));
    EXPECT_EQ(host.dirty, (std::vector<std::string>{"Kits"}));

    // Removing an unknown name is allowed and leaves the square, the one archetype still in the
    // kit.
    kits.RemoveArchetypeFromCurrentKit("Never Added");
    EXPECT_EQ(kits.GetCurrentKit()->Archetypes().size(), 1u);
}

TEST(KitManager, SettingAMissingKitChangesNothing)
{
    RecordingHost host;
    KitManager kits(&host);
    kits.CreateKit("Rocks");
    kits.SetCurrentKit("Nope");
    EXPECT_EQ(kits.GetCurrentKit()->GetName(), "Default");
    kits.SetCurrentKit("Rocks");
    EXPECT_EQ(kits.GetCurrentKit()->GetName(), "Rocks");
    // The unknown name adds no entry, so the editor is not asked to show a kit when the current
    // one does not change.
    EXPECT_EQ(host.shown, (std::vector<std::string>{"Default", "Rocks"}));
}

TEST(KitManager, ADeletedOrForgottenKitStaysValidWhileShown)
{
    RecordingHost host;
    KitManager kits(&host);
    kits.CreateKit("Rocks");
    kits.SetCurrentKit("Rocks");
    // This raw pointer is read again after the kit is deleted, so the manager has to keep the kit
    // alive as long as it is the current one, even though the table no longer holds it.
    Kit* shown = kits.GetCurrentKit();
    host.dirty.clear();
    kits.DeleteKit("Rocks");
    EXPECT_EQ(kits.FindKit("Rocks"), nullptr);
    EXPECT_EQ(host.dirty, (std::vector<std::string>{"Kits"}));
    EXPECT_EQ(kits.GetCurrentKit(), shown);
    EXPECT_EQ(shown->GetName(), "Rocks");

    kits.ForgetKits();
    EXPECT_TRUE(kits.Kits().empty());
    // Once the table is emptied the name "Default" is free again, so AddKit accepts a kit that it
    // would refuse in a fresh manager.
    auto loaded = std::make_unique<Kit>("Default");
    GameObject square("Square");
    loaded->Add(&square);
    EXPECT_TRUE(kits.AddKit(std::move(loaded)));
    kits.SetCurrentKit("Default");
    // Comparing addresses proves that the current kit is the newly added one: its square is the
    // local object, not the one the manager created.
    EXPECT_EQ(kits.GetCurrentKit()->Archetypes().at("Square"), &square);
}

TEST(KitManager, TheKitFileListsTheObjectsNames)
{
    RecordingHost host;
    KitManager kits(&host);
    GameObject rock("Rock");
    kits.AddArchetypeToCurrentKit(&rock);
    // The rename comes after the object was added. ListKits has to ask the object for its name, as
    // the name used when adding would give "Rock".
    rock.SetName("Boulder");
    auto list = kits.ListKits();
    ASSERT_EQ(list.size(), 1u);
    // Sorted first, because the test does not rely on the order of names within a kit.
    std::sort(list[0].second.begin(), list[0].second.end());
    EXPECT_EQ(list[0].second, (std::vector<std::string>{"Boulder", "Square"}));
}

// A name kept for an archetype that failed to load is listed without a button; an archetype of that name
// added later takes its place.
TEST(KitManager, TheKitFileListsTheNamesOfArchetypesThatFailedToLoad)
{
    RecordingHost host;
    KitManager kits(&host);
    auto effects = std::make_unique<Kit>("Effects");
    effects->KeepUnloaded("Spark");
    // Keeping the same name twice must list it once.
    effects->KeepUnloaded("Spark");
    // Moving the unique_ptr hands over ownership but leaves the kit at its address, so this
    // pointer stays usable while the manager holds the kit.
    Kit* kit = effects.get();
    ASSERT_TRUE(kits.AddKit(std::move(effects)));
    EXPECT_TRUE(kit->Archetypes().empty());
    auto list = kits.ListKits();
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<std::pair<std::string, std::vector<std::string>>>{{"Default", {"Square"}},
                                                                                   {"Effects", {"Spark"}}}));
    GameObject spark("Spark");
    // Adding an archetype called "Spark" uses up the kept name. Without that, the kit would carry
    // the name both as an archetype and as one that failed to load.
    kit->Add(&spark);
    EXPECT_TRUE(kit->Unloaded().empty());
    EXPECT_TRUE(kit->Remove("Spark"));
    EXPECT_TRUE(kit->Archetypes().empty());
}

} // namespace
} // namespace KestrinEngine
