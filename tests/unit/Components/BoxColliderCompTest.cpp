// BoxColliderComp: the box, the touching test with its slack, the contact event sequence, which objects a pass
// examines, and a pass that survives handlers spawning and deleting objects (headless, through PhysicsScene);
// the debug outline's colours, its flag, and an outline drawn and read back (GL).
#include "Components/BoxColliderComp.h"

#include "Components/RigidBody.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/ResourceManager.h"
#include "Core/ScopedMessageSink.h"
#include "Core/Transform.h"
#include "Graphics/DrawEvents.h"
#include "Platform/Lua/LuaRef.h"
#include "support/PhysicsScene.h"
#include "support/SourceResourcesGLTest.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace KestrinEngine;
using KestrinTest::PhysicsScene;
using Body = PhysicsScene::Body;
using Log = std::vector<std::string>;

namespace {

// Runs a test's function whenever its object receives CollisionStarted.
class StartedHook : public Component {
public:
    // The hook is a local variable of the test, not a component its object owns. It is declared
    // after the scene and is therefore destroyed before it, so no event may be sent once the hook
    // is out of scope. Its action may capture the test's locals by reference for the same reason.
    StartedHook(GameObject* object, std::function<void()> action) : Component(object), action_(std::move(action))
    {
        // The listener keeps a pointer to this hook, so the hook must stay at the same address
        // while events can arrive.
        object->AddComponent<Events::EventListener<Events::CollisionStarted>>()->Connect<&StartedHook::OnStarted>(this);
    }
    void OnStarted(const Events::CollisionStarted*) { action_(); }

private:
    std::function<void()> action_;
};

} // namespace

