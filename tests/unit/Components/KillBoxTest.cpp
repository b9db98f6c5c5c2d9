// Kill boxes and the outline they and the sound triggers draw: subscriptions made at Awake and left in the
// destructor, contacts from either side with any object, the player's death as the game's player script
// sees it, and the outline's rectangle (the object's own, rotated, not its collider's box).
#include "Components/KillBox.h"
#include "Components/ObjectOutline.h"
#include "Core/EventListener.h"
#include "Core/Messages.h"
#include "Core/Transform.h"
#include "Engine.h"
#include "Graphics/DrawEvents.h"
#include "Scripting/LuaComponent.h"
#include "support/PhysicsScene.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"
#include "support/WindowedEngineTest.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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
    hazard->RemoveComponentById(TypeId<KillBox>::id);
    EXPECT_EQ(draw->SubscriberCount(), 0u);
    Events::SendEvent(hazard, Events::CollisionStarted{hazard, player, {}});
}

namespace {

// A running engine in a copy of the test project with the game's scripts: a kill box is
// seen to kill the way the game sees it, by the player script bringing the player back to where it started.
class KillBoxEngineTest : public KestrinTest::WindowedEngineTest {
protected:
    // The test project with the game's scripts (its start-up scripts and its player controller) and the
    // game's shaders, which a script's load brings in with everything else queued.
    static bool CopyProject(const KestrinTest::TemporaryFolder& folder)
    {
        using Options = std::filesystem::copy_options;
        const std::filesystem::path game = std::filesystem::path(KESTRIN_SOURCE_DIR) / "Resources";
        std::error_code error;
        std::filesystem::copy(KESTRIN_TEST_DATA_DIR "/Project", folder.Path(), Options::recursive, error);
        if (!error)
            std::filesystem::copy(game / "Scripts", folder / "Resources/Scripts",
                                  Options::recursive | Options::overwrite_existing, error);
        if (!error)
            std::filesystem::copy(game / "Shaders", folder / "Resources/Shaders",
                                  Options::recursive | Options::skip_existing, error);
        return !error;
    }

    void SetUp() override
    {
        ASSERT_TRUE(copied_);
        ASSERT_NO_FATAL_FAILURE(WindowedEngineTest::SetUp());
        SetMessageSink([this](const std::string& text, int) { messages_.push_back(text); });
        space_ = engine_->GetSpace();
    }

    GameObject* AddBox(const std::string& name, glm::vec2 position, glm::vec2 size)
    {
        GameObject* object = space_->AddChild(new GameObject(name));
        object->GetComponent<Transform>()->SetTranslation(glm::vec3(position, 0.0f));
        object->GetComponent<Transform>()->SetScale(size);
        object->AddComponent<BoxColliderComp>()->collider_scale_ = glm::vec2(1.0f);
        return object;
    }

    int Respawns() const
    {
        return static_cast<int>(std::count(messages_.begin(), messages_.end(), "Idrazel respawned"));
    }
    void Logic() { Events::SendEvent(space_, Events::LogicUpdate{1.0 / 60.0, 1.0, nullptr, nullptr}); }

    KestrinTest::TemporaryFolder project_;
    bool copied_ = CopyProject(project_);
    KestrinTest::ScopedWorkingDirectory inProject_{project_.Path()};
    std::vector<std::string> messages_;
    GameObject* space_ = nullptr;
};

} // namespace

TEST_F(KillBoxEngineTest, TouchingAKillBoxMakesThePlayerScriptRespawnThePlayer)
{
    GameObject* player = AddBox("Idrazel", {0.0f, 20.0f}, {4.0f, 4.0f});
    player->AddComponent<RigidBody>();
    player->AddComponent(std::string("PlayerController"));
    GameObject* spikes = AddBox("Spikes", {0.0f, -50.0f}, {20.0f, 4.0f});
    spikes->AddComponent<KillBox>();
    GameObject* wall = AddBox("Wall", {40.0f, 0.0f}, {4.0f, 40.0f});
    for (GameObject* object : {player, spikes, wall})
        object->SendAwake();
    Logic();
    ASSERT_EQ(Respawns(), 0) << "the player script runs and is alive";

    // Touching something else kills nobody.
    player->GetComponent<Transform>()->SetTranslation(glm::vec3(38.0f, 0.0f, 0.0f));
    Events::SendEvent(space_, Events::CollisionUpdate{});
    Logic();
    EXPECT_EQ(Respawns(), 0);

    // Into the spikes: the contact pass tells both objects, the player script dies, and at its next logic
    // step it puts the player back where it started.
    player->GetComponent<Transform>()->SetTranslation(glm::vec3(0.0f, -48.0f, 0.0f));
    Events::SendEvent(space_, Events::CollisionUpdate{});
    EXPECT_EQ(Respawns(), 0);
    Logic();
    EXPECT_EQ(Respawns(), 1) << testing::PrintToString(messages_);
    EXPECT_EQ(player->GetComponent<Transform>()->GetTranslation(), glm::vec3(0.0f, 20.0f, 0.0f));

    // A contact reported with the kill box as Owner and the player as CollidedWith kills just the same.
    Events::SendEvent(spikes, Events::CollisionStarted{spikes, player, {}});
    Events::SendEvent(player, Events::CollisionStarted{spikes, player, {}});
    Logic();
    EXPECT_EQ(Respawns(), 2);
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
