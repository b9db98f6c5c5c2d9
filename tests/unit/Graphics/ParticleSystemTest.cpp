// Particle systems without a window: births per update for a few emission rates, the ranges a birth draws
// from, the force and drag integration, lifetimes and removal, the particle cap, Disable and Enable, copies,
// the Lua class, the per-thread random generator and the AsyncUpdate listener while it is sent on another thread. Every
// case seeds the calling thread's generator.
#include "Graphics/ParticleSystem.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "Graphics/GraphicsSettings.h"
#include "support/LuaTestState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <future>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

using namespace KestrinEngine;

namespace {

// Drives particle systems by calling Update directly with fixed time steps and checks the
// resulting particle list, so no window or engine is needed. One Update first makes births, then
// moves and ages all particles, the new ones included, and removes those whose time is up; the
// expected values therefore count the birth update as a full step. Setting a minimum equal to its
// maximum takes the randomness out of a value, and the cases about ranges use many births instead.
// The helpers act on system_, which looping cases point at a fresh system in each round.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ParticleSystem::SeedRandom(1234);
        system_ = object_.AddComponent<ParticleSystem>();
    }
    // The quality factor is shared by all systems, so a case that lowers it would otherwise change
    // the birth counts of the next one.
    void TearDown() override { ParticleQualityFactor = 1.0f; }

    // Particles that outlive every case unless it sets a lifetime.
    void LongLived() { system_->SetLifeTime(100.0f, 100.0f); }
    // One birth in an update of dt, then emission stops.
    void BirthOne(float dt)
    {
        // This asks for 1.5 births per update, which is cut down to 1. Asking for exactly 1 would
        // sit on the edge where rounding could leave the count just below one.
        system_->SetEmitRate(1.5f / dt);
        system_->Update(dt);
        system_->Disable();
    }
    // The number of births at each of `updates` updates of dt (nothing dies meanwhile).
    std::vector<int> BirthsPerUpdate(float dt, int updates)
    {
        std::vector<int> births;
        for (int i = 0; i < updates; ++i) {
            // The difference in size equals the births only while nothing dies, so callers need
            // lifetimes longer than the updates they run.
            const std::size_t before = system_->GetParticles().size();
            system_->Update(dt);
            births.push_back(static_cast<int>(system_->GetParticles().size() - before));
        }
        return births;
    }

    GameObject object_{"Emitter"};
    ParticleSystem* system_ = nullptr;
};

constexpr float Sixtieth = 1.0f / 60.0f;

TEST_F(ParticleSystemTest, NewSystemHasItsDefaultsAndEmitsNothing)
{
    EXPECT_EQ(system_->emit_rate_, 0.0f);
    EXPECT_EQ(system_->texture_, "spiral_cloud_01.png");
    EXPECT_EQ(system_->scale_min_, 2.0f);
    EXPECT_EQ(system_->scale_max_, 5.0f);
    EXPECT_EQ(system_->sys_begin_tint_, glm::vec4(1.0f));
    EXPECT_FALSE(system_->disabled_);
    EXPECT_EQ(system_->GetParticles().capacity(), 100u);
    // Five seconds of updates, so even a very slow default emission would have shown itself.
    for (int i = 0; i < 300; ++i)
        system_->Update(Sixtieth);
    EXPECT_TRUE(system_->GetParticles().empty());
}