TEST(BoxColliderBox, CentreAndSizeFollowTheTransformWithOffsetAndScale)
{
    GameObject object("Crate");
    Transform* transform = object.GetComponent<Transform>();
    transform->SetTranslation(glm::vec3(10.0f, -4.0f, 7.0f));
    transform->SetScale(glm::vec2(2.0f, 3.0f));
    BoxColliderComp* collider = object.AddComponent<BoxColliderComp>();
    // Still the defaults, although the transform has already moved and grown. The box is a stored
    // result that does not follow the transform until UpdateBox runs.
    EXPECT_EQ(collider->GetBoxSize(), glm::vec2(1.0f));
    EXPECT_EQ(collider->GetBoxCenter(), glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(collider->material_type, 1);

    collider->offset_from_obj = glm::vec3(0.5f, -1.0f, 99.0f);
    collider->SetColliderScale(1.5f, 0.5f);
    collider->UpdateBox();
    // The offset is multiplied by the object's scale before it is added: x = 10 + 0.5 * 2 = 11 and
    // y = -4 - 1 * 3 = -7. The 99 in the offset's z has no effect on the box.
    EXPECT_EQ(collider->GetBoxCenter(), glm::vec3(11.0f, -7.0f, 1.0f)); // z stays 1, rotation ignored
    // Object scale times collider scale: 2 * 1.5 = 3 and 3 * 0.5 = 1.5.
    EXPECT_EQ(collider->GetBoxSize(), glm::vec2(3.0f, 1.5f));
    EXPECT_EQ(collider->GetColliderScale(), glm::vec2(1.5f, 0.5f));
    // The getters return the settings as they were given, not the scaled values that went into the
    // box.
    EXPECT_EQ(collider->GetOffset(), glm::vec3(0.5f, -1.0f, 99.0f));
}

TEST(BoxColliderBox, TouchingAllowsASlackOfFiveHundredthsPerAxis)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        glm::vec3 otherCenter;
        glm::vec2 ownSize;
        bool touches;
    };
    // Two unit boxes touch up to 0.5 + 0.5 + 0.05 = 1.05 between centres. A zero box against a
    // unit box touches up to 0.5 + 0.05 = 0.55. The cases stay 0.01 away from these limits, so
    // float rounding cannot decide them. Both axes must be within the limit, and a comparison with
    // NaN is false, so NaN counts as apart.
    const Case cases[] = {
        {"1.04 apart on x", {1.04f, 0, 1}, {1, 1}, true},
        {"1.06 apart on x", {1.06f, 0, 1}, {1, 1}, false},
        {"1.04 apart on y", {0, 1.04f, 1}, {1, 1}, true},
        {"1.06 apart on y", {0, -1.06f, 1}, {1, 1}, false},
        {"touching on x but apart on y", {1.0f, 1.2f, 1}, {1, 1}, false},
        {"zero box inside the widened other", {0.54f, 0.54f, 1}, {0, 0}, true},
        {"zero box just outside the widened other", {0.56f, 0, 1}, {0, 0}, false},
        {"a NaN centre never touches", {nan, 0, 1}, {1, 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoxColliderComp::BoxesOverlap(glm::vec3(0, 0, 1), c.ownSize, c.otherCenter, glm::vec2(1, 1)),
                  c.touches)
            << c.what;
}

TEST(BoxColliderContacts, SlackDecidesWhetherAPassReportsAContact)
{
    // The same 1.05 limit seen through a whole pass: 1.04 must write to A's log and 1.06 must
    // leave it empty.
    for (const float gap : {1.04f, 1.06f}) {
        PhysicsScene scene;
        GameObject* a = scene.AddBox("A", {0, 0}, {1, 1});
        scene.AddBox("B", {gap, 0}, {1, 1});
        scene.Wake();
        scene.Watch(a);
        scene.CollisionPass();
        EXPECT_EQ(scene.TakeLog().empty(), gap > 1.05f) << gap;
    }
}

TEST(BoxColliderContacts, StartedPersistedEndedSequenceWhenBothObjectsRunPasses)
{
    PhysicsScene scene;
    GameObject* a = scene.AddBox("A", {0, 0}, {1, 1});
    GameObject* b = scene.AddBox("B", {0.5f, 0}, {1, 1});
    scene.Wake();
    scene.Watch(a);
    scene.Watch(b);

    // A's pass runs first and finds the new contact. It sends Started to both objects, each time
    // with the receiver named first. B's pass then finds the contact already recorded and sends
    // Persisted, with the pass's own object first for both receivers. That is why A gets
    // "Persisted B A".
    scene.CollisionPass();
    EXPECT_EQ(scene.TakeLog(),
              (Log{"A: Started A B v=(0,0,0)", "B: Started B A v=(0,0,0)", "B: Persisted B A", "A: Persisted B A"}));
    // While the boxes stay together each of the two passes reports the pair once, so a frame gives
    // four Persisted lines and no further Started.
    for (int frame = 0; frame < 2; ++frame) {
        scene.CollisionPass();
        EXPECT_EQ(scene.TakeLog(),
                  (Log{"A: Persisted A B", "B: Persisted A B", "B: Persisted B A", "A: Persisted B A"}));
    }
    EXPECT_TRUE(PhysicsScene::ColliderOf(a)->IsInContactWith(b->GetID()));
    EXPECT_TRUE(PhysicsScene::ColliderOf(b)->IsInContactWith(a->GetID()));

    PhysicsScene::MoveTo(b, {5, 0});
    scene.CollisionPass();
    // A's pass ends the contact on both colliders at once. B's pass then has nothing left to end,
    // so each object hears Ended once and not twice.
    EXPECT_EQ(scene.TakeLog(), (Log{"A: Ended A B", "B: Ended A B"}));
    EXPECT_TRUE(PhysicsScene::ColliderOf(a)->GetContacts().empty());
    EXPECT_TRUE(PhysicsScene::ColliderOf(b)->GetContacts().empty());
    // Once ended, a pair that stays apart is silent.
    scene.CollisionPass();
    EXPECT_TRUE(scene.TakeLog().empty());

    // 0.9 apart on y is within 1.05, so the boxes touch again. The earlier contact was forgotten,
    // so this is a Started and not a Persisted.
    PhysicsScene::MoveTo(b, {0, 0.9f}); // a new contact starts again
    scene.CollisionPass();
    EXPECT_EQ(scene.TakeLog().front(), "A: Started A B v=(0,0,0)");
}

TEST(BoxColliderContacts, ACopyTakesTheSixSettingsAndStartsWithoutContacts)
{
    PhysicsScene scene;
    GameObject* a = scene.AddBox("A", {0, 0}, {1, 1}, Body::Moving);
    scene.AddBox("B", {0.5f, 0}, {1, 1});
    BoxColliderComp* source = PhysicsScene::ColliderOf(a);
    // Each setting gets a value other than its default, so a field left out of the copy would
    // show.
    source->Ghost = true;
    source->Grapplable = true;
    source->GrappleCenters = true;
    source->material_type = 2;
    source->offset_from_obj = glm::vec3(0.25f, 0, 3);
    scene.Wake();
    scene.Steps(2);
    // The source must really have a contact here. Otherwise the empty list checked on the copy
    // would prove nothing.
    ASSERT_FALSE(source->GetContacts().empty());

    GameObject copy("Copy");
    copy.CopyFrom(*a);
    const BoxColliderComp* copied = copy.GetComponent<BoxColliderComp>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->Ghost && copied->Grapplable && copied->GrappleCenters);
    EXPECT_EQ(copied->material_type, 2);
    EXPECT_EQ(copied->offset_from_obj, glm::vec3(0.25f, 0, 3));
    EXPECT_EQ(copied->collider_scale_, glm::vec2(1, 1));
    EXPECT_TRUE(copied->GetContacts().empty());
    EXPECT_EQ(copied->GetBoxSize(), glm::vec2(1, 1));
    const RigidBody* copiedBody = copy.GetComponent<RigidBody>();
    ASSERT_NE(copiedBody, nullptr);
    // The copied body starts at rest and without penetration, whatever the steps above did to the
    // source's body.
    EXPECT_EQ(copiedBody->velocity_, glm::vec3(0.0f));
    EXPECT_EQ(copiedBody->penetration_, glm::vec2(0.0f));
}

