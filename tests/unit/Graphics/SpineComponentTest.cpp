// SpineComponent on the bundled skeletons: the default attachment, animation control and cross-fades,
// events with the skeleton switch, culling by the camera of its space, matrices, IK targets, slot meshes,
// the picture (left and right, mirrored), copies and the Lua class.
#include "Graphics/SpineComponent.h"
#include "AudioEngine/SoundEmitter.h"
#include "Core/EventListener.h"
#include "Core/GameException.h"
#include "Core/Messages.h"
#include "Core/ScopedMessageSink.h"
#include "Core/Transform.h"
#include "Graphics/Texture.h"
#include "Serialization/LevelSerializer.h"
#include "Serialization/SerializerNames.h"

#include "support/FakeSerializationHost.h"
#include "support/LuaTestState.h"
#include "support/RenderScene.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace KestrinEngine;
using KestrinTest::Pixel;

namespace {

// Collects every message with a level while it exists.
class CapturedMessages {
public:
    CapturedMessages()
    {
        // The sink keeps a pointer to this object, so the object must stay where it was created
        // until the destructor removes the sink.
        SetMessageSink([this](const std::string& text, int level) { messages.emplace_back(text, level); });
    }
    // Clears the sink and does not restore an earlier one. Of two nested objects, the outer one
    // would receive nothing after the inner one ends.
    ~CapturedMessages() { SetMessageSink(nullptr); }
    // Counts exact matches of the text and ignores the level.
    int Count(const std::string& text) const
    {
        int count = 0;
        for (const auto& message : messages)
            count += message.first == text ? 1 : 0;
        return count;
    }
    std::vector<std::pair<std::string, int>> messages;
};

class SpineComponentTest : public KestrinTest::RenderScene {
protected:
    // The size is the number of skeleton units per object unit: at 10, a bone 40 units up appears
    // 4 units above the object.
    SpineComponent* AddSkeleton(const glm::vec3& position = glm::vec3(0, 0, 10), float size = 10.0f)
    {
        GameObject* object = AddObject("Skeleton", position, glm::vec2(1, 1));
        SpineComponent* spine = object->AddComponent<SpineComponent>();
        spine->size = size;
        return spine;
    }

    // Calls Update directly, without the space's logic event. A dt of 0 is useful too: it rebuilds
    // pose and meshes without moving the time.
    static void Step(SpineComponent* spine, double dt, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            spine->Update(dt);
    }

