// The gameplay outlines under GL: kill boxes red and sound triggers yellow around their object's own
// rectangle, through the event's camera, as lines; the drop platforms' and launchers' debug shapes draw
// without GL errors when their flag is set.
#include "Components/BoxColliderComp.h"
#include "Components/DropTrigger.h"
#include "Components/KillBox.h"
#include "Components/Projectile.h"
#include "Components/RigidBody.h"
#include "Components/TriggerComponent.h"
#include "Core/ArchetypeManager.h"
#include "Core/EventListener.h"
#include "Core/ResourceManager.h"
#include "Core/ScopedMessageSink.h"
#include "Core/Transform.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/Shader.h"
#include "support/ScopedArchetypes.h"
#include "support/SourceResourcesGLTest.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

using namespace KestrinEngine;

namespace {

// Draws gameplay outlines into a small off-screen target and reads single pixels back. The objects
// stand in space_, while the camera belongs to an object outside it and travels inside the draw
// event. Each test sends its event to space_, from where it reaches the components, then checks
// pixels, collected GL error output or the place of the prototype. Shaders must be loaded before
// the first draw, and the tests put back the GL program they changed.
class GameplayDebugDraw : public KestrinTest::SourceResourcesGLTest {
protected:
    // An object of the space at depth 5, which the camera's depth range keeps.
    GameObject* Add(const char* name)
    {
        GameObject* object = space_.AddChild(new GameObject(name));
        object->GetComponent<Transform>()->SetTranslation(glm::vec3(0.0f, 0.0f, 5.0f));
        return object;
    }
    // The unit quad spans -0.5..0.5 of the camera's -1..1 view: its edges fall near columns 16 and 48.
    bool LineNear(const KestrinTest::OffscreenTarget& target, int column, const KestrinTest::Pixel& colour) const
    {
        // Five columns are searched, since a line may be rasterised slightly beside its exact
        // place. Row 32 is the middle of the target, far from the horizontal edges near rows 16
        // and 48.
        for (int x = column - 2; x <= column + 2; ++x)
            if (target.ReadPixel(x, 32) == colour)
                return true;
        return false;
    }

    GameObject space_{"Space"};
    GameObject cameraObject_{"Camera"};
};

} // namespace

TEST_F(GameplayDebugDraw, KillBoxesAndTriggersOutlineTheirObjects)
{
    CameraComponent* camera = cameraObject_.AddComponent<CameraComponent>();
    GameObject* hazard = Add("spikes");
    hazard->AddComponent<KillBox>();
    hazard->SendAwake();
    // Requested and loaded here, so that the shader is ready for the very first draw.
    resources_.GetShader("SolidColor");
    resources_.LoadQueued();

    KestrinTest::OffscreenTarget target(64, 64);
    // With depth test and blending off, a line's colour arrives unchanged. LineNear compares
    // pixels for equality and would miss a blended one.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    const KestrinTest::Pixel black(0, 0, 0, 255);
    const struct {
        glm::vec4 colour;
        KestrinTest::Pixel pixel;
    } outlines[] = {{glm::vec4(1, 0, 0, 1), KestrinTest::Pixel(255, 0, 0, 255)},
                    {glm::vec4(1, 1, 0, 1), KestrinTest::Pixel(255, 255, 0, 255)}};
    for (const auto& outline : outlines) {
        target.Clear();
        // Red has to come first: the yellow pass removes the kill box for good. Both objects stand
        // in the same place, so a kill box left there would draw over the same columns.
        if (outline.colour.g == 0.0f) {
            Events::SendEvent(&space_, Events::EditorDraw{0.0f, 1.0f, camera});
        } else {
            hazard->RemoveComponentById(TypeId<KillBox>::id);
            Add("chime")->AddComponent<TriggerComponent>();
            ScopedMessageSink streams;
            Events::SendEvent(&space_, Events::EditorDraw{0.0f, 1.0f, camera});
            EXPECT_EQ(streams.TakeOutput(), "") << "no GL error";
        }
        EXPECT_TRUE(LineNear(target, 16, outline.pixel));
        EXPECT_TRUE(LineNear(target, 48, outline.pixel));
        // Off the lines (the quad's two triangles also show their shared diagonal).
        EXPECT_EQ(target.ReadPixel(32, 22), black) << "an outline, not a filled box";
    }
    // Program and line width belong to the GL context and would carry over into later drawing.
    glUseProgram(0);
    glLineWidth(1.0f);
}

TEST_F(GameplayDebugDraw, DropAndLauncherShapesDrawWithTheirFlag)
{
    CameraComponent* camera = cameraObject_.AddComponent<CameraComponent>();
    KestrinTest::ScopedArchetypes archetypes(space_);
    archetypes.Add("Ledge")->AddComponent<RigidBody>();
    GameObject* trigger = Add("trigger");
    trigger->AddComponent<BoxColliderComp>()->collider_scale_ = glm::vec2(1.0f);
    DropTrigger* drop = trigger->AddComponent<DropTrigger>();
    drop->archetype_ = "Ledge";
    // The trigger stands at (0, 0, 5), so a platform belongs at (0.5, 0.5). Its depth is twice
    // this z, 2 * 2 = 4, and the trigger's own 5 does not enter.
    drop->platformPos_ = glm::vec3(0.5f, 0.5f, 2.0f);
    drop->platformScale_ = glm::vec2(1.0f, 0.2f);
    Projectile* launcher = Add("launcher")->AddComponent<Projectile>();
    launcher->end_ = glm::vec3(0.5f, 0.0f, 0.0f);
    space_.SendAwake();
    for (GameObject* child : space_.GetChildren())
        child->SendAwake();
    resources_.LoadQueued();

    KestrinTest::OffscreenTarget target(64, 64);
    target.Clear();
    Events::DebugDraw flags{};
    flags.camera = camera;
    flags.showProfiler = 0;
    Events::SendEvent(&space_, flags);
    // The debug shape is drawn by moving the archetype's prototype itself, so its translation
    // tells whether drawing took place.
    EXPECT_EQ(archetypes.Manager().Table()["Ledge"]->GetComponent<Transform>()->GetTranslation(), glm::vec3(0.0f))
        << "nothing moved without the flag";
    flags.showProfiler = DropTrigger::debugShapesFlag;
    ScopedMessageSink streams;
    Events::SendEvent(&space_, flags);
    EXPECT_EQ(streams.TakeOutput(), "") << "no GL error";
    // The prototype stands where a platform would.
    EXPECT_EQ(archetypes.Manager().Table()["Ledge"]->GetComponent<Transform>()->GetTranslation(),
              glm::vec3(0.5f, 0.5f, 4.0f));
    glUseProgram(0);
}
