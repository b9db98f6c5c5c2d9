// GameObject: tree edits, destruction order, copying and searches.
#include "Core/GameObject.h"
#include "Core/EventListener.h"
#include "Core/ScopedMessageSink.h"
#include "Game/ComponentIncludes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace KestrinEngine;
using namespace KestrinEngine::Events;

namespace {

// Records "<object> by <destroyer>" for every Destruction its object receives.
class DestructionProbe : public Component {
public:
    // Connects to the owner's listener but is not stored in the owner, so whoever makes the probe
    // must keep it alive until the owner is gone. The log must outlive the probe.
    DestructionProbe(GameObject* owner, std::vector<std::string>& log) : Component(owner), log_(log)
    {
        owner->AddComponent<EventListener<Destruction>>()->Connect(this, &DestructionProbe::OnDestruction);
    }
    // The event's destroyed field holds the parent of the dying object, while owner_ is the dying
    // object itself. Both must still be readable here, so the event has to be sent before the
    // deletion.
    void OnDestruction(const Destruction* event)
    {
        log_.push_back(owner_->GetName() + " by " + event->destroyed->GetName());
    }

private:
    // Probes of one test share this log, which makes the order of destruction across objects
    // visible.
    std::vector<std::string>& log_;
};

// Keeps the order of the child list, so comparing the result checks positions as well as
// membership.
std::vector<std::string> Names(const GameObject& parent)
{
    std::vector<std::string> names;
    for (const GameObject* child : parent.GetChildren())
        names.push_back(child->GetName());
    return names;
}

// A space with children named by the letters of the text.
std::unique_ptr<GameObject> SpaceWith(const std::string& children)
{
    auto space = std::make_unique<GameObject>("Space");
    for (char name : children)
        space->AddChild(new GameObject(std::string(1, name)));
    return space;
}

// Component ids start at 1, so slot 0 is left out. Each comparison adds 1 for a filled slot and 0
// for an empty one.
int FilledSlots(const GameObject& object)
{
    int filled = 0;
    for (int id = 1; id < componentSlotCount; ++id)
        filled += object.GetComponentById(id) != nullptr;
    return filled;
}

} // namespace

TEST(GameObject, IdsCountUpAndAreNeverReused)
{
    // Reads the global counter instead of assuming a value, since other tests in the same process
    // use up ids too. If it stands at 10, a gets 10 and is destroyed, b gets 11 and not 10 again,
    // and the counter ends at 12.
    const std::int32_t first = nextObjectId;
    auto a = std::make_unique<GameObject>("a");
    a.reset();
    GameObject b("b");
    EXPECT_EQ(b.GetID(), first + 1);
    EXPECT_EQ(nextObjectId, first + 2);
}

TEST(GameObject, NewObjectHasOnlyItsTransform)
{
    GameObject object("object");
    // The one filled slot is the Transform checked next.
    EXPECT_EQ(FilledSlots(object), 1);
    ASSERT_NE(object.GetComponent<Transform>(), nullptr);
    // The Transform is made together with the object, at a time when the object has no space to
    // pass on.
    EXPECT_EQ(object.GetComponent<Transform>()->GetSpace(), nullptr);
    EXPECT_EQ(object.GetParent(), nullptr);
    EXPECT_EQ(object.GetSpace(), nullptr);
    EXPECT_TRUE(object.GetSerialize());
    EXPECT_FALSE(object.IsMarkedForDestruction());
    EXPECT_FALSE(object.GetIsPaused());
}