    // Dereferences both lookups unchecked, so the component must have a skeleton and the bone must
    // exist in it.
    static const spine::Bone& BoneOf(SpineComponent* spine, const char* name)
    {
        return *spine->GetSkeletonInstance()->FindBone(name);
    }
};

bool IsRed(const Pixel& p)
{
    return p.r > 150 && p.g < 90 && p.b < 90;
}
bool IsBlue(const Pixel& p)
{
    return p.b > 150 && p.r < 90 && p.g < 120;
}

TEST_F(SpineComponentTest, NewComponentShowsWalk3OfSideWithoutAFade)
{
    SpineComponent* spine = AddSkeleton();
    EXPECT_EQ(spine->GetSkeleton(), "side");
    EXPECT_EQ(spine->GetAtlasName(), "side");
    EXPECT_EQ(spine->GetAnimation(), "walk3");
    ASSERT_NE(spine->GetCurrentAnimation(), nullptr);
    EXPECT_EQ(spine->GetCurrentAnimation()->GetName(), "walk3");
    // The timer starts at ten times the duration. A share above 1 means that the fade is over, so
    // a new component shows its animation at full strength.
    EXPECT_FLOAT_EQ(spine->GetBlendTimer(), 10.0f);
    EXPECT_FLOAT_EQ(spine->GetBlendDuration(), 1.0f);
    EXPECT_FLOAT_EQ(spine->GetAnimationTime(), 0.01f);
    EXPECT_EQ(spine->GetAnimations(), (std::vector<std::string>{"idle", "walk3", "jump"}));

    // Not animated: every update shows walk3 at 0.01.
    Step(spine, 1.0 / 60.0, 3);
    EXPECT_FLOAT_EQ(spine->GetAnimationTime(), 0.01f);
    // A second skeleton on the same data, posed by hand, gives the expected values without copying
    // numbers from the skeleton file.
    spine::Skeleton reference(spine->GetSkeletonInstance()->GetData());
    reference.GetData().FindAnimation("walk3")->Apply(reference, 0.01f, 0.01f, true, nullptr, 1.0f);
    reference.UpdateWorldTransform();
    EXPECT_NEAR(BoneOf(spine, "footTarget").worldX, reference.FindBone("footTarget")->worldX, 1e-4f);
    // Guards the comparison above: if walk3 left the foot at its setup place, an update that
    // applies nothing would pass as well.
    EXPECT_NE(reference.FindBone("footTarget")->worldX, 10.0f) << "walk3 moves the foot from its setup place";
}

TEST_F(SpineComponentTest, AnimationControlAndItsMessages)
{
    SpineComponent* spine = AddSkeleton();
    CapturedMessages captured;
    // A time other than the start value, so that a restart by the next call would show.
    spine->SetAnimationTime(0.3f);
    spine->SetAnimation("walk3");
    EXPECT_FLOAT_EQ(spine->GetAnimationTime(), 0.3f) << "the current animation is not restarted";

    spine->SetAnimation("missing");
    EXPECT_EQ(captured.Count("Tried to use non-existent animation: missing"), 1);
    EXPECT_EQ(spine->GetAnimation(), "walk3");
    spine->SetAnimationByIndex(5);
    ASSERT_FALSE(captured.messages.empty());
    // The second 5 is the level of the message, not the index. The skeleton has three animations,
    // so 2 is the last valid index.
    EXPECT_EQ(captured.messages.back(), std::make_pair(std::string("Tried to use non-existent animation index: 5"), 5));
    spine->SetAnimationByIndex(2);
    EXPECT_EQ(spine->GetAnimation(), "jump");
    EXPECT_EQ(spine->indexOfAnimation_, 2);

    // A blend keeps reporting the animation that was current; SetAnimation ends it at once.
    spine->BlendIntoAnimation("idle", 0.5f);
    EXPECT_EQ(spine->GetAnimation(), "jump");
    EXPECT_EQ(spine->GetCurrentAnimation()->GetName(), "idle");
    EXPECT_EQ(spine->GetPreviousAnimation()->GetName(), "jump");
    EXPECT_FLOAT_EQ(spine->GetBlendTimer(), 0.0f);
    spine->SetAnimation("walk3");
    // Compares the share and not the timer, as the blend before it changed the duration to 0.5.
    // What counts is that the share is far above 1.
    EXPECT_FLOAT_EQ(spine->GetBlendTimer() / spine->GetBlendDuration(), 10.0f);

    // A name that is not there is not reported and only moves the current animation to previous.
    spine->BlendIntoAnimation("nothing", 0.5f);
    // The failed blend also replaced jump as the previous animation, so both now point to walk3.
    EXPECT_EQ(spine->GetCurrentAnimation()->GetName(), "walk3");
    EXPECT_EQ(spine->GetPreviousAnimation()->GetName(), "walk3");
    EXPECT_EQ(captured.Count("Tried to use non-existent animation: nothing"), 0);
}

TEST_F(SpineComponentTest, CrossFadeMixesBothAnimationsByTheTimersShare)
{
    SpineComponent* spine = AddSkeleton();
    spine->Animated = true;
    // Gives the outgoing animation a time that differs from the 0 at which the new one starts.
    spine->SetAnimationTime(0.2f);
    spine->BlendIntoAnimation("idle", 1.0f);
    // A quarter of the one-second fade has passed, so idle gets 0.25 and walk3 the remaining 0.75.
    Step(spine, 0.25);

    // The same mix by hand: idle with 0.25, then walk3 with 0.75, both at the time the fade gave them.
    const spine::SkeletonData& data = spine->GetSkeletonInstance()->GetData();
    spine::Skeleton reference(data);
    data.FindAnimation("idle")->Apply(reference, 0.0f, 0.25f, true, nullptr, 0.25f);
    // walk3 is sampled at 0.25 and not at 0.2 + 0.25, because the blend restarted the time for
    // both. The order of the two calls matters: the later one mixes onto the pose that the earlier
    // one left.
    data.FindAnimation("walk3")->Apply(reference, 0.2f, 0.25f, true, nullptr, 0.75f);
    // Applying an animation changes the local pose of the bones. Without this call worldX and
    // worldY would still hold older values.
    reference.UpdateWorldTransform();
    for (const char* bone : {"hip", "footTarget", "head", "shin"}) {
        EXPECT_NEAR(BoneOf(spine, bone).worldX, reference.FindBone(bone)->worldX, 1e-3f) << bone;
        EXPECT_NEAR(BoneOf(spine, bone).worldY, reference.FindBone(bone)->worldY, 1e-3f) << bone;
    }

    // After the fade only idle is applied.
    Step(spine, 1.0);
    // A new skeleton in its setup pose, so nothing of the mixed pose above gets into the expected
    // values.
    spine::Skeleton idle(data);
    data.FindAnimation("idle")->Apply(idle, 0.0f, spine->GetAnimationTime(), true, nullptr, 1.0f);
    idle.UpdateWorldTransform();
    EXPECT_NEAR(BoneOf(spine, "head").worldY, idle.FindBone("head")->worldY, 1e-3f);

    // A fade of length 0 is over at the next update.
    spine->BlendIntoAnimation("walk3", 0.0f);
    // The fade restarted the time at 0, so this step brings walk3 to 0.1 at full strength.
    Step(spine, 0.1);
    spine::Skeleton walk(data);
    data.FindAnimation("walk3")->Apply(walk, 0.0f, 0.1f, true, nullptr, 1.0f);
    walk.UpdateWorldTransform();
    EXPECT_NEAR(BoneOf(spine, "footTarget").worldX, walk.FindBone("footTarget")->worldX, 1e-3f);
}

TEST_F(SpineComponentTest, NextAnimationStartsNearTheEndOfTheCurrent)
{
    SpineComponent* spine = AddSkeleton();
    spine->Animated = true;
    spine->SetNextAnimation("idle");
    // walk3 lasts 0.8 s: the switch comes at the first update whose time gives (0.8 - 0.2) / t within 0.01
    // of 1, a band narrower than 1/60 s, so the updates here come 1/120 s apart.
    const double dt = 1.0 / 120.0;
    // Holds the time that the coming update will reach. After the switch the component's own time
    // is 0 again and could no longer tell.
    float switchedAt = 0.0f;
    // At most 240 updates, or 2 seconds, which is more than two rounds of walk3. If the switch
    // never comes, the test fails instead of running on.
    for (int updates = 0; spine->GetAnimation() == "walk3" && updates < 240; ++updates) {
        switchedAt = spine->GetAnimationTime() + static_cast<float>(dt);
        Step(spine, dt);
    }
    EXPECT_EQ(spine->GetAnimation(), "idle");
    // The band reaches from 0.6 / 1.01 = 0.594 to 0.6 / 0.99 = 0.606, about 0.012 wide. A step of
    // 0.0083 cannot jump over it, a step of 0.0167 can. The extra 0.0001 allows for rounding.
    EXPECT_NEAR(0.6f / switchedAt, 1.0f, 0.0101f);
    // The update that switches does not also advance the new animation.
    EXPECT_FLOAT_EQ(spine->GetAnimationTime(), 0.0f);
}

TEST_F(SpineComponentTest, SwitchSkeletonEventReplacesTheSkeletonDuringItsOwnEvents)
{
    SpineComponent* spine = AddSkeleton();
    GameObject* owner = spine->GetOwner();
    SoundEmitter* emitter = owner->AddComponent<SoundEmitter>();
    struct Heard : Component {
        using Component::Component;
        void On(const Events::GenericEvent* event) { names.push_back(event->Name + "|" + event->StringValue); }
        std::vector<std::string> names;
    };
    // Lives on the test's stack and is not owned by the object, so it has to be disconnected
    // before the test returns.
    Heard heard(owner);
    owner->AddComponent<Events::EventListener<Events::GenericEvent>>()->Connect<&Heard::On>(&heard);

    spine->Animated = true;
    spine->SetAnimation("jump");
    // Stops short of the event key at 0.6; the next step takes the time to 0.65 and passes it.
    Step(spine, 0.35);
    EXPECT_EQ(spine->GetSkeleton(), "side");
    Step(spine, 0.3); // the key at 0.6 fires
    EXPECT_EQ(spine->GetSkeleton(), "blob");
    EXPECT_EQ(spine->GetAnimation(), "bounce");
    ASSERT_NE(spine->GetSkeletonInstance(), nullptr);
    // Compares pointers: the current animation must belong to the new skeleton's data. One kept
    // from the old data would be applied to bones it was not made for.
    EXPECT_EQ(spine->GetCurrentAnimation(), spine->GetSkeletonInstance()->GetData().FindAnimation("bounce"));
    EXPECT_EQ(spine->GetPreviousAnimation(), nullptr) << "nothing of the old data is kept to apply";
    ASSERT_EQ(emitter->Commands().size(), 1u);
    EXPECT_EQ(emitter->Commands()[0].type, 0);
    EXPECT_EQ(emitter->Commands()[0].eventName, "switch_skeleton");
    // The generic event carries the definition's defaults.
    EXPECT_EQ(heard.names, (std::vector<std::string>{"switch_skeleton|blob-bounce"}));
    // The switch happens in the middle of an update, and that same update must already leave
    // meshes of the new skeleton.
    EXPECT_FALSE(spine->GetSlotMeshes().empty());
    // The listener stays on the object, which outlives heard, so its connection to heard must go
    // first.
    owner->GetComponent<Events::EventListener<Events::GenericEvent>>()->Disconnect(&heard);
}

// "walk3" keys a step at 0 and at 0.4 (0.8 long): the step at 0 belongs to the first pass of the animation,
// from a new component's first advance and from every start, and then comes round once per loop.
TEST_F(SpineComponentTest, AnEventKeyedAtTheStartFiresOnTheFirstPass)
{
    SpineComponent* spine = AddSkeleton();
    SoundEmitter* emitter = spine->GetOwner()->AddComponent<SoundEmitter>();
    // Each fired event adds one command to the emitter, so the number of commands is the number of
    // steps heard so far.
    auto steps = [&] { return emitter->Commands().size(); };
    Step(spine, 0.1);
    EXPECT_EQ(steps(), 0u) << "a skeleton that does not move fires nothing";
    spine->Animated = true;
    Step(spine, 0.1);
    EXPECT_EQ(steps(), 1u) << "the first advance, from 0.01, fires the key at 0";
    Step(spine, 0.1);
    EXPECT_EQ(steps(), 1u);
    // From 0.21 to 0.46, over the second key.
    Step(spine, 0.25); // past 0.4
    EXPECT_EQ(steps(), 2u);
    // From 0.46 to 0.86, which is 0.06 in the next round. It passes the key at 0 but not the one
    // at 0.4, hence one event more.
    Step(spine, 0.4); // round the loop, past 0.8 and 0
    EXPECT_EQ(steps(), 3u);

    // Goes through idle because setting the animation that is already current does not restart it.
    spine->SetAnimation("idle");
    spine->SetAnimation("walk3");
    Step(spine, 0.1);
    EXPECT_EQ(steps(), 4u) << "a new start fires the key at 0 again";
    spine->SetAnimation("idle");
    spine->SetAnimation("walk3");
    // The step then runs from 0.2 to 0.3, between the two keys.
    spine->SetAnimationTime(0.2f);
    Step(spine, 0.1);
    EXPECT_EQ(steps(), 4u) << "a time set by a script skips the keys before it";
}

TEST_F(SpineComponentTest, SkeletonsWithoutDataOrWithFewAnimationsDoNotBreakIt)
{
    SpineComponent* spine = AddSkeleton();
    CapturedMessages captured;
    // "None" and an empty name count as no choice and leave the present skeleton in place. An
    // unknown name, as used next, does remove it.
    spine->SetSpineData("None");
    spine->SetSpineData("");
    EXPECT_EQ(spine->GetSkeleton(), "side");
    spine->SetSpineData("no such skeleton");
    EXPECT_EQ(spine->GetSkeletonInstance(), nullptr);
    EXPECT_EQ(spine->GetCurrentAnimation(), nullptr);
    EXPECT_LE(captured.Count("Waiting for spine data! no such skeleton"), 1) << "the wait is reported once";
    Step(spine, 0.1, 3);
    EXPECT_TRUE(spine->GetSlotMeshes().empty());
    // Without a skeleton every one of these calls has to do nothing, and the two getters below
    // must answer with zeros. Callers cannot tell such a zero from a real position at the origin.
    spine->SetAnimation("walk3");
    spine->SetAnimationByIndex(0);
    spine->BlendIntoAnimation("idle", 0.5f);
    spine->SetNextAnimation("idle");
    spine->SetIKConstraint("frontLegIK", glm::vec2(1, 1), 0.0f);
    Step(spine, 0.1);
    EXPECT_EQ(spine->GetIKConstraintPos("frontLegIK"), glm::vec2(0.0f));
    EXPECT_EQ(spine->GetBonePosition("hip"), glm::vec3(0.0f));
    Render();

    // Back to a real skeleton.
    spine->SetSpineData("side");
    // The data and the default animation must come back without a new component.
    Step(spine, 0.1);
    EXPECT_EQ(spine->GetAnimation(), "walk3");
    EXPECT_FALSE(spine->GetSlotMeshes().empty());

    // A name of another kind of resource is a programming error, reported as such.
    resources_->GetTexture("MISC_DEFAULT.png");
    // The line before put this name among the resources as a texture, so the request for skeleton
    // data meets a resource of the wrong kind. After the exception there is no skeleton, and
    // updates must cope with that.
    EXPECT_THROW(spine->SetSpineData("MISC_DEFAULT.png"), GameException);
    EXPECT_EQ(spine->GetSkeletonInstance(), nullptr);
    Step(spine, 0.1);
}

TEST_F(SpineComponentTest, CullingFollowsTheCameraThatDrawsItsSpace)
{
    SpineComponent* spine = AddSkeleton();
    LoadAll();
    WakeAll();
    spine->Animated = true;
    Step(spine, 0.1);
    Render();
    const float seenTime = spine->GetAnimationTime();
    EXPECT_GT(seenTime, 0.0f);

    Transform* transform = spine->GetOwner()->GetComponent<Transform>();
    // Far outside the camera's view, which is what stops the animation in the next step.
    transform->SetTranslation(glm::vec3(500, 0, 10));
    // Starting a blend sets the time to 0, so a time of exactly 0 after the half-second step shows
    // that nothing advanced.
    spine->BlendIntoAnimation("idle", 1.0f);
    const std::size_t meshes = spine->GetSlotMeshes().size();
    Step(spine, 0.5);
    EXPECT_FLOAT_EQ(spine->GetAnimationTime(), 0.0f) << "out of view nothing advances";
    EXPECT_FLOAT_EQ(spine->GetBlendTimer(), 0.5f) << "but the fade timer";
    EXPECT_EQ(spine->GetSlotMeshes().size(), meshes);

    transform->SetTranslation(glm::vec3(0, 0, 10));
    Step(spine, 0.1);
    // Just the last step counts. The half second spent out of view is not made up for.
    EXPECT_FLOAT_EQ(spine->GetAnimationTime(), 0.1f);
}

TEST_F(SpineComponentTest, MatricesBonesAndIkTargets)
{
    SpineComponent* spine = AddSkeleton(glm::vec3(10, 0, 0), 0.0f);
    Step(spine, 0.0);
    // The object stands at x 10, so an applied translation would have given 0 here.
    // GetBonePosition does include the object's place, as the next line shows.
    EXPECT_EQ(spine->WorldToSpine(glm::vec3(10, 0, 0)), glm::vec2(10, 0)) << "the translation is not applied";
    EXPECT_NEAR(spine->GetBonePosition("root").x, 10.0f, 1e-5f);
    EXPECT_EQ(spine->GetBonePosition("nothing"), glm::vec3(0.0f));

    // Default size 0: IK targets land on the origin.
    spine->SetIKConstraint("frontLegIK", glm::vec2(3, 4), 0.0f);
    Step(spine, 0.0);
    EXPECT_EQ(spine->GetIKConstraintPos("frontLegIK"), glm::vec2(0.0f));

    spine->size = 100.0f;
    // Targets are given in object units and stored in skeleton units: 0.1 * 100 = 10 and 0.05 *
    // 100 = 5.
    spine->SetIKConstraint("frontLegIK", glm::vec2(0.1f, 0.05f), 0.0f);
    spine->SetIKConstraint("no such constraint", glm::vec2(1, 1), 0.0f);
    // A target takes effect at the next update, so a step of length 0 is needed before it can be
    // read.
    Step(spine, 0.0);
    EXPECT_NEAR(spine->GetIKConstraintPos("frontLegIK").x, 10.0f, 1e-4f);
    EXPECT_NEAR(spine->GetIKConstraintPos("frontLegIK").y, 5.0f, 1e-4f);
    EXPECT_EQ(spine->GetIKConstraintPos("none"), glm::vec2(0.0f));
    // The hip, 40 skeleton units up, lies 0.4 object units above the object.
    const glm::vec3 hip = spine->GetBonePosition("hip");
    EXPECT_NEAR(hip.x, 10.0f, 1e-4f);
    EXPECT_NEAR(hip.y, BoneOf(spine, "hip").worldY / 100.0f, 1e-5f);
    EXPECT_NEAR(hip.y, 0.4f, 0.002f) << "walk3 at 0.01 s lifts the hip a little";
    // 50 skeleton units divided by 100. The object's x of 10 is missing from the result, as in
    // WorldToSpine.
    EXPECT_NEAR(spine->SpineToWorld(glm::vec2(50, 0)).x, 0.5f, 1e-5f);
}

TEST_F(SpineComponentTest, SlotMeshesInDrawOrderAtGrowingDepth)
{
    SpineComponent* spine = AddSkeleton(glm::vec3(0, 0, 1.0f));
    Step(spine, 0.0);
    // backLeg, tail, body (mesh), thigh, shin, head; the hitbox moves the depth but draws nothing.
    const auto& geometry = spine->GetSlotGeometry();
    ASSERT_EQ(geometry.size(), 6u);
    ASSERT_EQ(spine->GetSlotMeshes().size(), 6u);
    // Index 2 is the z of the first vertex. Each drawn slot lies 0.05 further along than the one
    // before, from 1.0 to 1.25, so the depth keeps the draw order.
    for (std::size_t i = 0; i < geometry.size(); ++i)
        EXPECT_NEAR(geometry[i].vertices[2], 1.0f + 0.05f * static_cast<float>(i), 1e-5f) << i;
    // Two triangles over the four corners of a quad: 3, 1, 0 and 1, 2, 3.
    EXPECT_EQ(geometry[0].indices, (std::vector<unsigned>{3, 1, 0, 1, 2, 3}));
    // Four vertices of five floats each. The body mesh below has the same layout, with 6 * 5 = 30.
    EXPECT_EQ(geometry[0].vertices.size(), 20u);
    EXPECT_EQ(geometry[2].vertices.size(), 30u) << "the body mesh has six vertices";
    // Four triangles of three indices.
    EXPECT_EQ(geometry[2].indices.size(), 12u);
}

TEST_F(SpineComponentTest, RedTailLeftBlueHeadRightSwappedWhenMirrored)
{
    SpineComponent* spine = AddSkeleton(glm::vec3(0, 0, 10), 10.0f);
    LoadAll();
    WakeAll();
    // Builds the pose and the meshes that Render draws, without advancing the time.
    Step(spine, 0.0);
    Render();
    EXPECT_TRUE(IsRed(PixelAt(-4.0f, 4.5f))) << "tail";
    EXPECT_TRUE(IsBlue(PixelAt(4.0f, 5.0f))) << "head";
    // Drawing must have built every mesh, not just those that the two pixels hit.
    for (const Mesh& mesh : spine->GetSlotMeshes())
        EXPECT_TRUE(mesh.built_);

    spine->Mirrored = true;
    // The meshes are made during the update, so the mirrored picture needs a new step before it is
    // drawn.
    Step(spine, 0.0);
    Render();
    EXPECT_TRUE(IsBlue(PixelAt(-4.0f, 5.0f))) << "head, mirrored";
    EXPECT_TRUE(IsRed(PixelAt(4.0f, 4.5f))) << "tail, mirrored";

    // The tint colours the whole picture; keyed slot colours do not.
    spine->SetTint(0, 0, 0, 1);
    // No step in between: the tint takes effect when the picture is drawn and needs no new meshes.
    Render();
    EXPECT_FALSE(IsRed(PixelAt(4.0f, 4.5f)));
}

TEST_F(SpineComponentTest, CopiesAttachTheSameSkeletonAndAnimation)
{
    SpineComponent* source = AddSkeleton();
    // Differs from the defaults side and walk3, as do the mirror flag and the offset below, so a
    // copy that takes nothing over cannot pass.
    source->SetSpineData("blob");
    source->SetAnimation("idle");
    source->Mirrored = true;
    source->offset = glm::vec2(1, 2);
    SpineComponent* copy = AddSkeleton();
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->GetSkeleton(), "blob");
    EXPECT_EQ(copy->GetAnimation(), "idle");
    EXPECT_TRUE(copy->Mirrored);
    EXPECT_EQ(copy->offset, glm::vec2(1, 2));
}

