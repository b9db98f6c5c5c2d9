// Particle systems on screen: an additive emitter brightens the centre where a dim alpha-blended one does
// not, the picture is black again once a disabled emitter's particles have died, and the instanced draw leaves
// the shared unit quad as sprites expect it.
#include "Graphics/CameraComponent.h"
#include "Graphics/Mesh.h"
#include "Graphics/ParticleBuffers.h"
#include "Graphics/ParticleSystem.h"
#include "Graphics/Shader.h"

#include "support/RenderScene.h"

#include <gtest/gtest.h>

#include <string>

using namespace KestrinEngine;
using KestrinTest::Pixel;

namespace {

constexpr float Sixtieth = 1.0f / 60.0f;

class ParticleDrawTest : public KestrinTest::RenderScene {
protected:
    // The draws made the shared buffers and the unit quad in the test context: later engines in this process
    // make their own in theirs.
    void TearDown() override
    {
        RenderScene::TearDown();
        ParticleBuffers::Release();
        ReleaseQuadMeshes();
    }

    // An emitter at the origin whose particles sit still on it: 10 per update, each 4 units wide, living 0.1 s,
    // in a dim grey.
    ParticleSystem* AddEmitter(bool additive)
    {
        ParticleSystem::SeedRandom(99);
        GameObject* object = AddObject("Emitter", glm::vec3(0, 0, 10), glm::vec2(2, 2));
        ParticleSystem* system = object->AddComponent<ParticleSystem>();
        system->SetTexture("DEMO_White.png");
        system->additive_ = additive;
        system->SetColorStart(0.2f, 0.2f, 0.2f, 1.0f);
        system->SetColorEnd(0.2f, 0.2f, 0.2f, 1.0f);
        system->scale_min_ = system->scale_max_ = 8.0f;
        system->SetLifeTime(0.2f, 0.2f);
        system->SetEmitRate(600.0f);
        LoadAll();
        return system;
    }

    // One camera frame with only the emitter in it, drawn as the draw step does once the main camera sees it.
    void RenderParticles(ParticleSystem* system)
    {
        ClearDefaultFramebuffer();
        camera_->BeginFrame();
        glClear(GL_DEPTH_BUFFER_BIT);
        system->DrawWithBlending(camera_);
        camera_->PostProcess();
        glFinish();
    }

    static int Brightness(const Pixel& p) { return (p.r + p.g + p.b) / 3; }
    static std::string Text(const Pixel& p) { return testing::PrintToString(p); }
};

TEST_F(ParticleDrawTest, AdditiveEmitterBrightensTheCentreAndDisabledGoesBlackAgain)
{
    ParticleSystem* system = AddEmitter(true);
    ASSERT_TRUE(system->GetShader()->IsLoaded());
    system->Update(Sixtieth);
    ASSERT_EQ(system->GetParticles().size(), 10u);
    RenderParticles(system);
    EXPECT_GT(Brightness(PixelAt(0, 0)), 180) << Text(PixelAt(0, 0));
    EXPECT_LT(Brightness(PixelAt(8, 8)), 10) << "outside the particles";

    system->Disable();
    for (int i = 0; i < 10 && !system->GetParticles().empty(); ++i)
        system->Update(Sixtieth);
    ASSERT_TRUE(system->GetParticles().empty());
    RenderParticles(system);
    EXPECT_LT(Brightness(PixelAt(0, 0)), 10) << Text(PixelAt(0, 0));
}

TEST_F(ParticleDrawTest, AlphaBlendedEmitterStaysAsDimAsOneParticle)
{
    ParticleSystem* system = AddEmitter(false);
    system->Update(Sixtieth);
    ASSERT_EQ(system->GetParticles().size(), 10u);
    RenderParticles(system);
    const int centre = Brightness(PixelAt(0, 0));
    EXPECT_GT(centre, 10) << "drawn";
    EXPECT_LT(centre, 120) << "ten layers of one grey are that grey";
}

TEST_F(ParticleDrawTest, InstanceAttributesAreSwitchedOffOnTheSharedQuadAfterTheDraw)
{
    ParticleSystem* system = AddEmitter(true);
    system->Update(Sixtieth);
    RenderParticles(system);
    glBindVertexArray(GetQuadMesh(1, 1)->vao_);
    for (GLuint attribute = 2; attribute <= 6; ++attribute) {
        GLint enabled = 1;
        GLint divisor = 1;
        glGetVertexAttribiv(attribute, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        glGetVertexAttribiv(attribute, GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &divisor);
        EXPECT_EQ(enabled, 0) << "attribute " << attribute;
        EXPECT_EQ(divisor, 0) << "attribute " << attribute;
    }
    GLint positions = 0;
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &positions);
    EXPECT_EQ(positions, 1) << "the quad's own attributes stay";
    glBindVertexArray(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
