// The drop shadow: which boxes below an object catch it, how faint it is at a distance, and where and how
// bright it lands on screen.
#include "Components/ShadowComponent.h"
#include "Components/BoxColliderComp.h"
#include "Components/RigidBody.h"
#include "Core/EventListener.h"
#include "Core/Transform.h"
#include "Graphics/Texture.h"

#include "support/RenderScene.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace KestrinEngine;

namespace {

// A white, opaque "shadow.png", so that what reaches the screen is the shadow's alpha alone.
class ShadowComponentTest : public KestrinTest::RenderScene {
protected:
    std::filesystem::path ResourceRoot() const override
    {
        return FlatTextureResources(folder_.Path(), {{"shadow.png", {255, 255, 255}}});
    }

    // A box object whose collider spans the object's scale.
    GameObject* AddBox(const std::string& name, const glm::vec3& position, const glm::vec2& scale)
    {
        GameObject* box = AddObject(name, position, scale);
        BoxColliderComp* collider = box->AddComponent<BoxColliderComp>();
        collider->collider_scale_ = glm::vec2(1, 1);
        return box;
    }

    // The object that casts, `height` above the top edge of a 20 x 10 ground box whose top lies at y 0.
    ShadowComponent* Caster(float height, float x = 0.0f)
    {
        GameObject* object = AddObject("Caster", glm::vec3(x, height, 10), glm::vec2(2, 2));
        return object->AddComponent<ShadowComponent>();
    }

    KestrinTest::TemporaryFolder folder_;
};

} // namespace

TEST_F(ShadowComponentTest, DefaultsAndFading)
{
    ShadowComponent* shadow = Caster(3);
    EXPECT_EQ(shadow->GetTexture()->GetName(), "shadow.png");
    EXPECT_EQ(shadow->ShadowMaxDistance, 25.0f);
    EXPECT_NEAR(shadow->AlphaAt(std::sqrt(9.25f)), 0.7905f, 1e-4f);
    EXPECT_NEAR(shadow->AlphaAt(0.5f), 0.882f, 1e-5f);
    EXPECT_EQ(shadow->AlphaAt(25.0f), 0.0f) << "at the reach it has vanished";
    EXPECT_EQ(shadow->AlphaAt(30.0f), 0.0f);
}

TEST_F(ShadowComponentTest, SurfaceIsTheNearestSolidEdgeBelow)
{
    AddBox("Ground", glm::vec3(0, -5, 10), glm::vec2(20, 10));
    struct Case {
        const char* name;
        glm::vec3 caster;
        bool found;
        float y;
    };
    for (const Case& c : std::vector<Case>{{"3 above the top edge", {0.5f, 3, 10}, true, 0},
                                           {"resting on the top edge", {1, 0, 10}, true, 0},
                                           {"inside the box: its bottom edge", {2, -4, 10}, true, -10},
                                           {"beyond the reach", {0, 25.5f, 10}, false, 0},
                                           {"beside the box", {10.5f, 3, 10}, false, 0},
                                           {"below the box", {0, -10.5f, 10}, false, 0}}) {
        GameObject* caster = AddObject("Caster", c.caster, glm::vec2(2, 2));
        ShadowComponent* shadow = caster->AddComponent<ShadowComponent>();
        const ShadowComponent::Surface surface = shadow->FindSurfaceBelow();
        EXPECT_EQ(surface.object != nullptr, c.found) << c.name;
        if (c.found) {
            EXPECT_FLOAT_EQ(surface.point.y, c.y) << c.name;
            EXPECT_FLOAT_EQ(surface.point.x, c.caster.x) << c.name;
            EXPECT_FLOAT_EQ(surface.point.z, c.caster.z) << c.name;
        }
        caster->Delete();
        space_->DestroyMarked();
    }
}

