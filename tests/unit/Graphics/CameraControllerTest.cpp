// The camera controller's follow step, target choice and view height.
#include "Graphics/CameraController.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "Graphics/CameraComponent.h"
#include "support/LuaTestState.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace KestrinEngine;

namespace {

// Drives a controller that follows a target object. The controller sits on the camera's object,
// while its targets are children of a separate space object, so the set-up hands it the space
// twice: as the place to search for names and as the source of logic updates. A step is an event
// sent to the space; the controller then moves its own object's transform, which the tests read
// back. Several tests delete the target, since the controller holds a pointer to an object it
// doesn't own.
class CameraControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        controller->SetSearchSpace(space.get());
        controller->ConnectLogicUpdate(space->AddComponent<Events::EventListener<Events::LogicUpdate>>());
    }

    GameObject* AddToSpace(const std::string& name, const glm::vec3& position = glm::vec3(0))
    {
        GameObject* object = new GameObject(name);
        // From here the object is the space's child; a test that wants to delete it directly has
        // to remove it first.
        space->AddChild(object);
        object->GetComponent<Transform>()->SetTranslation(position);
        return object;
    }

    void Step(double dt)
    {
        const Events::LogicUpdate update{dt, 1.0, nullptr, nullptr};
        Events::SendEvent(space.get(), update);
    }

    glm::vec3 CameraPosition() const { return cameraObject->GetComponent<Transform>()->translation_; }
    void PlaceCamera(const glm::vec3& p) { cameraObject->GetComponent<Transform>()->SetTranslation(p); }

    // Declared before the camera's object and so destroyed after it: when the controller goes, the
    // listener it is subscribed to still exists.
    std::unique_ptr<GameObject> space = std::make_unique<GameObject>("Space");
    std::unique_ptr<GameObject> cameraObject = std::make_unique<GameObject>("Camera");
    CameraController* controller = cameraObject->AddComponent<CameraController>();
};

} // namespace

TEST_F(CameraControllerTest, FollowStepMovesAtSpeedAndSnapsWithinOneStep)
{
    struct Case {
        const char* name;
        glm::vec3 camera;
        glm::vec3 target;
        glm::vec2 offset;
        float speed;
        double dt;
        glm::vec3 expected;
    };
    // A step covers speed * dt in the plane, and z moves by the same share of its own distance.
    // From (0, 0, 15) to (3, 4, 5) the planar distance is 5 and the step 1, a share of 1/5: x 0.6,
    // y 0.8 and z 15 - 10 / 5 = 13. When the planar distance is 0 no share can be computed, so z
    // is taken straight from the target.
    const std::vector<Case> cases = {
        {"one step of 1.5 towards a far target", {0, 0, 15}, {10, 0, 15}, {0, 0}, 3, 0.5, {1.5f, 0, 15}},
        {"snaps when nearer than a step", {9, 0, 15}, {10, 0, 15}, {0, 0}, 3, 0.5, {10, 0, 15}},
        {"z moves in proportion to the planar progress", {0, 0, 15}, {3, 4, 5}, {0, 0}, 1, 1.0, {0.6f, 0.8f, 13}},
        {"the goal includes the offset", {0, 0, 15}, {0, 0, 15}, {0, 2}, 1, 0.5, {0, 0.5f, 15}},
        {"a step of exactly the distance does not snap", {0, 0, 15}, {3, 0, 5}, {0, 0}, 3, 1.0, {3, 0, 5}},
        {"standing on the goal in the plane takes the target's z", {1, 1, 15}, {1, 1, 4}, {0, 0}, 3, 0.5, {1, 1, 4}},
        {"no time, no motion", {0, 0, 15}, {1, 1, 15}, {0, 0}, 3, 0.0, {0, 0, 15}},
    };
    for (const Case& c : cases) {
        GameObject* target = AddToSpace("Target", c.target);
        PlaceCamera(c.camera);
        controller->SetTarget(target);
        controller->SetCameraOffset(c.offset.x, c.offset.y);
        controller->SetSpeed(c.speed);
        Step(c.dt);
        const glm::vec3 p = CameraPosition();
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.name;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.name;
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f) << c.name;
        // Removed before the delete, so the space keeps no pointer to a freed child. The next case
        // sets a new target before it steps again.
        space->RemoveChild(target);
        delete target;
    }
}

