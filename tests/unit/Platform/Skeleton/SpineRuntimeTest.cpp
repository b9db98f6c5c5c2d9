// The skeleton runtime against a small fixture: atlas and skeleton reading, poses, curves, mixing, events,
// IK and attachment geometry.
#include "Platform/Skeleton/SkeletonJson.h"
#include "Platform/Skeleton/SpineAtlas.h"
#include "Platform/Skeleton/SpineSkeletonInstance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace KestrinEngine::spine;

namespace {

// Checks the skeleton runtime by numbers worked out by hand, on fixture files and on short JSON
// texts. Data flows one way: Atlas gives SkeletonJson its regions, the reader builds SkeletonData,
// and a Skeleton made from that holds the changing pose. Animation::Apply writes local values of
// bones, slots and constraints, and UpdateWorldTransform then derives the world values and solves
// IK. World values read before that call would belong to the previous pose, while local values
// such as x and rotation can be read straight after Apply.
const std::string FixtureFolder = std::string(KESTRIN_TEST_DATA_DIR) + "/Spine";

// Google Test builds a new object for each test, so flips, moved bones or swapped attachments in
// one test do not reach the next.
class SpineRuntimeTest : public testing::Test {
protected:
    void SetUp() override
    {
        atlas = Atlas::ReadFile((FixtureFolder + "/fixture.atlas").c_str());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use atlas,
        // data and skeleton without checking them again.
        ASSERT_NE(atlas, nullptr);
        SkeletonJson reader(atlas.get());
        data = reader.ReadSkeletonDataFile(FixtureFolder + "/fixture.skeleton");
        ASSERT_NE(data, nullptr) << reader.GetError();
        skeleton = std::make_unique<Skeleton>(*data);
    }

    // Poses the skeleton from the setup pose with one animation at `time`.
    void Pose(const char* animation, float time, bool loop = true)
    {
        // The reset comes first because Apply changes only what the animation has keys for; the
        // rest would keep values from an earlier pose. Weight 1 takes the animation's values in
        // full, and the null pointer means that no events are collected.
        skeleton->SetToSetupPose();
        data->FindAnimation(animation)->Apply(*skeleton, 0.0f, time, loop, nullptr, 1.0f);
        skeleton->UpdateWorldTransform();
    }