TEST_F(ParticleSystemTest, BirthsPerUpdateFollowTheRateAndQuality)
{
    struct Case {
        float rate;
        float quality;
        std::vector<int> births;
    };
    // At 10 per second, six updates gather 0.1 s, which does not exceed 1 / 10, so the seventh
    // gives birth. At 150 per second each update is due 2.5 births and makes 2: the lost half is
    // not carried over, or some updates would show 3.
    const Case cases[] = {
        // Below one per update the gathered time must exceed 1 / rate and restarts at 0 after a birth.
        {10.0f, 1.0f, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
        {60.0f, 1.0f, {1, 1, 1, 1}},
        {120.0f, 1.0f, {2, 2, 2, 2}},
        {150.0f, 1.0f, {2, 2, 2, 2}},
        // Half quality halves the rate.
        {120.0f, 0.5f, {1, 1, 1, 1}},
        {-60.0f, 1.0f, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " quality " << c.quality);
        // A fresh system per case starts with an empty list and timer; leftover gathered time
        // would shift the births of the slow rate.
        GameObject object("Emitter");
        system_ = object.AddComponent<ParticleSystem>();
        LongLived();
        ParticleQualityFactor = c.quality;
        system_->SetEmitRate(c.rate);
        EXPECT_EQ(BirthsPerUpdate(Sixtieth, static_cast<int>(c.births.size())), c.births);
        if (c.rate * c.quality * Sixtieth >= 1.0f) {
            EXPECT_EQ(system_->GetEmitTimer(), 0.0f) << "the timer is only for rates below one per update";
        }
    }
}

TEST_F(ParticleSystemTest, BirthsDrawLifetimeAndSizeFromHalfTheirRanges)
{
    struct Case {
        float quality;
        float smallest;
        float largest;
    };
    // The default sizes of 2 to 5 are halved to 1 to 2.5 at full quality. At half quality they are
    // also enlarged by 4 / 3, which gives 4 / 3 to 10 / 3, so fewer particles are drawn larger.
    for (const Case& c : {Case{1.0f, 1.0f, 2.5f}, Case{0.5f, 4.0f / 3.0f, 10.0f / 3.0f}}) {
        SCOPED_TRACE(testing::Message() << "quality " << c.quality);
        GameObject object("Emitter");
        system_ = object.AddComponent<ParticleSystem>();
        ParticleQualityFactor = c.quality;
        // Dividing by the quality cancels its effect on the rate, so both cases get about the same
        // number of samples: 1000000 * 0.5 * 0.001 is 500.
        system_->SetEmitRate(500000.0f / c.quality);
        system_->Update(1.0f / 1000.0f); // 500 births, aged 1 ms
        float minScale = 100.0f, maxScale = 0.0f, minLife = 100.0f, maxLife = 0.0f;
        ASSERT_GT(system_->GetParticles().size(), 400u);
        for (const Particle& particle : system_->GetParticles()) {
            minScale = std::min(minScale, particle.scale);
            maxScale = std::max(maxScale, particle.scale);
            minLife = std::min(minLife, particle.lifetime);
            maxLife = std::max(maxLife, particle.lifetime);
        }
        EXPECT_GE(minScale, c.smallest - 1e-4f);
        EXPECT_LE(maxScale, c.largest + 1e-4f);
        // With some 500 uniform draws it is practically certain that some land this close to each
        // end of the range.
        EXPECT_LT(minScale, c.smallest + 0.1f) << "the range is used, not one value";
        EXPECT_GT(maxScale, c.largest - 0.1f);
        // The lifetime bounds are the same for both cases: quality changes the size of a particle
        // but not how long it lives.
        EXPECT_GE(minLife, 0.05f - 1e-6f);
        EXPECT_LE(maxLife, 0.25f + 1e-6f);
        EXPECT_LT(minLife, 0.07f);
        EXPECT_GT(maxLife, 0.23f);
    }
}

TEST_F(ParticleSystemTest, BirthVelocityAndPositionAreTurnedWithTheObjectAndYIsNegated)
{
    struct Case {
        float rotation;
        glm::vec2 velocity;
    };
    // The negation comes before the turn. The velocity (0, 1) becomes (0, -1), and a quarter turn
    // anticlockwise makes that (1, 0); turning first would give (-1, 0) instead.
    for (const Case& c : {Case{0.0f, {0.0f, -1.0f}}, Case{std::numbers::pi_v<float> / 2.0f, {1.0f, 0.0f}}}) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation);
        GameObject object("Emitter");
        object.GetComponent<Transform>()->SetRotation(c.rotation);
        system_ = object.AddComponent<ParticleSystem>();
        LongLived();
        // Velocity is taken from its range at full value, unlike lifetime, size and start
        // position, which are halved.
        system_->SetVelocityMin(0.0f, 1.0f);
        system_->SetVelocityMax(0.0f, 1.0f);
        system_->SetEmitRate(60.0f);
        system_->Update(Sixtieth);
        ASSERT_EQ(system_->GetParticles().size(), 1u);
        const Particle& particle = system_->GetParticles()[0];
        EXPECT_NEAR(particle.velocity.x, c.velocity.x, 1e-5f);
        EXPECT_NEAR(particle.velocity.y, c.velocity.y, 1e-5f);
        EXPECT_NEAR(particle.position.x, c.velocity.x * Sixtieth, 1e-5f) << "moved once by its velocity";
        EXPECT_NEAR(particle.position.y, c.velocity.y * Sixtieth, 1e-5f);
    }
}