TEST(BoxColliderContacts, AColliderAddedAfterWakingRunsNoPassButIsFound)
{
    PhysicsScene scene;
    GameObject* a = scene.AddBox("A", {0, 0}, {1, 1});
    GameObject* late = scene.Space().AddChild(new GameObject("Late"));
    scene.Wake();
    // The collider subscribes to the passes when its object is woken, and that moment is over. It
    // therefore never starts a pass itself, but A's pass still finds it among the space's
    // children.
    late->AddComponent<BoxColliderComp>()->SetColliderScale(1, 1);
    scene.Watch(a);
    scene.Watch(late);

    scene.CollisionPass();
    // Two lines per pass and not the four of two woken objects, since there is no second pass to
    // answer with Persisted.
    EXPECT_EQ(scene.TakeLog(), (Log{"A: Started A Late v=(0,0,0)", "Late: Started Late A v=(0,0,0)"}));
    scene.CollisionPass();
    // A's pass alone keeps the contact going, so A is named first for both receivers.
    EXPECT_EQ(scene.TakeLog(), (Log{"A: Persisted A Late", "Late: Persisted A Late"}));
    PhysicsScene::MoveTo(late, {3, 3});
    scene.CollisionPass();
    EXPECT_EQ(scene.TakeLog(), (Log{"A: Ended A Late", "Late: Ended A Late"}));
}