    // Members are destroyed in reverse order, so the skeleton goes before the data it was built
    // from, and the data before the atlas. Keep this order when adding members.
    std::unique_ptr<Atlas> atlas;
    std::unique_ptr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
};

TEST_F(SpineRuntimeTest, AtlasReadsPagesAndRegionsWithTheirPacking)
{
    ASSERT_EQ(atlas->GetPages().size(), 2u);
    EXPECT_EQ(atlas->GetPages()[0]->name, "fixture.png");
    EXPECT_EQ(atlas->GetPages()[1]->name, "pages/second.png");
    EXPECT_EQ(atlas->GetPages()[0]->width, 64);
    ASSERT_EQ(atlas->GetRegions().size(), 3u);

    const AtlasRegion* red = atlas->FindRegion("red");
    ASSERT_NE(red, nullptr);
    EXPECT_FALSE(red->rotate);
    // Texture corners are fractions of the page, which is 64 by 32 here: a 16 by 16 region at the
    // origin ends at 0.25 and 0.5.
    EXPECT_FLOAT_EQ(red->u2, 16.0f / 64.0f);
    EXPECT_FLOAT_EQ(red->v2, 16.0f / 32.0f);

    // Turned regions take height x width on the page.
    const AtlasRegion* blue = atlas->FindRegion("blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_TRUE(blue->rotate);
    EXPECT_EQ(blue->offsetX, 2);
    EXPECT_EQ(blue->offsetY, 1);
    EXPECT_EQ(blue->originalWidth, 12);
    EXPECT_EQ(blue->originalHeight, 20);
    // Blue is 8 wide and 16 high but lies turned, so it covers 16 by 8 on the page. From x 16 it
    // runs to 32, which gives u 0.25 and u2 0.5, and its height of 8 gives v2 0.25.
    EXPECT_FLOAT_EQ(blue->u, 16.0f / 64.0f);
    EXPECT_FLOAT_EQ(blue->u2, 32.0f / 64.0f);
    EXPECT_FLOAT_EQ(blue->v2, 8.0f / 32.0f);

    // The newer "bounds" key; a region on the second page.
    const AtlasRegion* green = atlas->FindRegion("green");
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->page, atlas->GetPages()[1].get());
    EXPECT_EQ(green->y, 8);
    EXPECT_EQ(green->originalWidth, 8);
    EXPECT_EQ(atlas->FindRegion("missing"), nullptr);
}

TEST_F(SpineRuntimeTest, AtlasFileThatCannotBeReadGivesNoAtlas)
{
    EXPECT_EQ(Atlas::ReadFile((FixtureFolder + "/missing.atlas").c_str()), nullptr);
}

TEST_F(SpineRuntimeTest, SkeletonDataKeepsFileOrderAndDefinitions)
{
    ASSERT_EQ(data->bones.size(), 5u);
    // Parents are pointers to bones in the same list, so the comparison is by address and not by
    // name.
    EXPECT_EQ(data->bones[3]->parent, data->bones[2].get());
    ASSERT_EQ(data->animations.size(), 4u);
    const char* expected[] = {"walk", "slide", "ease", "wobble"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(data->animations[i]->GetName(), expected[i]);
    EXPECT_FLOAT_EQ(data->FindAnimation("walk")->GetDuration(), 1.0f);
    // An animation with a length of 0 is valid. TwoAnimationsMixWithAWeight applies it looped at
    // time 0.5, so looping has to cope with a length of zero.
    EXPECT_FLOAT_EQ(data->FindAnimation("slide")->GetDuration(), 0.0f);

    const EventData* step = data->FindEvent("step");
    ASSERT_NE(step, nullptr);
    // These are the event's defaults. A key may replace one and keep the others, as the key with
    // the text "right" does in EventsFireOnceAcrossALoopBoundary.
    EXPECT_EQ(step->intValue, 3);
    EXPECT_FLOAT_EQ(step->floatValue, 0.5f);
    EXPECT_EQ(step->stringValue, "left");
    ASSERT_NE(data->FindIkConstraint("reach"), nullptr);
    // The setup pose bends the negative way, which lets the wobble test see a key change the
    // direction to 1.
    EXPECT_EQ(data->FindIkConstraint("reach")->bendDirection, -1);

    ASSERT_NE(data->defaultSkin, nullptr);
    // A skin finds an attachment by slot index and name together, so the slot's index has to be
    // looked up first.
    const int boxSlot = data->FindSlotIndex("boxSlot");
    ASSERT_NE(data->defaultSkin->GetAttachment(boxSlot, "box"), nullptr);
    EXPECT_EQ(data->defaultSkin->GetAttachment(boxSlot, "box")->GetType(), AttachmentType::BoundingBox);
    EXPECT_EQ(data->defaultSkin->GetAttachment(boxSlot, "tip")->GetType(), AttachmentType::Point);
}

TEST_F(SpineRuntimeTest, RegionCornersFollowTheRegionsPacking)
{
    // The skin returns the base type and the cast is not checked at run time, so it relies on the
    // fixture defining "red" as a region.
    const auto* red =
        static_cast<const RegionAttachment*>(data->defaultSkin->GetAttachment(data->FindSlotIndex("redSlot"), "red"));
    ASSERT_NE(red, nullptr);
    // Pairs of x and y in the order bottom-left, top-left, top-right, bottom-right, for a 16 by 16
    // image centred on its origin. The texture corners follow the same order.
    const float redCorners[8] = {-8, -8, -8, 8, 8, 8, 8, -8};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(red->GetOffsets()[i], redCorners[i]) << i;
    EXPECT_FLOAT_EQ(red->GetUVs()[0], 0.0f); // bottom-left: u, v2
    EXPECT_FLOAT_EQ(red->GetUVs()[1], 0.5f);

    // Whitespace stripped: 8 x 16 packed from 12 x 20, 2 right and 1 up of the original's corner.
    const auto* blue =
        static_cast<const RegionAttachment*>(data->defaultSkin->GetAttachment(data->FindSlotIndex("blueSlot"), "blue"));
    ASSERT_NE(blue, nullptr);
    // The original 12 by 20 image spans -6 to 6 and -10 to 10. Adding the offsets 2 and 1 puts the
    // packed corner at (-4, -9), and its size of 8 by 16 puts the opposite one at (4, 7).
    const float blueCorners[8] = {-4, -9, -4, 7, 4, 7, 4, -9};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(blue->GetOffsets()[i], blueCorners[i]) << i;
    // Turned clockwise on the page: the bottom-left corner lies at the footprint's top-left.
    EXPECT_FLOAT_EQ(blue->GetUVs()[0], 0.25f);
    EXPECT_FLOAT_EQ(blue->GetUVs()[1], 0.0f);
}

TEST_F(SpineRuntimeTest, MeshesMapUvsAndLinkedMeshesShareTheParentsGeometry)
{
    const int meshSlot = data->FindSlotIndex("meshSlot");
    const auto* mesh = static_cast<const MeshAttachment*>(data->defaultSkin->GetAttachment(meshSlot, "mesh"));
    const auto* linked = static_cast<const MeshAttachment*>(data->defaultSkin->GetAttachment(meshSlot, "meshLinked"));
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(linked, nullptr);
    // Four vertices are four pairs of numbers, and the triangles index vertices, not single
    // numbers.
    EXPECT_EQ(mesh->GetVertexCount(), 4);
    EXPECT_EQ(mesh->triangles, (std::vector<unsigned>{0, 1, 2, 2, 3, 0}));
    EXPECT_FLOAT_EQ(mesh->GetUVs()[1], 0.5f); // (0, 1) in the red region
    // The linked mesh points at its parent and has the same triangles, but its texture corners are
    // worked out for its own region, so they differ from the parent's.
    EXPECT_EQ(linked->parentMesh, mesh);
    EXPECT_EQ(linked->triangles, mesh->triangles);
    // (0, 1), the bottom-left of the image, lies at the top-left of a clockwise-turned footprint.
    EXPECT_FLOAT_EQ(linked->GetUVs()[0], 0.25f);
    EXPECT_FLOAT_EQ(linked->GetUVs()[1], 0.0f);
}

TEST_F(SpineRuntimeTest, WorldTransformsAfterAKnownAnimationTime)
{
    Pose("walk", 0.5f);
    const Bone* hip = skeleton->FindBone("hip");
    // The hip stands at x 10 in the setup pose, and walk has moved it by 5 and turned it by 45
    // degrees at half time.
    EXPECT_NEAR(hip->worldX, 15.0f, 1e-4f);
    EXPECT_NEAR(hip->GetWorldRotationX(), 45.0f, 1e-3f);
    // The arm hangs 5 along the hip's turned x axis (before IK, which moves only its rotation).
    const Bone* arm = skeleton->FindBone("arm");
    // 0.785398 is 45 degrees in radians. The arm lies 5 * 0.7071 = 3.536 from the hip on both
    // axes, so its world x is about 18.536.
    EXPECT_NEAR(arm->worldX, 15.0f + 5.0f * std::cos(0.785398f), 1e-3f);
    EXPECT_NEAR(arm->worldY, 5.0f * std::sin(0.785398f), 1e-3f);

    // A time past the end loops: 1.5 shows 0.5.
    Pose("walk", 1.5f);
    EXPECT_NEAR(skeleton->FindBone("hip")->worldX, 15.0f, 1e-4f);
}

TEST_F(SpineRuntimeTest, FlipsMirrorTheWholePose)
{
    // The flip is set before Pose, so the test relies on SetToSetupPose leaving flips alone and on
    // UpdateWorldTransform applying them.
    skeleton->flipX = true;
    Pose("walk", 0.5f);
    EXPECT_NEAR(skeleton->FindBone("hip")->worldX, -15.0f, 1e-4f);
    EXPECT_NEAR(skeleton->FindBone("arm")->worldX, -15.0f - 5.0f * std::cos(0.785398f), 1e-3f);
    EXPECT_NEAR(skeleton->FindBone("arm")->worldY, 5.0f * std::sin(0.785398f), 1e-3f);
    skeleton->flipX = false;
    skeleton->flipY = true;
    Pose("walk", 0.5f);
    EXPECT_NEAR(skeleton->FindBone("arm")->worldY, -5.0f * std::sin(0.785398f), 1e-3f);
}

TEST_F(SpineRuntimeTest, CurvesLinearSteppedAndBezier)
{
    // Here x is the distance from the hip's setup position of 10, while scale is the expected
    // value itself.
    struct Case {
        float time;
        float x;
        float scale;
        bool loop;
    };
    // Ease in and out: symmetric around the middle, slow at the ends. The stepped scale holds its first key.
    // At the end a looping apply shows the start again; one that does not loop shows the last keys.
    for (const Case& c : {Case{0.5f, 50.0f, 1.0f, true}, Case{0.9999f, 100.0f, 1.0f, true},
                          Case{1.0f, 0.0f, 1.0f, true}, Case{1.0f, 100.0f, 3.0f, false}}) {
        Pose("ease", c.time, c.loop);
        EXPECT_NEAR(skeleton->FindBone("hip")->x, 10.0f + c.x, 1e-2f) << c.time;
        EXPECT_NEAR(skeleton->FindBone("hip")->scaleX, c.scale, 1e-5f) << c.time;
    }
    Pose("ease", 0.2f);
    // A straight line would have moved the hip by 20 at this time. The slow start must keep it
    // under half of that, so x lies between 10 and 20.
    EXPECT_LT(skeleton->FindBone("hip")->x, 10.0f + 20.0f * 0.5f);
    EXPECT_GT(skeleton->FindBone("hip")->x, 10.0f);
    // A Bezier along the straight line is linear.
    EXPECT_NEAR(skeleton->FindBone("hip")->shearX, 4.0f, 1e-3f);
}

TEST_F(SpineRuntimeTest, TwoAnimationsMixWithAWeight)
{
    skeleton->SetToSetupPose();
    // A weight of 0.25 goes a quarter of the way from the setup value 10 to walk's 15, which gives
    // 11.25.
    data->FindAnimation("walk")->Apply(*skeleton, 0.0f, 0.5f, true, nullptr, 0.25f);
    EXPECT_NEAR(skeleton->FindBone("hip")->x, 10.0f + 0.25f * 5.0f, 1e-4f);
    data->FindAnimation("slide")->Apply(*skeleton, 0.0f, 0.5f, true, nullptr, 0.75f);
    // Each apply moves the pose that share of the way to its own value (slide keys x to setup - 10 = 0).
    EXPECT_NEAR(skeleton->FindBone("hip")->x, 11.25f + (0.0f - 11.25f) * 0.75f, 1e-4f);
    // Slide leaves the rotation alone, so the quarter share of walk's 45 degrees survives the
    // second apply. From 11.25, x itself has gone three quarters of the way to 0, to 2.8125.
    EXPECT_NEAR(skeleton->FindBone("hip")->rotation, 0.25f * 45.0f, 1e-3f);
}

TEST_F(SpineRuntimeTest, EventsFireOnceAcrossALoopBoundary)
{
    const Animation& walk = *data->FindAnimation("walk");
    std::vector<Event> events;
    // Walk lasts one second, so 0.8 to 1.2 covers 0.8 to the end and then 0 to 0.2. The key at 0.9
    // lies in that span and the one at 0.5 does not.
    walk.Apply(*skeleton, 0.8f, 1.2f, true, &events, 1.0f);
    ASSERT_EQ(events.size(), 1u);
    // An event carries the key's time within the animation, not the running time that was passed
    // in.
    EXPECT_FLOAT_EQ(events[0].time, 0.9f);
    EXPECT_EQ(events[0].stringValue, "right");
    EXPECT_EQ(events[0].data->name, "step");
    EXPECT_EQ(events[0].intValue, 3);

    events.clear();
    // The span starts where the last one ended and covers 0.2 to 0.6 of the second round, so only
    // the key at 0.5 fires.
    walk.Apply(*skeleton, 1.2f, 1.6f, true, &events, 1.0f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(events[0].time, 0.5f);
    EXPECT_EQ(events[0].stringValue, "left");

    events.clear();
    // No key lies between 0.6 and 0.7, so the list stays empty.
    walk.Apply(*skeleton, 1.6f, 1.7f, true, &events, 1.0f);
    EXPECT_TRUE(events.empty());

    // A key at time 0 fires when the loop comes round to it.
    const Animation& wobble = *data->FindAnimation("wobble");
    events.clear();
    wobble.Apply(*skeleton, 0.9f, 1.1f, true, &events, 1.0f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].data->name, "switch_skeleton");
    EXPECT_EQ(events[0].stringValue, "other-idle");
}

TEST_F(SpineRuntimeTest, SlotTimelinesDeformDrawOrderAndIkMix)
{
    // By 0.8 walk has taken the red slot's picture away. The second Pose goes back through the
    // setup pose, so the picture is there again at 0.5.
    Pose("walk", 0.8f);
    EXPECT_EQ(skeleton->FindSlot("redSlot")->GetAttachment(), nullptr);
    Pose("walk", 0.5f);
    ASSERT_NE(skeleton->FindSlot("redSlot")->GetAttachment(), nullptr);

    Pose("wobble", 0.5f);
    EXPECT_NEAR(skeleton->FindSlot("blueSlot")->color[0], 0.5f, 1e-4f);
    // The draw order lists pointers to the skeleton's own slots. Wobble has moved blue in front of
    // red in the list, and SetToSetupPose has to undo that.
    EXPECT_EQ(skeleton->GetDrawOrder().front(), skeleton->FindSlot("blueSlot"));
    EXPECT_EQ(skeleton->GetDrawOrder()[1], skeleton->FindSlot("redSlot"));
    const Slot& meshSlot = *skeleton->FindSlot("meshSlot");
    // Four vertices with two numbers each make 8 entries; entry 2 is the x of the second vertex.
    ASSERT_EQ(meshSlot.deform.size(), 8u);
    EXPECT_NEAR(meshSlot.deform[2], 12.5f, 1e-4f);
    // With mix 0 the constraint has no influence on the arm, while its bend direction is still
    // keyed.
    EXPECT_FLOAT_EQ(skeleton->FindIkConstraint("reach")->mix, 0.0f);
    EXPECT_EQ(skeleton->FindIkConstraint("reach")->bendDirection, 1);

    float world[8] = {};
    const auto& mesh = static_cast<const VertexAttachment&>(*meshSlot.GetAttachment());
    // The start and the count are in floats, not vertices, so 8 covers the four corners and the
    // output array must hold 8.
    mesh.ComputeWorldVertices(meshSlot, 0, 8, world);
    const Bone& arm = meshSlot.GetBone();
    // The deformed 12.5 is the position in the arm's own space, not an amount added to the mesh:
    // scaled by the arm's x axis and moved by its origin, it gives the world x.
    EXPECT_NEAR(world[2], 12.5f * arm.a + arm.worldX, 1e-3f);

    // Back to the setup pose: setup order and colour, no deform.
    skeleton->SetToSetupPose();
    EXPECT_EQ(skeleton->GetDrawOrder().front(), skeleton->FindSlot("redSlot"));
    // The slot's alpha is a byte value of 128 scaled to the range 0 to 1, about 0.502.
    EXPECT_NEAR(skeleton->FindSlot("blueSlot")->color[3], 128.0f / 255.0f, 1e-4f);
}

TEST_F(SpineRuntimeTest, WeightedVerticesBlendTheirBones)
{
    skeleton->SetToSetupPose();
    skeleton->UpdateWorldTransform();
    Slot& meshSlot = *skeleton->FindSlot("meshSlot");
    // The mesh is looked up by slot index and name because it is not the one the slot shows in the
    // setup pose.
    const auto* weighted =
        static_cast<const MeshAttachment*>(skeleton->GetAttachment(meshSlot.GetData().index, "weighted"));
    ASSERT_NE(weighted, nullptr);
    EXPECT_EQ(weighted->GetVertexCount(), 3);
    // The slot is switched to this mesh before its vertices are computed, since the computation
    // takes the slot along with the mesh. The cast removes only the const that this test added.
    meshSlot.SetAttachment(const_cast<MeshAttachment*>(weighted));
    float world[6] = {};
    weighted->ComputeWorldVertices(meshSlot, 0, 6, world);
    EXPECT_FLOAT_EQ(world[2], 20.0f);
    const Bone& arm = *skeleton->FindBone("arm");
    const Bone& forearm = *skeleton->FindBone("forearm");
    // Entries 4 and 5 are the third vertex. Its expected place is the midpoint between the origins
    // of both bones, as for equal weights.
    EXPECT_NEAR(world[4], (arm.worldX + forearm.worldX) / 2.0f, 1e-4f);
    EXPECT_NEAR(world[5], (arm.worldY + forearm.worldY) / 2.0f, 1e-4f);
    // A start index skips whole vertices.
    float last[2] = {};
    // Start 4 skips two vertices of two floats each, so the two numbers written are the third
    // vertex alone.
    weighted->ComputeWorldVertices(meshSlot, 4, 2, last);
    EXPECT_FLOAT_EQ(last[0], world[4]);
}

TEST_F(SpineRuntimeTest, IkBringsTheChainsEndToTheTarget)
{
    // The flip mirrors the world coordinates in which the target is reached, so the solver is
    // checked both ways round.
    for (bool flipped : {false, true}) {
        skeleton->flipX = flipped;
        skeleton->SetToSetupPose();
        skeleton->UpdateWorldTransform();
        const Bone& forearm = *skeleton->FindBone("forearm");
        const Bone& target = *skeleton->FindBone("target");
        // (a, c) is the bone's x axis in world space. The tip lies the bone's length along it from
        // the bone's origin.
        const float tipX = forearm.worldX + forearm.a * forearm.GetData().length;
        const float tipY = forearm.worldY + forearm.c * forearm.GetData().length;
        EXPECT_NEAR(tipX, target.worldX, 1e-3f) << flipped;
        EXPECT_NEAR(tipY, target.worldY, 1e-3f) << flipped;
    }

    // Moving the target and applying the constraint once points the chain at the new place.
    skeleton->flipX = false;
    skeleton->SetToSetupPose();
    Bone& target = *skeleton->FindBone("target");
    // The target is moved after the reset, which would put it back, and before the update, which
    // solves the constraint.
    target.x = 30.0f;
    target.y = 10.0f;
    skeleton->UpdateWorldTransform();
    const Bone& forearm = *skeleton->FindBone("forearm");
    EXPECT_NEAR(forearm.worldX + forearm.a * 10.0f, 30.0f, 1e-3f);
    EXPECT_NEAR(forearm.worldY + forearm.c * 10.0f, 10.0f, 1e-3f);
}

// Two bones under a parent that does not scale evenly still bring the tip onto a target in reach, bending
// the way the constraint says; one out of reach gets the tip as near as the chain goes.
TEST(SpineRuntimeIk, TwoBonesReachUnderAnUnevenlyScaledParent)
{
    struct Case {
        float scaleX, scaleY, targetX, targetY;
        bool bendPositive, reachable;
    };
    // In the first case both bones are 10 long and the target is at (10, 10), so the elbow can sit
    // at (10, 0) or (0, 10); a positive bend picks (10, 0). The pair with target (20, 20) differs
    // only in the bend.
    const Case cases[] = {
        {1.0f, 1.0f, 10.0f, 10.0f, true, true}, // even scale: the triangle of the two lengths
        {2.0f, 1.0f, 20.0f, 20.0f, true, true}, {2.0f, 1.0f, 20.0f, 20.0f, false, true},
        {1.0f, 3.0f, -5.0f, 25.0f, true, true}, {2.0f, 0.5f, 12.0f, -18.0f, false, true},
        {2.0f, 1.0f, 80.0f, 0.0f, true, false}, // the chain reaches 40 at most
    };
    for (const Case& c : cases) {
        char json[1024];
        // snprintf cuts a text that is too long instead of writing past the buffer. The cut JSON
        // would then be refused, and the assertion below would show it.
        std::snprintf(
            json, sizeof json,
            R"({"bones":[{"name":"root"},{"name":"upper","parent":"root","length":10,"scaleX":%g,"scaleY":%g},)"
            R"({"name":"lower","parent":"upper","x":10,"length":10},{"name":"target","parent":"root","x":%g,"y":%g}],)"
            R"("ik":[{"name":"reach","bones":["upper","lower"],"target":"target","bendPositive":%s}]})",
            c.scaleX, c.scaleY, c.targetX, c.targetY, c.bendPositive ? "true" : "false");
        SkeletonJson reader(nullptr);
        auto data = reader.ReadSkeletonData(json);
        ASSERT_NE(data, nullptr) << reader.GetError();
        Skeleton skeleton(*data);
        skeleton.UpdateWorldTransform();
        const Bone& upper = *skeleton.FindBone("upper");
        const Bone& lower = *skeleton.FindBone("lower");
        // The lower bone inherits the upper one's scale through a and c, so its own length of 10
        // is multiplied by them and not by scaleX again.
        const float tipX = lower.worldX + lower.a * 10.0f;
        const float tipY = lower.worldY + lower.c * 10.0f;
        const std::string which = std::string(json);
        if (c.reachable) {
            EXPECT_NEAR(tipX, c.targetX, 1e-2f) << which;
            EXPECT_NEAR(tipY, c.targetY, 1e-2f) << which;
            // The turn from the upper bone (origin to elbow) to the lower one (elbow to tip).
            const float bend = (lower.worldX - upper.worldX) * (tipY - lower.worldY) -
                               (lower.worldY - upper.worldY) * (tipX - lower.worldX);
            EXPECT_EQ(bend > 0.0f, c.bendPositive) << which;
        } else {
            // A scale of 2 makes each bone 20 long in the world, so the straight chain ends at
            // (40, 0), on the line to the target at (80, 0).
            EXPECT_NEAR(tipX, 40.0f, 1e-2f) << which;
            EXPECT_NEAR(tipY, 0.0f, 1e-2f) << which;
        }
    }
}

// Files from the format's editor: deform keys on attachments the engine steps over (paths, clipping) are
// skipped like those of attachments without a region, not a reason to refuse the skeleton.
TEST(SpineRuntimeReading, DeformKeysOnPathsAndClippingAreSkipped)
{
    for (const char* type : {"path", "clipping"}) {
        char json[1024];
        std::snprintf(
            json, sizeof json,
            R"({"skeleton":{"spine":"3.4.00"},"bones":[{"name":"root"}],"slots":[{"name":"p","bone":"root","attachment":"p"}],)"
            R"("skins":{"default":{"p":{"p":{"type":"%s","vertexCount":1,"vertices":[0,0]}}}},)"
            R"("animations":{"a":{"deform":{"default":{"p":{"p":[{"time":0},{"time":1,"vertices":[5,5]}]}}}}}})",
            type);
        SkeletonJson reader(nullptr);
        auto data = reader.ReadSkeletonData(json);
        ASSERT_NE(data, nullptr) << type << ": " << reader.GetError();
        ASSERT_EQ(data->animations.size(), 1u);
        Skeleton skeleton(*data);
        // Time 0.5 lies between the two keys, so a timeline that had been kept would write to the
        // slot's deform.
        data->animations[0]->Apply(skeleton, 0.0f, 0.5f, true, nullptr, 1.0f);
        EXPECT_TRUE(skeleton.FindSlot("p")->deform.empty()) << type;
    }
    // A point attachment has no vertices to deform: that stays a broken file.
    SkeletonJson reader(nullptr);
    const char* regionDeform =
        R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],"skins":{"default":{"s":{"pt":{"type":"point"}}}},)"
        R"("animations":{"a":{"deform":{"default":{"s":{"pt":[{"time":0}]}}}}}})";
    // Skipping is for attachments the reader does not keep. This point is kept but has no
    // vertices, so its deform key is an error even with no numbers in it.
    EXPECT_EQ(reader.ReadSkeletonData(regionDeform), nullptr);
    EXPECT_EQ(reader.GetError(), "Deform attachment has no vertices: pt");
}