TEST_F(SpineComponentTest, LuaClass)
{
    KestrinTest::LuaTestState lua;
    lua.BindComponentClasses<SpineComponent>();
    SpineComponent* spine = AddSkeleton();
    lua.SetGlobal("s", spine);
    // Run returns the error text of the script. An empty string means that it ran to its end and
    // every assert held.
    EXPECT_EQ(lua.Run("assert(s.CurrentAnimation == 'walk3'); assert(s:GetAnimation() == 'walk3'); "
                      "assert(s:GetSkeleton() == 'side')"),
              "");
    EXPECT_EQ(lua.Run("s.Animated = true; s:SetMirrored(true); s:SetAnimation('idle'); s:SetAnimationSpeed(2); "
                      "s:SetAnimationTime(0.5)"),
              "");
    EXPECT_TRUE(spine->Animated);
    EXPECT_TRUE(spine->Mirrored);
    EXPECT_EQ(spine->GetAnimation(), "idle");
    EXPECT_FLOAT_EQ(spine->GetAnimationTime(), 0.5f);
    EXPECT_EQ(lua.Run("s:BlendIntoAnimation('jump', 0.5); s:SetNextAnimation('walk3'); s:SetTint(0.5, 0.5, 0.5, 1)"),
              "");
    // GetCurrentAnimation already gives the target of the blend, while GetAnimation would still
    // name the animation before it.
    EXPECT_EQ(spine->GetCurrentAnimation()->GetName(), "jump");
    EXPECT_EQ(spine->Color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(lua.Run("local t = s.Tint; t.X = 0; s.Tint = KestrinEngine.Vector4(1, 0, 0, 1)"), "");
    // The assignment of a whole vector decides the final colour; the earlier change to t leaves no
    // trace in it.
    EXPECT_EQ(spine->Color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(lua.Run("local list = s:GetAnimations(); assert(list ~= nil)"), "");
    EXPECT_EQ(lua.Run("s:SetIKConstraint('frontLegIK', KestrinEngine.Vector2(1, 2), 0); local p = "
                      "s:GetIKConstraintPos('frontLegIK'); assert(p.X == 10, 'the target waits for the next update')"),
              "");
    EXPECT_EQ(
        lua.Run("local p = s:GetBonePosition('hip'); local w = s:SpineToWorld(KestrinEngine.Vector2(1, 1)); local v = "
                "s:WorldToSpine(KestrinEngine.Vector3(1, 1, 1)); assert(v.X ~= nil and w.Z ~= nil and p.Y ~= nil)"),
        "");
    // A nil argument has to become a Lua error that names the cause, as the methods take their
    // vectors by reference.
    EXPECT_NE(lua.Run("s:SpineToWorld(nil)").find("nil passed to reference"), std::string::npos);
    EXPECT_NE(lua.Run("s:WorldToSpine(nil)").find("nil passed to reference"), std::string::npos);
    EXPECT_EQ(lua.Run("s.CurrentAnimation = 'x'").empty(), false) << "CurrentAnimation is read-only";
    EXPECT_EQ(lua.Run("s:SetSpineData('blob')"), "");
    EXPECT_EQ(spine->GetSkeleton(), "blob");
}

TEST_F(SpineComponentTest, DemoLevelShowsOneWalking)
{
    KestrinTest::FakeSerializationHost host;
    host.levelSpace = space_.get();
    LevelSerializer level(&host, SerializerNames::Level);
    // Collects what loading the level prints, so it does not end up in the test's output.
    ScopedMessageSink streams;
    level.Load(SerializerNames::DefaultProject, "Demo", space_.get());
    GameObject* walker = space_->FindChild("Walker");
    ASSERT_NE(walker, nullptr);
    SpineComponent* spine = walker->GetComponent<SpineComponent>();
    ASSERT_NE(spine, nullptr);
    EXPECT_EQ(spine->GetSkeleton(), "side");
    EXPECT_EQ(spine->GetAnimation(), "walk3");
    // Position 1 in the order idle, walk3, jump, so the stored index and the name must agree.
    EXPECT_EQ(spine->indexOfAnimation_, 1);
    EXPECT_TRUE(spine->Animated);
    LoadAll();
    WakeAll();

    // Sent to the space and not to the component, so this also covers the connection from the
    // logic event to Update.
    const Events::LogicUpdate step{1.0 / 60.0, 1.0, nullptr, nullptr};
    for (int i = 0; i < 30; ++i)
        Events::SendEvent(space_.get(), step);
    // 30 steps of 1/60 s, less than the 0.8 s of walk3, so no loop is involved. The tolerance is
    // too small for the 0.01 at which a new component starts, so the loaded one must have started
    // at 0.
    EXPECT_NEAR(spine->GetAnimationTime(), 0.5f, 1e-3f) << "the space's logic step walks it";
    // The view is centred on the walker; its head lies 40 right of and 50 above the skeleton's origin, at 50
    // skeleton units per object unit, times the walker's scale.
    const Transform* transform = walker->GetComponent<Transform>();
    const glm::vec3 at = transform->translation_;
    const glm::vec2 scale = transform->scale_;
    // Moved just before drawing, so the walker is in the middle of the picture wherever the level
    // puts it.
    cameraObject_->GetComponent<Transform>()->SetTranslation(glm::vec3(at.x, at.y, 15.0f));
    Render();
    // 40 / 50 = 0.8 to the right and 50 / 50 = 1.0 up, each times the scale of the walker.
    EXPECT_TRUE(IsBlue(PixelAt(at.x + 0.8f * scale.x, at.y + 1.0f * scale.y)));
}

} // namespace

namespace {

TEST(SpineComponentWithoutResources, KeepsWhatALevelStoresAndSaysNothing)
{
    // The test needs a process state without a resource manager, so it uses no scene fixture and
    // stops at once if a manager is still set.
    ASSERT_EQ(KestrinEngine::gResourceManager, nullptr);
    CapturedMessages captured;
    GameObject object("Walker");
    SpineComponent* spine = object.AddComponent<SpineComponent>();
    // Nothing can be looked up here, so name and index are stored unchecked and must survive the
    // update. That way a level can be read and written again without any skeleton data.
    spine->SetSpineData("blob");
    spine->SetAnimationByIndex(1);
    spine->Update(0.1);
    EXPECT_EQ(spine->atlasName_, "blob");
    EXPECT_EQ(spine->indexOfAnimation_, 1);
    EXPECT_EQ(spine->GetSkeletonInstance(), nullptr);
    // Neither the absent skeleton nor the index that cannot be checked may be reported, unlike
    // with a resource manager, where a bad index gives a message.
    EXPECT_TRUE(captured.messages.empty());
}

} // namespace