TEST(GameObject, RemoveChildSwapsWithTheLast)
{
    struct Case {
        std::string children;
        std::string removed;
        std::vector<std::string> after;
    };
    // The last child moves into the gap, so removal does not keep the order: ABCD without B
    // becomes A, D, C. Removing the last child only shortens the list.
    const Case cases[] = {
        {"ABCD", "B", {"A", "D", "C"}},
        {"ABCD", "D", {"A", "B", "C"}},
        {"ABCD", "A", {"D", "B", "C"}},
        {"A", "A", {}},
    };
    for (const Case& c : cases) {
        auto space = SpaceWith(c.children);
        GameObject* removed = space->FindChild(c.removed);
        space->RemoveChild(removed);
        EXPECT_EQ(Names(*space), c.after) << c.children << " without " << c.removed;
        // RemoveChild detaches without deleting, so the caller owns the object afterwards and has
        // to free it.
        delete removed;
    }
    auto space = SpaceWith("ABC");
    GameObject stranger("stranger");
    // Removing an object that is not a child leaves the list untouched, in particular its last
    // entry.
    space->RemoveChild(&stranger);
    EXPECT_EQ(Names(*space), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(GameObject, SpacesAreSetWhenAttaching)
{
    auto space = SpaceWith("");
    GameObject* parent = space->AddChild(new GameObject("parent"));
    EXPECT_EQ(parent->GetSpace(), space.get());
    GameObject* child = parent->AddChild(new GameObject("child"));
    // The space is handed down from the parent, so the child two levels below gets the root and
    // not its direct parent.
    EXPECT_EQ(child->GetSpace(), space.get());
    EXPECT_EQ(child->GetParent(), parent);

    // A subtree attached elsewhere keeps its descendants' spaces.
    auto other = SpaceWith("");
    GameObject* loose = new GameObject("loose");
    GameObject* grandchild = loose->AddChild(new GameObject("grandchild"));
    // A parent without a space becomes the space of its children, so loose counts as a space until
    // it is attached itself.
    EXPECT_EQ(grandchild->GetSpace(), loose);
    other->AddChild(loose);
    EXPECT_EQ(loose->GetSpace(), other.get());
    EXPECT_EQ(grandchild->GetSpace(), loose);

    // Components take the space their owner had when they were made.
    EXPECT_EQ(child->AddComponent<Sprite>()->GetSpace(), space.get());
    // The Sprite was added after attaching and knows the space. The Transform dates from before
    // and keeps null, since attaching does not update existing components.
    EXPECT_EQ(child->GetComponent<Transform>()->GetSpace(), nullptr);
}

TEST(GameObject, AddChildTakesTheChildFromItsOldParent)
{
    // Both a root and an ordinary object as the new parent: the child must end up in one list only,
    // or it is deleted twice (the sanitizer build catches that).
    for (bool toRoot : {true, false}) {
        auto space = SpaceWith("AB");
        auto otherSpace = SpaceWith("");
        // B is a plain child of the same space, the other candidate the root of a second tree.
        GameObject* newParent = toRoot ? otherSpace.get() : space->FindChild("B");
        GameObject* moved = space->FindChild("A")->AddChild(new GameObject("moved"));
        newParent->AddChild(moved);
        // The old parent must have let go of the child, and the new one must list it.
        EXPECT_EQ(space->FindChild("A")->GetChildren().size(), 0u) << toRoot;
        EXPECT_EQ(moved->GetParent(), newParent);
        EXPECT_EQ(newParent->FindChild("moved"), moved);
    }
    // Adding a child again moves it to the end, once.
    auto space = SpaceWith("ABC");
    // The child is first removed by swapping, which turns A, B, C into C, B, and is then appended,
    // which gives C, B, A.
    space->AddChild(space->FindChild("A"));
    EXPECT_EQ(Names(*space), (std::vector<std::string>{"C", "B", "A"}));
}

TEST(GameObject, AddChildRefusesCycles)
{
    ScopedMessageSink streams;
    auto space = SpaceWith("A");
    GameObject* a = space->FindChild("A");
    GameObject* a1 = a->AddChild(new GameObject("A1"));
    // Three refusals that each return null: an object under itself, an object under its own
    // descendant, and a null child. A cycle would cut the branch off from the root and make a walk
    // through it endless.
    EXPECT_EQ(a->AddChild(a), nullptr);
    EXPECT_EQ(a1->AddChild(a), nullptr);
    EXPECT_EQ(a->AddChild(nullptr), nullptr);
    // SetParent returns nothing, so its refusals show only in the unchanged tree checked below.
    a->SetParent(a1);
    a->SetParent(nullptr);
    const std::string printed = streams.TakeOutput();
    // Proves that at least one refusal was reported, not that each of them was.
    EXPECT_NE(printed.find("WARNING: "), std::string::npos);
    EXPECT_EQ(a->GetParent(), space.get());
    EXPECT_EQ(Names(*space), (std::vector<std::string>{"A"}));
    EXPECT_EQ(Names(*a), (std::vector<std::string>{"A1"}));
}

TEST(GameObject, SetParentMovesTheObject)
{
    auto space = SpaceWith("ABC");
    GameObject* a = space->FindChild("A");
    GameObject* c = space->FindChild("C");
    a->SetParent(c);
    // Leaving the old parent uses the same swap as RemoveChild: C moves into the place of A, in
    // front of B.
    EXPECT_EQ(Names(*space), (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(a->GetParent(), c);
    EXPECT_EQ(a->GetSpace(), space.get());
}

TEST(GameObject, DestroyMarkedDeletesDeepestFirstWithDestruction)
{
    struct Case {
        const char* name;
        bool withB1; // B has a child B1
        std::vector<std::string> deleted;
        std::vector<std::string> events;
        std::vector<std::string> remaining;
    };
    // Events follow the child list, with an object's children before the object. With everything
    // marked that gives A, then B1 before its parent B, then C. The survivors keep their order
    // too, unlike after RemoveChild: without B the list is A, C and no swap shows.
    const Case cases[] = {
        {"one marked", false, {"B"}, {"B by Space"}, {"A", "C"}},
        {"marked subtree", true, {"B"}, {"B1 by B", "B by Space"}, {"A", "C"}},
        {"marked grandchild only", true, {"B1"}, {"B1 by B"}, {"A", "B", "C"}},
        {"all", true, {"A", "B", "C"}, {"A by Space", "B1 by B", "B by Space", "C by Space"}, {}},
        {"none", true, {}, {}, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        // The log and the probes are declared before the space and so are destroyed after it.
        // Objects that survive the step can still reach their probes when the space goes.
        std::vector<std::string> log;
        std::vector<std::unique_ptr<DestructionProbe>> probes;
        auto space = SpaceWith("ABC");
        // A copy of the child list, needed because DestroyMarked changes the original. Its
        // pointers to deleted objects must not be followed after that step.
        std::vector<GameObject*> objects(space->GetChildren());
        if (c.withB1)
            objects.push_back(space->FindChild("B")->AddChild(new GameObject("B1")));
        for (GameObject* object : objects)
            probes.push_back(std::make_unique<DestructionProbe>(object, log));
        // Only the named objects get Delete. In the marked subtree case B1 is marked through its
        // parent B.
        for (const std::string& name : c.deleted)
            for (GameObject* object : objects)
                if (object->GetName() == name)
                    object->Delete();
        space->DestroyMarked();
        EXPECT_EQ(log, c.events) << c.name;
        EXPECT_EQ(Names(*space), c.remaining) << c.name;
    }
}

TEST(GameObject, MarkChildrenSparesOnlyExactToolObjectNames)
{
    struct Case {
        const char* name;
        bool spared;
    };
    // The comparison takes the whole name and respects case: one letter more, one less or a small
    // letter is enough to lose the exemption.
    const Case cases[] = {{"ToolObject", true},   {"MouseDebug", true}, {"toolobject", false},
                          {"ToolObject2", false}, {"MouseDebu", false}, {"Player", false}};
    for (const Case& c : cases) {
        GameObject space("Space");
        GameObject* child = space.AddChild(new GameObject(c.name));
        GameObject* grandchild = child->AddChild(new GameObject("inner"));
        space.MarkChildrenForDestruction();
        EXPECT_EQ(child->IsMarkedForDestruction(), !c.spared) << c.name;
        // The exemption covers the subtree: the inner object has an ordinary name but is spared
        // along with its parent.
        EXPECT_EQ(grandchild->IsMarkedForDestruction(), !c.spared) << c.name;
        space.DestroyMarked();
        EXPECT_EQ(space.GetChildren().size(), c.spared ? 1u : 0u) << c.name;
    }
}

TEST(GameObject, DestructionHandlerMaySpawnSiblings)
{
    // Spawns an object while the destruction step is at work on the same child list. That step
    // must therefore cope with a list that grows, and possibly moves in memory, during a handler.
    class Spawner : public Component {
    public:
        explicit Spawner(GameObject* owner) : Component(owner)
        {
            owner->AddComponent<EventListener<Destruction>>()->Connect(this, &Spawner::OnDestruction);
        }
        // The event carries the parent, so the new object becomes a sibling of the dying one and
        // not its child.
        void OnDestruction(const Destruction* event) { event->destroyed->AddChild(new GameObject("spawned")); }
    };
    GameObject space("Space");
    GameObject* doomed = space.AddChild(new GameObject("doomed"));
    Spawner spawner(doomed);
    doomed->Delete();
    space.DestroyMarked();
    // The doomed object is gone, and the spawned one stays because it was never marked.
    EXPECT_EQ(Names(space), (std::vector<std::string>{"spawned"}));
}

TEST(GameObject, CopyFromCopiesWhatTheSourceHas)
{
    GameObject space("Space");
    GameObject* source = space.AddChild(new GameObject("prototype"));
    GameObject* target = space.AddChild(new GameObject("copy"));
    // The values set on the source from here on are meant to differ from those of a fresh object,
    // so that a member left out of the copy shows up.
    source->GetComponent<Transform>()->SetTranslation({1, 2, 3});
    source->GetComponent<Transform>()->SetScale({4, 5});
    Sprite* sprite = source->AddComponent<Sprite>();
    sprite->framesX = 4;
    sprite->textureFileName_ = "hero.png";
    RigidBody* body = source->AddComponent<RigidBody>();
    body->hasGravity_ = false;
    body->static_ = true;
    WindRegion* wind = source->AddComponent<WindRegion>();
    wind->windVelocity_ = {1, 2, 3};
    wind->OnlyPlayer = true;
    CameraComponent* camera = source->AddComponent<CameraComponent>();
    camera->Exposure = 3.0f;
    camera->Fadedness = 0.5f;
    source->AddComponent<KillBox>();
    source->SetSerialize(false);
    // The source has no SpriteText. Copying adds and overwrites components but does not remove
    // those that only the target has, so this text must survive.
    target->AddComponent<SpriteText>()->Text = "kept";

    target->CopyFrom(*source);

    EXPECT_EQ(target->GetName(), "prototype");
    EXPECT_FALSE(target->GetSerialize());
    EXPECT_EQ(target->GetComponent<Transform>()->GetTranslation(), glm::vec3(1, 2, 3));
    EXPECT_EQ(target->GetComponent<Transform>()->GetScale(), glm::vec2(4, 5));
    ASSERT_NE(target->GetComponent<Sprite>(), nullptr);
    EXPECT_EQ(target->GetComponent<Sprite>()->framesX, 4);
    EXPECT_EQ(target->GetComponent<Sprite>()->textureFileName_, "hero.png");
    EXPECT_FALSE(target->GetComponent<RigidBody>()->hasGravity_);
    EXPECT_TRUE(target->GetComponent<RigidBody>()->static_);
    EXPECT_EQ(target->GetComponent<WindRegion>()->windVelocity_, glm::vec3(1, 2, 3));
    EXPECT_TRUE(target->GetComponent<WindRegion>()->OnlyPlayer); // every registered member is copied
    EXPECT_FLOAT_EQ(target->GetComponent<CameraComponent>()->Exposure, 3.0f);
    EXPECT_FLOAT_EQ(target->GetComponent<CameraComponent>()->Fadedness, 0.0f); // not copied
    EXPECT_NE(target->GetComponent<KillBox>(), nullptr);
    EXPECT_EQ(target->GetComponent<SpriteText>()->Text, "kept");
    // A component type missing on both sides is not created by the copy.
    EXPECT_EQ(target->GetComponent<ParticleSystem>(), nullptr);
    // The id stays the target's own even though the name is copied; otherwise a search by id could
    // not tell the two apart.
    EXPECT_NE(target->GetID(), source->GetID());
    EXPECT_EQ(target->GetSpace(), &space);

    // Copying onto itself keeps everything.
    target->CopyFrom(*target);
    // Copying an object onto itself must not clear or replace a component before its values have
    // been read.
    EXPECT_EQ(target->GetName(), "prototype");
    EXPECT_EQ(target->GetComponent<Sprite>()->framesX, 4);
}

TEST(GameObject, FindChildSearchesDirectChildrenOnly)
{
    // Two children share the name A, so the test can tell which one a search by name returns: the
    // first in the list.
    auto space = SpaceWith("ABA");
    GameObject* firstA = space->GetChildren()[0];
    space->FindChild("B")->AddChild(new GameObject("deep"));
    EXPECT_EQ(space->FindChild("A"), firstA);
    EXPECT_EQ(space->FindChild("deep"), nullptr);
    EXPECT_EQ(space->FindChild("a"), nullptr);
    // The second A is hidden from a search by name, but its id still leads to it.
    EXPECT_EQ(space->FindChildByID(space->GetChildren()[2]->GetID()), space->GetChildren()[2]);
    EXPECT_EQ(space->FindChildByID(-1), nullptr);
}

TEST(GameObject, ClosestObjectSearches)
{
    struct Case {
        const char* name;
        std::vector<glm::vec3> siblings;
        float zLimit; // negative: FindClosestObject
        int expected; // index among the siblings, -1 for none
    };
    // Among equal distances the earlier sibling stays, so a later one must be strictly nearer to
    // win. For a limit of 0, the sibling at distance 1 is out because its Z differs by 5, and the
    // one at distance 3 wins. A difference of exactly 2 passes a limit of 2.
    const Case cases[] = {
        {"nearer wins", {{3, 0, 0}, {0, 2, 0}}, -1, 1},
        {"first of equal distances", {{0, 2, 0}, {2, 0, 0}}, -1, 0},
        {"no siblings", {}, -1, -1},
        {"z within limit", {{1, 0, 5}, {3, 0, 0}}, 0.0f, 1},
        {"z limit inclusive", {{1, 0, 2}, {3, 0, 0}}, 2.0f, 0},
        {"nobody within z", {{1, 0, 5}}, 1.0f, -1},
    };
    for (const Case& c : cases) {
        GameObject space("Space");
        GameObject* self = space.AddChild(new GameObject("self"));
        std::vector<GameObject*> siblings;
        for (const glm::vec3& position : c.siblings) {
            GameObject* sibling = space.AddChild(new GameObject("sibling"));
            sibling->GetComponent<Transform>()->SetTranslation(position);
            siblings.push_back(sibling);
        }
        // The sign of zLimit selects the method under test, so a negative limit is not itself
        // passed to FindClosestObjectWithinZ here.
        GameObject* found = c.zLimit < 0 ? self->FindClosestObject() : self->FindClosestObjectWithinZ(c.zLimit);
        EXPECT_EQ(found, c.expected < 0 ? nullptr : siblings[c.expected]) << c.name;
    }
    GameObject root("Space");
    // Without a parent there is no list of siblings to search, and the result is null.
    EXPECT_EQ(root.FindClosestObject(), nullptr);

    // Siblings without a Transform are skipped.
    GameObject space("Space");
    GameObject* self = space.AddChild(new GameObject("self"));
    GameObject* bare = space.AddChild(new GameObject("bare"));
    GameObject* far = space.AddChild(new GameObject("far"));
    far->GetComponent<Transform>()->SetX(50);
    // Empties the slot through its numeric id. The search must then pass over an object that has
    // no position instead of reading a null Transform.
    bare->RemoveComponentById(TypeId<Transform>::id);
    EXPECT_EQ(self->FindClosestObject(), far);
}

TEST(GameObject, RotateVector)
{
    struct Case {
        glm::vec3 vector;
        float degrees;
        glm::vec3 expected;
    };
    // Positive angles turn counterclockwise: (0, 3) turned by -90 degrees becomes (3, 0). The
    // second case does not turn at all, yet its X of 0.05 comes out as 0, because small X and Y
    // results are snapped to zero. Z passes through.
    const Case cases[] = {
        {{1, 0, 5}, 90, {0, 1, 5}},
        {{0.05f, 0, 2}, 0, {0, 0, 2}},
        {{2, 0, 0}, 180, {-2, 0, 0}},
        {{0, 3, 1}, -90, {3, 0, 1}},
    };
    GameObject object("object");
    for (const Case& c : cases) {
        const glm::vec3 result = object.RotateVector(c.vector, c.degrees);
        // The tolerance covers the rounding of sine and cosine; Z is compared exactly because the
        // rotation does not touch it.
        EXPECT_NEAR(result.x, c.expected.x, 1e-4f) << c.degrees;
        EXPECT_NEAR(result.y, c.expected.y, 1e-4f) << c.degrees;
        EXPECT_EQ(result.z, c.expected.z);
    }
    EXPECT_EQ(object.RotateVector({1, 0, 5}, 90).x, 0.0f); // snapped, not merely small
}

TEST(GameObject, PauseFlagIsPerObject)
{
    GameObject space("Space");
    GameObject* child = space.AddChild(new GameObject("child"));
    // Pausing the space sets its own flag only. Code that wants to know whether a child is paused
    // through its space has to ask the space.
    space.SetPaused(true);
    EXPECT_TRUE(space.GetIsPaused());
    EXPECT_FALSE(child->GetIsPaused());
}