TEST_F(CameraControllerTest, NoTargetNoMotion)
{
    PlaceCamera(glm::vec3(1, 2, 15));
    Step(1.0);
    EXPECT_EQ(CameraPosition(), glm::vec3(1, 2, 15));
    EXPECT_EQ(controller->GetCameraTargetName(), "");
    EXPECT_EQ(controller->GetCameraTarget(), nullptr);
}

TEST_F(CameraControllerTest, TargetByNameIsTheFirstDirectChildWithThatExactName)
{
    // Placed before the match on purpose: a search by prefix would stop at this one. The second
    // "Player" further down shows that the first match wins.
    AddToSpace("Players");
    GameObject* first = AddToSpace("Player");
    AddToSpace("Player");
    GameObject* parent = AddToSpace("Group");
    GameObject* nested = new GameObject("Nested");
    parent->AddChild(nested);

    controller->SetTargetString("Player");
    EXPECT_EQ(controller->GetCameraTarget(), first);
    EXPECT_EQ(controller->GetCameraTargetName(), "Player");
    // A search that finds nothing does not clear the target, so the earlier one must still be
    // there.
    controller->SetTargetString("Nested");
    EXPECT_EQ(controller->GetCameraTarget(), first) << "a grandchild is not found and the target stays";
    controller->SetTargetString("player");
    EXPECT_EQ(controller->GetCameraTarget(), first);

    // Has neither an owner nor a search space, so the search must cope with a null space.
    CameraController loose(nullptr);
    loose.SetTargetString("Player");
    EXPECT_EQ(loose.GetCameraTarget(), nullptr) << "without a search space nothing is found";
}

TEST_F(CameraControllerTest, MarkedTargetIsDroppedWithoutMoving)
{
    GameObject* target = AddToSpace("Target", glm::vec3(10, 0, 15));
    PlaceCamera(glm::vec3(0, 0, 15));
    controller->SetTarget(target);
    // Only marks the object: it still exists during the step. The controller has to notice the
    // mark before moving; following for one second at the default speed of 3 would put the camera
    // at x = 3.
    target->Delete();
    Step(1.0);
    EXPECT_EQ(controller->GetCameraTarget(), nullptr);
    EXPECT_EQ(CameraPosition(), glm::vec3(0, 0, 15));
}

TEST_F(CameraControllerTest, DeletedTargetIsForgottenBeforeItIsRead)
{
    // Marked and deleted between two logic steps (the destruction step of the same frame).
    GameObject* target = AddToSpace("Target", glm::vec3(10, 0, 15));
    controller->SetTarget(target);
    target->Delete();
    // Destroys the object for real, with no step in between in which the controller could have
    // seen the mark. The pointer has to be cleared by the deletion itself, or the name lookup
    // below would read freed memory.
    space->DestroyMarked();
    EXPECT_EQ(controller->GetCameraTarget(), nullptr);
    EXPECT_EQ(controller->GetCameraTargetName(), "");
    PlaceCamera(glm::vec3(0, 0, 15));
    Step(1.0);
    EXPECT_EQ(CameraPosition(), glm::vec3(0, 0, 15));
}

