// Kill boxes and the outline they and the sound triggers draw: subscriptions made at Awake and left in the
// destructor, contacts from either side with any object, and the outline's rectangle (the object's own,
// rotated, not its collider's box).
#include "Components/KillBox.h"
#include "Components/ObjectOutline.h"
#include "Core/EventListener.h"
#include "Core/Transform.h"
#include "support/PhysicsScene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace KestrinEngine;
using KestrinTest::PhysicsScene;

TEST(KillBox, SubscribesWhenWokenAndLeavesWhenRemoved)
{
    PhysicsScene scene;
    GameObject* hazard = scene.AddBox("spikes", {0.0f, 0.0f}, {2.0f, 2.0f});
    hazard->AddComponent<KillBox>();
    EXPECT_EQ(scene.Space().GetComponent<Events::EventListener<Events::EditorDraw>>(), nullptr);
    GameObject* player = scene.AddBox("Idrazel", {0.0f, 0.5f}, {1.0f, 1.0f}, PhysicsScene::Body::Moving);
    scene.Wake();
    auto* draw = scene.Space().GetComponent<Events::EventListener<Events::EditorDraw>>();
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->SubscriberCount(), 1u);
    // Contacts from the real pass and from either side reach it; no camera, so nothing is drawn.
    scene.CollisionPass();
    Events::SendEvent(hazard, Events::CollisionStarted{hazard, player, {}});
    Events::SendEvent(hazard, Events::CollisionStarted{player, hazard, {}});
    Events::SendEvent(&scene.Space(), Events::EditorDraw{0.0f, 1.0f, nullptr});
    EXPECT_FALSE(player->IsMarkedForDestruction());
    hazard->RemoveComponentById(TypeId<KillBox>::id);
    EXPECT_EQ(draw->SubscriberCount(), 0u);
    Events::SendEvent(hazard, Events::CollisionStarted{hazard, player, {}});
}

TEST(ObjectOutline, IsTheObjectsOwnRotatedRectangle)
{
    GameObject object("hazard");
    Transform* transform = object.GetComponent<Transform>();
    transform->SetTranslation(glm::vec3(3.0f, 4.0f, 5.0f));
    transform->SetRotation(1.5707964f);
    transform->SetScale(glm::vec2(2.0f, 6.0f));
    const glm::mat4 model = ObjectOutline::ModelOf(object);
    // The quad's corner (0.5, 0.5) lands at the centre plus the rotated half size.
    const glm::vec4 corner = model * glm::vec4(0.5f, 0.5f, 0.0f, 1.0f);
    EXPECT_NEAR(corner.x, 3.0f - 3.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 4.0f + 1.0f, 1e-5f);
    EXPECT_NEAR(corner.z, 5.0f, 1e-5f);
}