// A region that the atlas lacks is named once, however many attachments show it; without an atlas nothing is
// named (every textured attachment is skipped then).
TEST_F(SpineRuntimeTest, RegionsTheAtlasLacksAreNamedOnce)
{
    // "one" and "two" ask for the same absent region from different slots, the mesh asks for
    // another, and "red" has no path, so its own name is the region looked up.
    const char* json =
        R"({"bones":[{"name":"root"}],"slots":[{"name":"a","bone":"root"},{"name":"b","bone":"root"}],)"
        R"("skins":{"default":{"a":{"one":{"path":"nowhere"},"red":{},"mesh":{"type":"mesh","path":"lost","uvs":[0,0],"triangles":[],"vertices":[0,0]}},)"
        R"("b":{"two":{"path":"nowhere"}}}}})";
    SkeletonJson reader(atlas.get());
    auto read = reader.ReadSkeletonData(json);
    ASSERT_NE(read, nullptr) << reader.GetError();
    // The names come in the order they were first met, and "two" adds no second "nowhere".
    EXPECT_EQ(reader.GetMissingRegions(), (std::vector<std::string>{"nowhere", "lost"}));
    EXPECT_NE(read->defaultSkin->GetAttachment(read->FindSlotIndex("a"), "red"), nullptr);
    // A lacking region costs only the attachment, which is left out of the skin; the skeleton is
    // still read.
    EXPECT_EQ(read->defaultSkin->GetAttachment(read->FindSlotIndex("b"), "two"), nullptr);

    SkeletonJson withoutAtlas(nullptr);
    ASSERT_NE(withoutAtlas.ReadSkeletonData(json), nullptr);
    EXPECT_TRUE(withoutAtlas.GetMissingRegions().empty());
    // The same reader is used again on purpose: the names from the first read must be gone after a
    // file whose regions are all found.
    EXPECT_TRUE(reader.ReadSkeletonDataFile(FixtureFolder + "/fixture.skeleton") != nullptr);
    EXPECT_TRUE(reader.GetMissingRegions().empty()) << "each read names its own";
}