TEST(BoxColliderContacts, VelocityIsTheDifferenceOrTheOneBodysVelocity)
{
    struct Case {
        Body own;
        Body other;
        const char* expected;
    };
    // With two bodies the velocity is the pass owner's minus the other's: (1,2) - (3,4) = (-2,-2).
    // With one body it is that body's velocity with its sign unchanged, whichever side it is on.
    // With none it is zero.
    const Case cases[] = {
        {Body::None, Body::None, "A: Started A B v=(0,0,0)"},
        {Body::Moving, Body::None, "A: Started A B v=(1,2,0)"},
        {Body::None, Body::Moving, "A: Started A B v=(3,4,0)"}, // the other's velocity, not negated
        {Body::Moving, Body::Moving, "A: Started A B v=(-2,-2,0)"},
    };
    for (const Case& c : cases) {
        PhysicsScene scene;
        GameObject* a = scene.AddBox("A", {0, 0}, {1, 1}, c.own);
        GameObject* b = scene.AddBox("B", {0, 0.5f}, {1, 1}, c.other);
        // BodyOf gives null for Body::None, so those rows leave the velocity unset.
        if (RigidBody* body = PhysicsScene::BodyOf(a))
            body->SetVelocity(glm::vec3(1, 2, 0));
        if (RigidBody* body = PhysicsScene::BodyOf(b))
            body->SetVelocity(glm::vec3(3, 4, 0));
        scene.Watch(a);
        scene.Wake();
        scene.CollisionPass();
        const Log log = scene.TakeLog();
        ASSERT_FALSE(log.empty());
        // The first line is the one A gets from its own pass. Only that one is compared, because
        // what follows depends on the other pass too.
        EXPECT_EQ(log.front(), c.expected);
    }
}

TEST(BoxColliderContacts, TwoStaticBodiesNeverTouchButOtherPairsDo)
{
    struct Case {
        Body a;
        Body b;
        bool reported;
    };
    // A pair is left out only when both objects have a static body. An object without a body does
    // not count as static, so Static with None is still reported.
    const Case cases[] = {
        {Body::Static, Body::Static, false},
        {Body::Static, Body::Moving, true},
        {Body::Static, Body::None, true},
        {Body::None, Body::None, true},
    };
    for (const Case& c : cases) {
        PhysicsScene scene;
        GameObject* a = scene.AddBox("A", {0, 0}, {1, 1}, c.a);
        GameObject* b = scene.AddBox("B", {0.5f, 0}, {1, 1}, c.b);
        scene.Watch(a);
        scene.Watch(b);
        scene.Wake();
        scene.CollisionPass();
        EXPECT_EQ(!scene.TakeLog().empty(), c.reported) << int(c.a) << " " << int(c.b);
    }
}

TEST(BoxColliderContacts, ObjectsBelowOtherObjectsAreNeverCandidates)
{
    PhysicsScene scene;
    GameObject* a = scene.AddBox("A", {0, 0}, {1, 1});
    GameObject* holder = scene.AddBox("Holder", {20, 20}, {1, 1});
    GameObject* nested = holder->AddChild(new GameObject("Nested"));
    nested->AddComponent<BoxColliderComp>()->SetColliderScale(1, 1);
    scene.Wake();
    scene.Watch(a);
    scene.Watch(nested);
    // Nested has a zero translation of its own. Were it examined at that position, it would
    // overlap A right here, and the log would not be empty.
    scene.Steps(3);
    EXPECT_TRUE(scene.TakeLog().empty());
    // Now Nested would overlap A also if its position were taken relative to Holder. A still hears
    // of Holder alone, since a pass looks at the direct children of the space.
    PhysicsScene::MoveTo(holder, {0, 0});
    scene.Steps(1);
    // The second line comes from Holder's own pass. Holder is not watched, so the events it
    // receives are not in the log.
    EXPECT_EQ(scene.TakeLog(), (Log{"A: Started A Holder v=(0,0,0)", "A: Persisted Holder A"}));
}