TEST_F(ShadowComponentTest, MovingGhostOwnAndNestedBoxesAreIgnored)
{
    ShadowComponent* shadow = Caster(3, 1.0f);
    shadow->GetOwner()->AddComponent<BoxColliderComp>()->collider_scale_ = glm::vec2(1, 1);
    EXPECT_EQ(shadow->FindSurfaceBelow().object, nullptr) << "its own box";

    AddBox("Moving", glm::vec3(1, 1, 10), glm::vec2(4, 1))->AddComponent<RigidBody>();
    AddBox("Ghost", glm::vec3(1, 1.5f, 10), glm::vec2(4, 1))->GetComponent<BoxColliderComp>()->Ghost = true;
    GameObject* group = AddObject("Group", glm::vec3(0, 0, 10));
    GameObject* nested = new GameObject("Nested");
    group->AddChild(nested);
    nested->GetComponent<Transform>()->SetTranslation(glm::vec3(1, 2, 10));
    nested->GetComponent<Transform>()->SetScale(glm::vec2(4, 1));
    nested->AddComponent<BoxColliderComp>()->collider_scale_ = glm::vec2(1, 1);
    EXPECT_EQ(shadow->FindSurfaceBelow().object, nullptr);

    GameObject* still = AddBox("Still", glm::vec3(1, -1, 10), glm::vec2(4, 1));
    still->AddComponent<RigidBody>()->static_ = true;
    EXPECT_EQ(shadow->FindSurfaceBelow().object, still) << "a static body casts";
}

TEST_F(ShadowComponentTest, TiesKeepTheEarlierBoxAndTheOriginIsNoPoint)
{
    ShadowComponent* shadow = Caster(3, 1.0f);
    GameObject* first = AddBox("First", glm::vec3(1, -0.5f, 10), glm::vec2(4, 1));
    AddBox("Second", glm::vec3(1, -0.5f, 10), glm::vec2(6, 1));
    EXPECT_EQ(shadow->FindSurfaceBelow().object, first);

    // Straight above the origin the top edge at y 0 meets the segment at (0, 0): not a candidate, so the
    // box's bottom edge is the surface.
    ShadowComponent* overOrigin = Caster(3, 0.0f);
    EXPECT_EQ(overOrigin->FindSurfaceBelow().object, first);
    EXPECT_FLOAT_EQ(overOrigin->FindSurfaceBelow().point.y, -1.0f);
}

TEST_F(ShadowComponentTest, ShadowLandsOnTheEdgeWithTheAlphaOfItsDistance)
{
    AddBox("Ground", glm::vec3(0, -5, 10), glm::vec2(20, 10));
    ShadowComponent* shadow = Caster(3, 2.0f);
    LoadAll();
    WakeAll();
    Render();
    // 3 above the edge: distance sqrt(9.25), the shadow centred a quarter of it to the left of x 2, 2 units
    // wide and 10 high around the edge.
    const float distance = std::sqrt(9.25f);
    const float centre = 2.0f - 0.25f * distance;
    const float alpha = shadow->AlphaAt(distance);
    // Blended over the cleared target the scene holds (alpha, alpha x alpha); the final pass tone-maps the
    // colour (exposure 1.2, gamma 1.2) and blends it onto the black window with that alpha.
    const float mapped = std::pow(1.0f - std::exp(-alpha * 1.2f), 1.0f / 1.2f);
    const int expected = static_cast<int>(std::lround(255.0f * mapped * alpha * alpha));
    const KestrinTest::Pixel on = PixelAt(centre, -3.0f);
    EXPECT_NEAR(on.r, expected, 5);
    EXPECT_NEAR(on.g, expected, 5);
    EXPECT_NEAR(PixelAt(centre, 3.0f).r, expected, 5) << "it reaches above the edge too";
    EXPECT_EQ(PixelAt(centre + 1.5f, -3.0f).r, 0) << "as wide as the object";
    EXPECT_EQ(PixelAt(centre, -6.0f).r, 0) << "ten units tall";

    shadow->GetOwner()->GetComponent<Transform>()->SetY(30.0f);
    Render();
    EXPECT_EQ(PixelAt(centre, -3.0f).r, 0) << "out of reach: no shadow";
}