TEST_F(ParticleSystemTest, BirthPositionsLieWithinHalfTheStartRange)
{
    LongLived();
    system_->start_position_min_ = glm::vec2(-2.0f, -2.0f);
    system_->start_position_max_ = glm::vec2(2.0f, 2.0f);
    // 60000 / 60 gives 1000 births in one update, enough to come near the ends of the halved range
    // of -1 to 1.
    system_->SetEmitRate(60000.0f);
    system_->Update(Sixtieth);
    ASSERT_EQ(system_->GetParticles().size(), 1000u);
    glm::vec2 low(10.0f), high(-10.0f);
    for (const Particle& particle : system_->GetParticles()) {
        low = glm::min(low, particle.position);
        high = glm::max(high, particle.position);
    }
    EXPECT_GE(low.x, -1.0f);
    EXPECT_GE(low.y, -1.0f);
    EXPECT_LE(high.x, 1.0f);
    EXPECT_LE(high.y, 1.0f);
    EXPECT_LT(low.x, -0.9f);
    EXPECT_GT(high.y, 0.9f);
}

TEST_F(ParticleSystemTest, ForceAndDragIntegrateOncePerUpdate)
{
    struct Case {
        glm::vec2 force;
        glm::vec2 drag;
        glm::vec2 birthVelocity;
        // The velocity after each of three updates, the birth update included.
        std::vector<glm::vec2> velocities;
    };
    const float dt = 0.1f;
    // A force of 1 over 0.1 s changes the velocity by 0.2, so it counts double, and its y is
    // negated like that of the birth velocity. Drag is a fraction lost per update and is not
    // scaled by dt. In the last row the speed goes (0 + 0.2) * 0.5 = 0.1, then (0.1 + 0.2) * 0.5 =
    // 0.15, then 0.175.
    const Case cases[] = {
        {{0.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {{0.0f, -0.2f}, {0.0f, -0.4f}, {0.0f, -0.6f}}},
        {{1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {{0.2f, 0.0f}, {0.4f, 0.0f}, {0.6f, 0.0f}}},
        // The drag multiplies by 0.9 after the force is added.
        {{0.0f, 0.0f}, {0.1f, 0.1f}, {1.0f, -2.0f}, {{0.9f, 1.8f}, {0.81f, 1.62f}, {0.729f, 1.458f}}},
        {{0.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {{0.0f, -0.1f}, {0.0f, -0.15f}, {0.0f, -0.175f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "force " << c.force.x << "," << c.force.y << " drag " << c.drag.x);
        GameObject object("Emitter");
        system_ = object.AddComponent<ParticleSystem>();
        LongLived();
        system_->global_force_ = c.force;
        system_->drag_ = c.drag;
        system_->SetVelocityMin(c.birthVelocity.x, c.birthVelocity.y);
        system_->SetVelocityMax(c.birthVelocity.x, c.birthVelocity.y);
        glm::vec2 position(0.0f);
        bool born = false;
        for (const glm::vec2& expected : c.velocities) {
            // Only the first step may give birth. BirthOne leaves the system disabled, so the
            // plain updates after it go on moving that same particle.
            if (!born)
                BirthOne(dt);
            else
                system_->Update(dt);
            born = true;
            ASSERT_EQ(system_->GetParticles().size(), 1u);
            const Particle& particle = system_->GetParticles()[0];
            EXPECT_NEAR(particle.velocity.x, expected.x, 1e-5f);
            EXPECT_NEAR(particle.velocity.y, expected.y, 1e-5f);
            // The position moves by the velocity already changed in the same update. In the first
            // row y goes to -0.02, -0.06 and -0.12; moving by the old velocity would lag one step
            // behind.
            position += expected * dt;
            EXPECT_NEAR(particle.position.x, position.x, 1e-5f);
            EXPECT_NEAR(particle.position.y, position.y, 1e-5f);
        }
    }
}

TEST_F(ParticleSystemTest, SpinFollowsTorqueAndRotationalDrag)
{
    LongLived();
    system_->rot_vel_min_ = system_->rot_vel_max_ = 1.0f;
    system_->rot_min_ = system_->rot_max_ = 0.5f;
    system_->rot_torque_ = 2.0f;
    system_->rot_drag_ = 0.5f;
    BirthOne(0.25f);
    ASSERT_EQ(system_->GetParticles().size(), 1u);
    const Particle& particle = system_->GetParticles()[0];
    // The torque counts once, not double as the force does: (1 + 0.5) * 0.5 is 0.75. The rotation
    // then uses this new spin, 0.5 + 0.1875 = 0.6875.
    EXPECT_FLOAT_EQ(particle.angularVelocity, (1.0f + 2.0f * 0.25f) * 0.5f);
    EXPECT_FLOAT_EQ(particle.rotation, 0.5f + 0.75f * 0.25f);
}

TEST_F(ParticleSystemTest, ParticleIsRemovedInTheUpdateInWhichItsAgeReachesItsLifetime)
{
    // The halved lifetime, 0.0625, is exactly two steps of 1 / 32. These are powers of two, so the
    // sum of the ages has no rounding error and the test for equality at the end of life is a real
    // one.
    system_->SetLifeTime(0.125f, 0.125f);
    system_->SetEmitRate(32.0f);
    const float dt = 1.0f / 32.0f;
    system_->Update(dt);
    ASSERT_EQ(system_->GetParticles().size(), 1u);
    EXPECT_FLOAT_EQ(system_->GetParticles()[0].lifetime, 0.0625f);
    EXPECT_FLOAT_EQ(system_->GetParticles()[0].age, dt);
    system_->Disable();
    system_->Update(dt);
    EXPECT_TRUE(system_->GetParticles().empty()) << "age 0.0625 reaches the lifetime 0.0625";
}

TEST_F(ParticleSystemTest, RemovalKeepsEverySurvivor)
{
    // Lifetimes are spread over 0 to 1 s, so particles die a few at a time from anywhere in the
    // list. Of the 100 births, those with less than one step to live are gone after the first
    // update, hence the looser bound of 90.
    system_->SetLifeTime(0.0f, 2.0f);
    system_->SetEmitRate(6000.0f);
    system_->Update(Sixtieth);
    system_->Disable();
    std::size_t previous = system_->GetParticles().size();
    ASSERT_GT(previous, 90u);
    // The longest lifetime is 1 s, or 60 updates; the rest is margin.
    for (int i = 0; i < 70 && previous > 0; ++i) {
        // Survivors are counted before the update from the same float sum of age and step that
        // ageing produces, so the prediction does not differ by rounding.
        std::size_t expected = 0;
        for (const Particle& particle : system_->GetParticles())
            if (particle.age + Sixtieth < particle.lifetime)
                ++expected;
        system_->Update(Sixtieth);
        EXPECT_EQ(system_->GetParticles().size(), expected);
        for (const Particle& particle : system_->GetParticles()) {
            // A particle marked dead must leave the list in the same update; one that stayed would
            // be skipped by a removal that swaps or shifts entries wrongly.
            EXPECT_FALSE(particle.dead);
            EXPECT_LT(particle.age, particle.lifetime);
        }
        previous = expected;
    }
    EXPECT_TRUE(system_->GetParticles().empty());
}

TEST_F(ParticleSystemTest, AtTheCapNoParticleIsBornUntilSomeDie)
{
    system_->SetLifeTime(2.0f, 2.0f); // every lifetime 1 s
    // Half a second at this rate asks for 5e11 births, beyond what a 32-bit int can hold, so the
    // cap has to hold for huge requests as well.
    system_->SetEmitRate(1.0e12f); // far more than the cap in one update
    // The first generation is 0.5 s old after this update, then 0.75 s, and reaches its lifetime
    // of 1 s in the third.
    system_->Update(0.5f);
    EXPECT_EQ(system_->GetParticles().size(), static_cast<std::size_t>(ParticleSystem::MaxParticles));
    system_->Update(0.25f);
    EXPECT_EQ(system_->GetParticles().size(), static_cast<std::size_t>(ParticleSystem::MaxParticles));
    for (const Particle& particle : system_->GetParticles())
        EXPECT_FLOAT_EQ(particle.age, 0.75f) << "all of the first births, none newer";
    // Births come before ageing: the update in which the first generation dies still finds the list full.
    system_->Update(0.25f);
    EXPECT_TRUE(system_->GetParticles().empty());
    // This update starts with an empty list, so it can fill up to the cap again at once.
    system_->Update(0.25f);
    EXPECT_EQ(system_->GetParticles().size(), static_cast<std::size_t>(ParticleSystem::MaxParticles));
    for (const Particle& particle : system_->GetParticles())
        EXPECT_FLOAT_EQ(particle.age, 0.25f);
}

TEST_F(ParticleSystemTest, DisableStopsBirthsAndLivingParticlesFinish)
{
    system_->SetLifeTime(0.5f, 0.5f); // 0.25 s
    system_->SetEmitRate(120.0f);
    system_->Update(Sixtieth);
    system_->Disable();
    // Four updates in all take about 0.07 s, well under the lifetime, so no death can hide a birth
    // in these counts.
    EXPECT_EQ(BirthsPerUpdate(Sixtieth, 3), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(system_->GetParticles().size(), 2u) << "still living";
    // These bring the total to 24 updates, or 0.4 s, past the lifetime of 0.25 s.
    for (int i = 0; i < 20; ++i)
        system_->Update(Sixtieth);
    EXPECT_TRUE(system_->GetParticles().empty());
    // Emission resumes at the old rate in the very next update: 120 / 60 is 2.
    system_->Enable();
    system_->Update(Sixtieth);
    EXPECT_EQ(system_->GetParticles().size(), 2u);
}

TEST_F(ParticleSystemTest, InstancesPlaceParticlesAroundTheObjectWithTheirOwnTurnAndSize)
{
    Transform* transform = object_.GetComponent<Transform>();
    transform->SetTranslation(glm::vec3(3.0f, 4.0f, 7.0f));
    transform->SetRotation(1.0f); // not applied to the quads
    system_->SetLifeTime(2.0f, 2.0f);
    system_->rot_min_ = system_->rot_max_ = std::numbers::pi_v<float> / 2.0f;
    system_->scale_min_ = system_->scale_max_ = 4.0f; // size 2
    BirthOne(0.25f);
    ASSERT_EQ(system_->GetParticles().size(), 1u);
    // Columns 0 and 1 hold the quad's turned and scaled axes and column 3 its position. A quarter
    // turn at size 2 gives the axes (0, 2) and (-2, 0); adding the object's own rotation of 1
    // radian would tilt them.
    const glm::mat4& matrix = system_->InstanceMatrix(0);
    EXPECT_FLOAT_EQ(matrix[3].x, 3.0f);
    EXPECT_FLOAT_EQ(matrix[3].y, 4.0f);
    EXPECT_FLOAT_EQ(matrix[3].z, 7.0f);
    // The quad's x axis points along world y, two units long.
    EXPECT_NEAR(matrix[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(matrix[0].y, 2.0f, 1e-5f);
    EXPECT_NEAR(matrix[1].x, -2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(matrix[2].z, 1.0f);
    // The halved lifetime is 1 s, so the age of 0.25 s and the share of life used up are the same
    // number.
    EXPECT_FLOAT_EQ(system_->InstanceLife(0), 0.25f);
    // The particle follows the object after its birth.
    transform->SetTranslation(glm::vec3(-5.0f, 0.0f, 7.0f));
    // BirthOne left emission off, so index 0 is still the same particle after this update.
    system_->Update(0.25f);
    EXPECT_FLOAT_EQ(system_->InstanceMatrix(0)[3].x, -5.0f);
    EXPECT_FLOAT_EQ(system_->InstanceLife(0), 0.5f);
}

TEST_F(ParticleSystemTest, CopyEmitsLikeTheSourceButEnabledAndEmpty)
{
    system_->SetEmitRate(120.0f);
    system_->SetLifeTime(1.0f, 1.0f);
    system_->SetColorStart(1.0f, 0.5f, 0.25f, 1.0f);
    system_->SetColorEnd(0.0f, 0.0f, 1.0f, 0.0f);
    system_->SetVelocityMin(1.0f, 2.0f);
    system_->SetVelocityMax(3.0f, 4.0f);
    system_->additive_ = true;
    system_->texture_ = "DEMO_White.png";
    // The source now holds two particles and is then disabled, so a copy that took over either of
    // these would be noticed.
    system_->Update(Sixtieth);
    system_->Disable();

    GameObject other("Copy");
    ParticleSystem* copy = other.AddComponent<ParticleSystem>();
    copy->CopyFrom(*system_);
    EXPECT_FALSE(copy->disabled_);
    EXPECT_TRUE(copy->GetParticles().empty());
    EXPECT_EQ(copy->emit_rate_, 120.0f);
    EXPECT_EQ(copy->sys_begin_tint_, glm::vec4(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(copy->sys_end_tint_, glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_EQ(copy->velocity_max_, glm::vec2(3.0f, 4.0f));
    EXPECT_TRUE(copy->additive_);
    EXPECT_EQ(copy->texture_, "DEMO_White.png");
    // Emission works on the copy without any further setup, at the copied rate: 120 / 60 is 2.
    copy->Update(Sixtieth);
    EXPECT_EQ(copy->GetParticles().size(), 2u);
}

TEST_F(ParticleSystemTest, RandomNumbersAreUniformInTheUnitRangeAndRepeatForASeed)
{
    ParticleSystem::SeedRandom(7);
    std::vector<float> first;
    for (int i = 0; i < 20000; ++i)
        first.push_back(ParticleSystem::Random());
    double sum = 0.0;
    int low = 0;
    for (float r : first) {
        ASSERT_GE(r, 0.0f);
        ASSERT_LE(r, 1.0f);
        sum += r;
        // Counting the lowest quarter catches uneven numbers whose mean still happens to be one
        // half.
        low += r < 0.25f ? 1 : 0;
    }
    // The mean of 20000 uniform draws strays by about 0.002, so this tolerance is some ten times
    // wider.
    EXPECT_NEAR(sum / first.size(), 0.5, 0.02);
    EXPECT_NEAR(low / static_cast<double>(first.size()), 0.25, 0.02);
    ParticleSystem::SeedRandom(7);
    // The comparison is exact and needs an unbroken sequence: any other draw on this thread after
    // the seeding would shift every number.
    for (float r : first)
        ASSERT_EQ(ParticleSystem::Random(), r);
}

TEST_F(ParticleSystemTest, WorkerThreadsDrawFromTheirOwnGenerators)
{
    // The workers add to one shared counter, hence the atomic; it is checked on the main thread
    // after the joins.
    std::atomic<int> outside{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&outside] {
            GameObject object("Worker emitter");
            ParticleSystem* system = object.AddComponent<ParticleSystem>();
            system->SetEmitRate(60000.0f);
            // Halved, this range gives lifetimes of 0.5 to 1.5 s, the limits checked below. The 50
            // updates last about 0.83 s, so births and removals both take place.
            system->SetLifeTime(1.0f, 3.0f);
            for (int i = 0; i < 50; ++i)
                system->Update(Sixtieth);
            for (const Particle& particle : system->GetParticles())
                if (particle.lifetime < 0.5f || particle.lifetime > 1.5f)
                    ++outside;
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(outside.load(), 0);
}

TEST_F(ParticleSystemTest, SystemsWakeAndGoWhileTheAsyncUpdateIsSentOnAnotherThread)
{
    // The space and its listener are declared before the sending thread starts and are still alive
    // when it is joined.
    GameObject space("Space");
    auto* listener = space.AddComponent<Events::EventListener<Events::AsyncUpdate>>();
    std::atomic<bool> stop{false};
    std::atomic<int> sends{0};
    std::promise<void> firstSend;
    std::thread sender([&] {
        // The first send goes out before any system wakes; later ones overlap the connects and disconnects.
        const Events::AsyncUpdate update{nullptr, Sixtieth};
        listener->Send(&update);
        firstSend.set_value();
        while (!stop.load()) {
            listener->Send(&update);
            ++sends;
        }
    });
    // Without this wait the rounds could be over before the new thread had sent anything.
    firstSend.get_future().wait();
    for (int round = 0; round < 200; ++round) {
        std::vector<std::unique_ptr<GameObject>> objects;
        for (int i = 0; i < 8; ++i) {
            auto object = std::make_unique<GameObject>("Emitter");
            // The emitter is already a child of the space when it wakes, since the listener sits
            // on the space and not on the emitter.
            space.AddChild(object.get());
            object->AddComponent<ParticleSystem>();
            object->SendAwake();
            objects.push_back(std::move(object));
        }
        // The unique_ptrs own the emitters, so each is taken out of the space before the end of
        // the round deletes it.
        for (auto& object : objects)
            space.RemoveChild(object.get());
    }
    // The flag must be set before the join, or the sender would loop for ever. After the join the
    // counts are read with no send in progress.
    stop = true;
    sender.join();
    EXPECT_GT(sends.load(), 0);
    EXPECT_EQ(listener->SubscriberCount(), 0u) << "every system unsubscribed as it went";
}

TEST_F(ParticleSystemTest, LuaClassSetsWhatScriptsChange)
{
    KestrinTest::LuaTestState lua;
    lua.BindComponentClasses<ParticleSystem>();
    lua.SetGlobal("p", system_);
    // Run returns the error text, so an empty string means that the script succeeded.
    EXPECT_EQ(lua.Run("p:SetEmitRate(30); p:SetLifeTime(0.5, 2); p:SetColorStart(1, 0.5, 0.25, 1)"), "");
    EXPECT_EQ(lua.Run("p:SetColorEnd(0, 0, 1, 0); p:SetVelocityMin(-1, -2); p:SetVelocityMax(1, 2); p:Disable()"), "");
    EXPECT_EQ(system_->emit_rate_, 30.0f);
    // Setters store values as given. Halving the lifetime and negating the velocity's y happen
    // only at a birth, so the fields hold the script's own numbers.
    EXPECT_EQ(system_->lifetime_low_, 0.5f);
    EXPECT_EQ(system_->lifetime_high_, 2.0f);
    EXPECT_EQ(system_->sys_begin_tint_, glm::vec4(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(system_->sys_end_tint_, glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_EQ(system_->velocity_min_, glm::vec2(-1.0f, -2.0f));
    EXPECT_EQ(system_->velocity_max_, glm::vec2(1.0f, 2.0f));
    EXPECT_TRUE(system_->disabled_);
    EXPECT_EQ(lua.Run("p:Enable(); assert(p.Owner ~= nil)"), "");
    EXPECT_FALSE(system_->disabled_);
    // Scripts change a system through its methods only: writing a field must give an error, not be
    // silently ignored.
    EXPECT_NE(lua.Run("p.emit_rate_ = 5"), "") << "no Lua properties";
}

} // namespace