TEST(SpineRuntimeReading, BrokenOrIncompleteDataIsRefused)
{
    struct Case {
        const char* json;
        const char* why;
    };
    // A weighted vertex is a bone count followed by index, x, y and weight for each bone.
    // [2,0,1,2] promises two bones, which need eight more numbers, but has three. [1,0,1,2,1] is
    // one whole vertex where two were announced. The index 1e30 does not even fit an int, so it
    // has to be checked before it is converted.
    const Case cases[] = {
        {"{", "not JSON"},
        {"[]", "not an object"},
        {R"({"bones":[{"name":"a","parent":"missing"}]})", "parent after child"},
        {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"b"}]})", "slot on a missing bone"},
        {R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"b":{"rotate":[{"time":0}]}}}}})",
         "timeline bone missing"},
        {R"({"bones":[{"name":"a"}],"animations":{"x":{"events":[{"time":0,"name":"none"}]}}})", "event not defined"},
        {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],"skins":{"default":{"s":{"m":{"type":"boundingbox","vertexCount":1,"vertices":[2,0,1,2]}}}}})",
         "weighted vertices cut short"},
        {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],"skins":{"default":{"s":{"m":{"type":"boundingbox","vertexCount":2,"vertices":[1,0,1,2,1]}}}}})",
         "fewer weighted vertices than the count"},
        {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],"skins":{"default":{"s":{"m":{"type":"boundingbox","vertexCount":1,"vertices":[1,1e30,1,2,1]}}}}})",
         "a bone index far out of range"},
    };
    for (const Case& c : cases) {
        SkeletonJson reader(nullptr);
        EXPECT_EQ(reader.ReadSkeletonData(c.json), nullptr) << c.why;
        // The reasons in the table are labels for the test output; the reader's own message only
        // has to be there.
        EXPECT_FALSE(reader.GetError().empty()) << c.why;
    }
    SkeletonJson reader(nullptr);
    EXPECT_EQ(reader.ReadSkeletonDataFile(FixtureFolder + "/missing.skeleton"), nullptr);
    // The message joins the path with the system's text for the error, so a missing file can be
    // told from an unreadable one.
    EXPECT_EQ(reader.GetError(), "Unable to read file: " + FixtureFolder + "/missing.skeleton: No such file or directory");
}

TEST(SpineRuntimeReading, WithoutAnAtlasTexturedAttachmentsAreSkipped)
{
    SkeletonJson reader(nullptr);
    auto data = reader.ReadSkeletonDataFile(FixtureFolder + "/fixture.skeleton");
    ASSERT_NE(data, nullptr) << reader.GetError();
    // Regions need an atlas and are left out, while the bounding box has no texture and stays.
    EXPECT_EQ(data->defaultSkin->GetAttachment(data->FindSlotIndex("redSlot"), "red"), nullptr);
    EXPECT_NE(data->defaultSkin->GetAttachment(data->FindSlotIndex("boxSlot"), "box"), nullptr);
    Skeleton skeleton(*data);
    skeleton.UpdateWorldTransform();
    // The slot's setup picture is no longer in the skin, so building and updating the skeleton
    // must cope with a slot that shows nothing.
    EXPECT_EQ(skeleton.FindSlot("redSlot")->GetAttachment(), nullptr);
    ASSERT_EQ(data->animations.size(), 4u);
}

} // namespace
