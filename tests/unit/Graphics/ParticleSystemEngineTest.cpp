// Particle systems in a running engine: the frame's AsyncUpdate reaches a woken system in the level space,
// whose update job runs on the engine's queue before the draw; a system out of the main camera's view stays
// frozen; an update still queued for a system that has been deleted does nothing.
#include "Components/LevelLoaderComponent.h"
#include "Core/DynamicJobQueue.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/Transform.h"
#include "Engine.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/ParticleSystem.h"

#include "support/WindowedEngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace KestrinEngine;

namespace {

class ParticleSystemEngineTest : public KestrinTest::WindowedEngineTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(WindowedEngineTest::SetUp());
        GameObject* space = engine_->GetSpace();
        // A menu level: losing focus under a bare X server never pauses it.
        space->SetName("Main Menu");
        space->AddComponent<LevelLoaderComponent>()->SetEngine(engine_.get());
        // The main camera's component (got, or added where the engine has not given it one).
        engine_->GetCamera()->AddComponent<CameraComponent>();
    }

    // A woken emitter of long-lived particles in the level space, in front of the main camera.
    ParticleSystem* AddEmitter()
    {
        GameObject* object = engine_->CreateObject("Emitter");
        const glm::vec3 camera = engine_->GetCamera()->GetComponent<Transform>()->GetTranslation();
        object->GetComponent<Transform>()->SetTranslation(glm::vec3(camera.x, camera.y, 1.0f));
        ParticleSystem* system = object->AddComponent<ParticleSystem>();
        system->SetLifeTime(1000.0f, 1000.0f);
        system->SetEmitRate(2000.0f);
        object->SendAwake();
        return system;
    }

    // Runs frames until the system holds particles (a frame may be too short to emit), under a generous limit.
    void FramesUntilBorn(const ParticleSystem* system)
    {
        for (int i = 0; i < 500 && system->GetParticles().empty(); ++i)
            engine_->RunFrame();
    }
};

TEST_F(ParticleSystemEngineTest, VisibleSystemIsUpdatedOnTheJobQueueEachFrame)
{
    ParticleSystem* system = AddEmitter();
    FramesUntilBorn(system);
    ASSERT_FALSE(system->GetParticles().empty());
    const float age = system->GetParticles()[0].age;
    const std::size_t count = system->GetParticles().size();
    for (int i = 0; i < 500 && system->GetParticles()[0].age == age; ++i)
        engine_->RunFrame();
    EXPECT_GT(system->GetParticles()[0].age, age) << "aged in a later frame";
    EXPECT_GT(system->GetParticles().size(), count);
}

TEST_F(ParticleSystemEngineTest, SystemOutOfViewIsFrozen)
{
    ParticleSystem* system = AddEmitter();
    FramesUntilBorn(system);
    ASSERT_FALSE(system->GetParticles().empty());
    system->GetOwner()->GetComponent<Transform>()->SetX(1.0e5f);
    const std::vector<Particle> before = system->GetParticles();
    for (int i = 0; i < 5; ++i)
        engine_->RunFrame();
    ASSERT_EQ(system->GetParticles().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(system->GetParticles()[i].age, before[i].age);
}

TEST_F(ParticleSystemEngineTest, UpdateQueuedForADeletedSystemDoesNothing)
{
    ParticleSystem* kept = AddEmitter();
    ParticleSystem* deleted = AddEmitter();
    GameObject* space = engine_->GetSpace();
    // A queue that is not started runs its jobs in the thread that waits for them.
    ThreadPool::DynamicJobQueue queue(1);
    Events::SendEvent(space, Events::AsyncUpdate{&queue, 0.25f});
    EXPECT_EQ(queue.PendingJobs(), 2);
    GameObject* object = deleted->GetOwner();
    space->RemoveChild(object);
    delete object;
    queue.WaitForCompletion();
    EXPECT_FALSE(kept->GetParticles().empty());
}

} // namespace