TEST(BoxColliderContacts, AGhostStillCausesAndReceivesEveryEvent)
{
    PhysicsScene scene;
    GameObject* ghost = scene.AddBox("Ghost", {0, 0}, {1, 1});
    // Ghost does not filter events. Code that wants to treat ghosts differently has to check the
    // flag itself when it handles the event.
    PhysicsScene::ColliderOf(ghost)->Ghost = true;
    GameObject* other = scene.AddBox("Other", {0.5f, 0}, {1, 1});
    scene.Wake();
    scene.Watch(ghost);
    scene.CollisionPass();
    scene.CollisionPass();
    PhysicsScene::MoveTo(other, {9, 9});
    scene.CollisionPass();
    // Only the ghost is watched, so this is its half of three frames: a Started and a Persisted in
    // the first, one Persisted from each side in the second, and a single Ended in the third.
    EXPECT_EQ(scene.TakeLog(),
              (Log{"Ghost: Started Ghost Other v=(0,0,0)", "Ghost: Persisted Other Ghost",
                   "Ghost: Persisted Ghost Other", "Ghost: Persisted Other Ghost", "Ghost: Ended Ghost Other"}));
}

TEST(BoxColliderContacts, NothingRunsBeforeAwakeAndNothingAfterTheColliderIsRemoved)
{
    PhysicsScene scene;
    GameObject* a = scene.AddBox("A", {0, 0}, {1, 1});
    GameObject* b = scene.AddBox("B", {0.5f, 0}, {1, 1});
    scene.Watch(a);
    scene.CollisionPass(); // not woken: no pass at all
    EXPECT_TRUE(scene.TakeLog().empty());

    // A collider removed before its object is woken is not called by that Awake.
    b->RemoveComponentById(TypeId<BoxColliderComp>::id);
    // B has no collider at this point, so waking the space subscribes A's collider alone. That
    // gives the count of 1 below.
    scene.Wake();
    auto* passes = scene.Space().GetComponent<Events::EventListener<Events::CollisionUpdate>>();
    ASSERT_NE(passes, nullptr);
    EXPECT_EQ(passes->SubscriberCount(), 1u);
    a->RemoveComponentById(TypeId<BoxColliderComp>::id);
    EXPECT_EQ(passes->SubscriberCount(), 0u);
    // A collider listens to two events of the space, CollisionUpdate and DebugDraw. Both
    // connections must go with it, or the next frame would call a removed component.
    EXPECT_EQ(scene.Space().GetComponent<Events::EventListener<Events::DebugDraw>>()->SubscriberCount(), 0u);
    scene.CollisionPass();
    EXPECT_TRUE(scene.TakeLog().empty());
}

// A script function that fails on a contact event is reported and dropped by the listener; the pass goes on.
TEST(BoxColliderPassSafety, AFailingScriptHandlerDoesNotStopThePass)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    // Runs a chunk that returns a function and takes that function off the stack as a reference,
    // so the stack is left as it was.
    const auto function = [L](const char* chunk) {
        EXPECT_EQ(luaL_dostring(L, chunk), 0);
        return Lua::LuaRef::PopFrom(L);
    };
    {
        // The scene has its own block because its listeners hold references into the Lua state.
        // They must be gone before lua_close.
        PhysicsScene scene;
        GameObject* a = scene.AddBox("A", {0, 0}, {1, 1});
        GameObject* b = scene.AddBox("B", {0.5f, 0}, {1, 1});
        scene.Wake();
        scene.Watch(b);
        a->AddComponent<Events::EventListener<Events::CollisionStarted>>()->SubscribeLua(
            function("return function(event) error('broken handler', 0) end"));
        b->AddComponent<Events::EventListener<Events::CollisionStarted>>()->SubscribeLua(
            function("return function(event) started = (started or 0) + 1 end"));
        // Declared just before the pass, so it collects the report of the failing handler and no
        // earlier output.
        ScopedMessageSink streams;
        scene.CollisionPass();
        const std::string printed = streams.TakeOutput();
        EXPECT_NE(printed.find("broken handler"), std::string::npos) << printed;
        // The failing function was removed after its first error, so it cannot fail again on later
        // events.
        EXPECT_EQ(a->GetComponent<Events::EventListener<Events::CollisionStarted>>()->LuaSubscriberCount(), 0u);
        // B's Started follows the failure in A's handler, and B's own pass still runs. This shows
        // that neither the send nor the frame was cut short.
        EXPECT_EQ(scene.TakeLog(), (Log{"B: Started B A v=(0,0,0)", "B: Persisted B A"}));
        lua_getglobal(L, "started");
        // The working script handler on B was called exactly once, for the one Started that B
        // receives.
        EXPECT_EQ(lua_tonumber(L, -1), 1.0);
        lua_pop(L, 1);
    }
    lua_close(L);
}