TEST_F(CameraControllerTest, SetSizeKeepsTheAspectAndRefusesNonPositiveSizes)
{
    // Added to the controller's own object, which is how SetSize finds the view it has to change.
    CameraComponent* camera = cameraObject->AddComponent<CameraComponent>();
    camera->viewportSize_ = glm::vec2(16, 9);
    EXPECT_EQ(controller->GetCameraSize(), 70.0f);
    // The argument is the full height, so half of it, 5, is stored, and the half width follows
    // from the aspect: 5 * 16 / 9 = 80 / 9. GetCameraSize keeps reporting 70 and does not follow
    // the height set here.
    controller->SetSize(10);
    EXPECT_NEAR(camera->viewportSize_.x, 80.0f / 9.0f, 1e-5f);
    EXPECT_FLOAT_EQ(camera->viewportSize_.y, 5.0f);
    EXPECT_EQ(controller->GetCameraSize(), 70.0f);
    // A height of 0 would wipe out the aspect, as the next call could no longer work out 16 / 9
    // from the stored extents.
    controller->SetSize(0);
    controller->SetSize(-3);
    EXPECT_FLOAT_EQ(camera->viewportSize_.y, 5.0f);
    controller->SetSize(20);
    EXPECT_NEAR(camera->viewportSize_.x, 160.0f / 9.0f, 1e-4f) << "the aspect survived the refused sizes";
}

// An object copy (an archetype spawn, the editor's duplicate) keeps the size, the target and the speed; the
// offset is not copied. A copied target that is deleted later is forgotten by the copy as by the original.
TEST_F(CameraControllerTest, CopiesKeepSizeTargetAndSpeed)
{
    GameObject* target = AddToSpace("Target", glm::vec3(10, 0, 15));
    controller->SetTarget(target);
    controller->SetSpeed(7.5f);
    controller->SetCameraOffset(3, 4);
    GameObject copy("Copy");
    copy.CopyFrom(*cameraObject);
    const CameraController* copied = copy.GetComponent<CameraController>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetCameraTarget(), target);
    EXPECT_EQ(copied->GetCameraTargetName(), "Target");
    EXPECT_EQ(copied->GetCameraSpeed(), 7.5f);
    EXPECT_EQ(copied->GetCameraSize(), controller->GetCameraSize());
    // The original's offset is (3, 4), so a zero here proves that the offset was left out and not
    // just equal by chance.
    EXPECT_EQ(copied->GetCameraOffset(), glm::vec2(0, 0));

    // No step runs after this, so the copy must learn of the deletion by itself and not through
    // the original or an update.
    target->Delete();
    space->DestroyMarked();
    EXPECT_EQ(copied->GetCameraTarget(), nullptr);
}

TEST_F(CameraControllerTest, DestroyedControllerLeavesTheSpacesLogicUpdate)
{
    // The listener belongs to the space, which outlives the controller. A subscription left behind
    // would make the next update call into a destroyed object.
    auto* listener = space->GetComponent<Events::EventListener<Events::LogicUpdate>>();
    EXPECT_EQ(listener->SubscriberCount(), 1u);
    cameraObject->RemoveComponentById(TypeId<CameraController>::id);
    EXPECT_EQ(listener->SubscriberCount(), 0u);
}

TEST_F(CameraControllerTest, LuaClassCameraController)
{
    KestrinTest::LuaTestState lua;
    lua.BindComponentClasses<CameraController>();
    AddToSpace("Player", glm::vec3(4, 0, 15));
    lua.SetGlobal("cc", controller);
    // The lookup by name works from Lua because SetUp has already given the controller its search
    // space. The size is read before SetSize is called and is the default of 70.
    const char* code = "cc:SetSpeed(8); cc:SetCameraOffset(1, 2); cc:SetTargetString('Player');"
                       "assert(cc:GetCameraSpeed() == 8 and cc:GetCameraSize() == 70);"
                       "assert(cc:GetCameraTargetName() == 'Player'); cc:SetSize(10)";
    ASSERT_EQ(lua.Run(code), "");
    EXPECT_EQ(controller->GetCameraSpeed(), 8.0f);
    EXPECT_EQ(controller->GetCameraOffset(), glm::vec2(1, 2));
    // nil clears the target, unlike a name that isn't found. The name then comes back as an empty
    // string and not as nil.
    ASSERT_EQ(lua.Run("cc:SetTarget(nil); assert(cc:GetCameraTarget() == nil and cc:GetCameraTargetName() == '')"), "");
    EXPECT_EQ(controller->GetCameraTarget(), nullptr);
}