// A handler that adds objects to the space while a pass runs: the pass goes on over the objects it started
// with and examines none of the new ones (which join the later passes of the frame).
TEST(BoxColliderPassSafety, HandlersThatSpawnObjectsDoNotDisturbTheRunningPass)
{
    PhysicsScene scene;
    GameObject* a = scene.AddBox("A", {0, 0}, {1, 1});
    GameObject* b = scene.AddBox("B", {0.5f, 0}, {1, 1});
    scene.AddBox("C", {0, 0.5f}, {1, 1});
    int spawned = 0;
    StartedHook spawner(b, [&] {
        // B can receive Started from more than one partner, so the counter limits the spawning to
        // the first call.
        if (spawned > 0)
            return;
        // The new boxes lie exactly on A, so A's running pass would report them if it looked at
        // them. Adding 64 also makes the space's list of children grow far beyond the three it
        // started with, during the walk.
        for (int i = 0; i < 64; ++i)
            scene.AddBox("Spawned" + std::to_string(spawned++), {0, 0}, {1, 1});
    });
    scene.Wake();
    scene.Watch(a);
    scene.CollisionPass();
    const Log log = scene.TakeLog();
    for (const std::string& line : log)
        EXPECT_EQ(line.find("Spawned"), std::string::npos) << line;
    // A's pass meets B before C, so the boxes were spawned while C was still waiting. This line
    // shows that the pass then went on to C.
    EXPECT_NE(std::find(log.begin(), log.end(), "A: Started A C v=(0,0,0)"), log.end());
    // Guards the loop above: had the hook never run, there would be no spawned box to look for.
    EXPECT_GT(spawned, 0);
}

// A handler that deletes objects outright while a pass runs: the pass never touches them again.
TEST(BoxColliderPassSafety, ObjectsDeletedDuringAPassAreNotTouchedAgain)
{
    PhysicsScene scene;
    GameObject* a = scene.AddBox("A", {0, 0}, {1, 1});
    GameObject* b = scene.AddBox("B", {0.5f, 0}, {1, 1});
    GameObject* c = scene.AddBox("C", {0, 0.5f}, {1, 1});
    GameObject* d = scene.AddBox("D", {0.5f, 0.5f}, {1, 1});
    bool deleted = false;
    // Runs when A's pass reports its contact with B, before that pass has come to C. C is
    // therefore deleted while it is still on the list of objects to examine.
    StartedHook remover(b, [&] {
        if (deleted)
            return;
        deleted = true;
        // Taken out of the space first, so that the space does not keep a pointer to the deleted
        // object.
        scene.Space().RemoveChild(c);
        delete c;
    });
    scene.Wake();
    scene.Watch(a);
    scene.Watch(d);
    scene.CollisionPass();
    const Log log = scene.TakeLog();
    for (const std::string& line : log)
        EXPECT_EQ(line.find(" C"), std::string::npos) << line;
    // D comes after C in the walk, so this line shows that the gap is stepped over and does not
    // end the pass.
    EXPECT_NE(std::find(log.begin(), log.end(), "A: Started A D v=(0,0,0)"), log.end());
    // A further pass over the remaining objects. It has no check of its own and has to get through
    // without touching C.
    scene.CollisionPass();
}

// The collider whose pass is running goes away (its object deleted by the other object's handler): the pass
// stops at once; the other object's collider keeps working.
TEST(BoxColliderPassSafety, APassStopsWhenItsOwnObjectIsDeleted)
{
    PhysicsScene scene;
    GameObject* a = scene.AddBox("A", {0, 0}, {1, 1});
    GameObject* b = scene.AddBox("B", {0.5f, 0}, {1, 1});
    GameObject* c = scene.AddBox("C", {0, 0.5f}, {1, 1});
    scene.Watch(b);
    scene.Watch(c);
    StartedHook remover(b, [&] {
        // B receives Started from C as well, when a is already null. Without this test the hook
        // would delete A a second time.
        if (!a)
            return;
        scene.Space().RemoveChild(a);
        delete a;
        a = nullptr;
    });
    scene.Wake();
    // A's pass is the one running when its Started reaches B, so the collider disappears in the
    // middle of its own loop. It may not use any of its members after that send.
    scene.CollisionPass();
    EXPECT_EQ(a, nullptr);
    // Throws away the lines of the disturbed frame, so the check below looks at later passes only.
    scene.TakeLog();
    scene.CollisionPass();
    scene.CollisionPass();
    const Log log = scene.TakeLog();
    // B and C overlap each other too, being 0.5 apart on both axes. Their contact goes on without
    // A.
    EXPECT_NE(std::find(log.begin(), log.end(), "C: Persisted B C"), log.end());
}

// A handler removes the other object's collider between the two Started sends: its missing collider is
// neither read nor written, and the object drops out of later passes.
TEST(BoxColliderPassSafety, AColliderRemovedByAHandlerIsNotRead)
{
    PhysicsScene scene;
    GameObject* a = scene.AddBox("A", {0, 0}, {1, 1}, Body::Moving);
    GameObject* b = scene.AddBox("B", {0.5f, 0}, {1, 1}, Body::Moving);
    // The hook sits on A, and A is told before B. B's collider is therefore gone before the second
    // Started is sent and before the contact could be recorded on it.
    StartedHook remover(a, [&] { b->RemoveComponentById(TypeId<BoxColliderComp>::id); });
    scene.Wake();
    scene.Watch(b);
    scene.Steps(3);
    // B still gets its Started, because the send needs the object and not its collider. No
    // Persisted or Ended follows in three steps, since B can no longer be a candidate.
    EXPECT_EQ(scene.TakeLog(), (Log{"B: Started B A v=(0,0,0)"}));
    EXPECT_EQ(PhysicsScene::ColliderOf(b), nullptr);
}

TEST(BoxColliderDebugOutline, ColourAndModelMatrixOfTheBox)
{
    struct Case {
        Body body;
        bool ghost;
        glm::vec4 color;
    };
    // Without a body the outline is white and the ghost flag makes no difference. With a body,
    // ghost comes before static and gives the half-transparent yellow; otherwise static is magenta
    // and moving is cyan.
    const Case cases[] = {
        {Body::None, false, {1, 1, 1, 1}},   {Body::None, true, {1, 1, 1, 1}},      {Body::Static, false, {1, 0, 1, 1}},
        {Body::Moving, false, {0, 1, 1, 1}}, {Body::Static, true, {1, 1, 0, 0.7f}},
    };
    for (const Case& c : cases) {
        PhysicsScene scene;
        GameObject* object = scene.AddBox("Box", {2, 3}, {4, 5}, c.body);
        BoxColliderComp* collider = PhysicsScene::ColliderOf(object);
        collider->Ghost = c.ghost;
        const BoxColliderComp::DebugOutline outline = collider->GetDebugOutline();
        EXPECT_EQ(outline.color, c.color);
        // glm matrices are indexed by column, so model[3] is the translation: the box centre, with
        // its fixed z of 1. The box size is on the diagonal.
        EXPECT_EQ(outline.model[3], glm::vec4(2, 3, 1, 1));
        EXPECT_EQ(outline.model[0][0], 4.0f);
        EXPECT_EQ(outline.model[1][1], 5.0f);
        EXPECT_EQ(outline.model[2][2], 1.0f);
    }
}

namespace {
// Kept outside the function because a plain function has no state of its own. The test sets it
// back to zero before each event.
int outlinesRequested = 0;
// Takes the place of the camera's matrix. It ignores its argument, so the events can be sent
// without a camera, and it counts one call per outline.
glm::mat4 CountingWorldToScreen(const CameraComponent*)
{
    ++outlinesRequested;
    return glm::mat4(1.0f);
}
} // namespace

TEST(BoxColliderDebugOutline, DrawnOnlyWhileTheFlagBitIsSet)
{
    ResourceManager* const savedManager = gResourceManager;
    gResourceManager = nullptr; // no GL here: the outline is asked for but not drawn
    BoxColliderComp::worldToScreenSource = &CountingWorldToScreen;
    PhysicsScene scene;
    scene.AddBox("A", {0, 0}, {1, 1});
    scene.AddBox("B", {5, 0}, {1, 1});
    scene.Wake();
    // Bit 0x20 decides alone. 0x1F has all the lower bits set and 0x40 is the next higher bit, and
    // neither draws. 0x21 shows that other bits do not get in the way.
    for (const std::int32_t flags : {0x0, 0x1, 0x20, 0x21, 0x1F, 0x40}) {
        outlinesRequested = 0;
        Events::DebugDraw event{};
        event.showProfiler = flags;
        Events::SendEvent(&scene.Space(), event);
        // Two calls, one for each of the two colliders in the scene.
        EXPECT_EQ(outlinesRequested, (flags & 0x20) ? 2 : 0) << flags;
    }
    // Both this source and the resource manager are shared with other tests. The checks above are
    // EXPECT and not ASSERT, so a failure does not skip the lines that put them back.
    BoxColliderComp::worldToScreenSource = nullptr;
    gResourceManager = savedManager;
}

namespace {
// A suite of its own, so that only the drawing test needs the GL set-up and the others stay
// headless.
class BoxColliderOutlineDraw : public KestrinTest::SourceResourcesGLTest { };
} // namespace

TEST_F(BoxColliderOutlineDraw, NothingBeforeTheShaderLoadsThenLinesAroundTheBox)
{
    KestrinTest::OffscreenTarget target(64, 64);
    target.Clear();
    // With depth test and blending off, the lines land on the target in exactly the outline's
    // colour, which the pixel comparisons need.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // With both matrices left at identity, the box's coordinates are already clip coordinates.
    const BoxColliderComp::DebugOutline outline{glm::mat4(1.0f), glm::vec4(0, 1, 1, 1)};
    const KestrinTest::Pixel black(0, 0, 0, 255);
    const KestrinTest::Pixel cyan(0, 255, 255, 255);

    ScopedMessageSink streams;
    BoxColliderComp::DrawDebugOutline(outline, glm::mat4(1.0f)); // "SolidColor" is only queued yet
    EXPECT_EQ(streams.TakeOutput(), "") << "no GL error from an unloaded shader";
    // Looks around the place where the left edge will be, so a line drawn too early would be seen.
    for (int x = 12; x <= 20; ++x)
        EXPECT_EQ(target.ReadPixel(x, 32), black) << x;

    resources_.LoadQueued();
    // Drops what loading printed, so the next check sees the output of the draw alone.
    streams.TakeOutput();
    BoxColliderComp::DrawDebugOutline(outline, glm::mat4(1.0f));
    EXPECT_EQ(streams.TakeOutput(), "");
    // The unit quad spans -0.5..0.5: its left and right edges fall near pixel columns 16 and 48.
    const auto lineNear = [&](int column) {
        for (int x = column - 2; x <= column + 2; ++x)
            if (target.ReadPixel(x, 32) == cyan)
                return true;
        return false;
    };
    EXPECT_TRUE(lineNear(16));
    EXPECT_TRUE(lineNear(48));
    EXPECT_EQ(target.ReadPixel(32, 32), black) << "an outline, not a filled box";
    EXPECT_EQ(target.ReadPixel(4, 4), black);
    // The query may write two values, front and back, so there is room for both.
    GLint polygonMode[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    // The outline must not leave line mode switched on, or whatever is drawn next would come out
    // as wireframe.
    EXPECT_EQ(polygonMode[0], GL_FILL);
    glUseProgram(0);
}
