/*
 * Runs particle systems and a trail through simulated time and checks counts, ages and play
 * states. MakeSystem builds each particle system on an inactive object and wakes it once
 * configured; a test may still adjust the result before it runs the first frame. Time moves only
 * when the World runs frames, at 1/60 s each, so expected counts come from rate times seconds.
 * Lifetimes are often chosen long enough that no particle dies during a check, which makes the
 * live count equal the number emitted.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Emitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/testing/World.h"

using namespace engine;
using engine::testing::World;

namespace {

// A burst-free system emitting `rate` per second, each particle living `lifetime` seconds.
ParticleSystem& MakeSystem(float duration, bool loop, float lifetime, float rate, bool playOnAwake = true) {
    auto& go = GameObject::Create("fx");
    go.SetActive(false);  // configure before it wakes, as a template would
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.main.duration = duration;
    ps.main.loop = loop;
    ps.main.startLifetime = lifetime;
    ps.main.playOnAwake = playOnAwake;
    ps.emission.rateOverTime = rate;
    // Activation is the moment when play on awake takes effect, so the settings above must already
    // be in place.
    go.SetActive(true);
    return ps;
}

}  // namespace

TEST(ParticleSystemTest, NonLoopingSystemEndsEmissionThenStopsWhenParticlesDie) {
    World world;
    ParticleSystem& ps = MakeSystem(1.0f, false, 0.5f, 40.0f);
    EXPECT_TRUE(ps.isPlaying()) << "play on awake";
    world.RunSeconds(0.5);
    EXPECT_TRUE(ps.isEmitting());
    EXPECT_GT(ps.particleCount(), 10);
    EXPECT_NEAR(ps.time(), 0.5f, 0.02f);

    // The total is now 1.05 s, just past the duration of 1 s, while particles born in the last
    // half second are still alive.
    world.RunSeconds(0.55);  // duration passed
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "still playing while its particles live";
    EXPECT_GT(ps.particleCount(), 0);
    const int before = ps.particleCount();
    world.RunFrames(3);
    // Three frames are 0.05 s, in which about two particles born at 40 per second reach the end of
    // their life.
    EXPECT_LT(ps.particleCount(), before) << "nothing new is emitted";

    // The last particle is born by about 1.0 s and lives 0.5 s, so the limit of one more second
    // leaves room.
    EXPECT_TRUE(world.RunUntil([&] { return !ps.isPlaying(); }, 1.0));
    EXPECT_TRUE(ps.isStopped());
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystemTest, StopEmittingKeepsLiveParticlesAging) {
    World world;
    ParticleSystem& ps = MakeSystem(5.0f, true, 1.0f, 60.0f);
    world.RunSeconds(0.5);
    ps.Stop(true, ParticleSystem::StopBehavior::StopEmitting);
    // An explicit stop ends the playing state at once, whereas a system that runs out by itself
    // keeps playing until its last particle dies.
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    const int count = ps.particleCount();
    ASSERT_GT(count, 20);
    // The front particle is the oldest, about 0.5 s old. Six more frames bring it to about 0.6 s,
    // still short of its lifetime of 1 s.
    const float oldest = ps.particles().front().age;
    const Vector3 where = ps.particles().front().position;

    world.RunFrames(6);
    EXPECT_EQ(ps.particleCount(), count) << "none died yet, none were added";
    EXPECT_NEAR(ps.particles().front().age, oldest + 0.1f, 1e-3f);
    EXPECT_GT(Vector3::Distance(ps.particles().front().position, where), 0.1f) << "they keep moving";
    EXPECT_TRUE(ps.IsAlive());
    EXPECT_TRUE(world.RunUntil([&] { return ps.particleCount() == 0; }, 1.0));

    // Playing again for 0.2 s puts new particles in the system, so that the clearing stop has
    // something to remove.
    ps.Play();
    world.RunSeconds(0.2);
    ps.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystemTest, RateAndBurstsEmitTheirCounts) {
    World world;
    // One loop yields 0.25 × 30 = 7.5 particles. Dropping the half at each wrap would give 28
    // after four loops instead of 30.
    ParticleSystem& looping = MakeSystem(0.25f, true, 10.0f, 30.0f);
    ParticleSystem& bursts = MakeSystem(1.0f, true, 10.0f, 0.0f);
    // The first burst gives 10 at the start; the second gives 5 each at 0.5, 0.6 and 0.7 s, so one
    // cycle makes 25. The bursts are set before any frame has run, in time for the one at 0.
    bursts.emission.bursts = {{.time = 0.0f, .count = 10.0f},
                              {.time = 0.5f, .count = 5.0f, .cycleCount = 3, .repeatInterval = 0.1f}};
    world.RunSeconds(1.0);
    EXPECT_NEAR(looping.particleCount(), 30, 1) << "rate carries across loop wraps";
    EXPECT_TRUE(looping.isEmitting());
    EXPECT_EQ(bursts.particleCount(), 10 + 15);
    // Two frames into the second cycle only the burst at time 0 has fired again: 25 + 10 = 35.
    world.RunFrames(2);
    EXPECT_EQ(bursts.particleCount(), 35) << "the next cycle fires its bursts again";

    ParticleSystem& capped = MakeSystem(1.0f, true, 10.0f, 0.0f);
    capped.main.maxParticles = 7;
    capped.Emit(20);
    // Emit stops at maxParticles, so 13 of the 20 requested particles are not created.
    EXPECT_EQ(capped.particleCount(), 7);
}

TEST(ParticleSystemTest, PlayStopAndPauseReachChildren) {
    World world;
    ParticleSystem& parent = MakeSystem(1.0f, true, 1.0f, 20.0f, false);
    ParticleSystem& child = MakeSystem(1.0f, true, 1.0f, 20.0f, false);
    // The child is attached after both systems were made, so Play, Pause and Stop must find it
    // through the transform hierarchy.
    child.transform().SetParent(&parent.transform());
    world.RunFrames(5);
    EXPECT_TRUE(parent.isStopped());
    EXPECT_EQ(parent.particleCount(), 0) << "no play on awake";

    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    world.RunSeconds(0.5);
    parent.Pause();
    const int count = child.particleCount();
    const float age = child.particles().front().age;
    world.RunSeconds(0.5);
    EXPECT_TRUE(child.isPaused());
    EXPECT_EQ(child.particleCount(), count);
    EXPECT_FLOAT_EQ(child.particles().front().age, age) << "paused particles are frozen";
    // Passing false limits the call to this system; the child stays paused although its parent
    // plays again.
    parent.Play(false);
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_TRUE(child.isPaused());
    parent.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child.isStopped());
    EXPECT_EQ(child.particleCount(), 0);
}

TEST(ParticleSystemTest, FollowsGameTimeUnlessUnscaled) {
    World world;
    ParticleSystem& game = MakeSystem(5.0f, true, 10.0f, 10.0f);
    ParticleSystem& menu = MakeSystem(5.0f, true, 10.0f, 10.0f);
    menu.main.useUnscaledTime = true;
    Time::SetTimeScale(0.0f);
    // Unscaled time goes on while the time scale is 0, so the menu system emits 10 × 1 s and the
    // game system nothing.
    world.RunSeconds(1.0);
    EXPECT_EQ(game.particleCount(), 0);
    EXPECT_FLOAT_EQ(game.time(), 0.0f);
    EXPECT_NEAR(menu.particleCount(), 10, 1);
}

TEST(ParticleSystemTest, SimulationSpaceDecidesWhetherParticlesFollowTheObject) {
    World world;
    for (auto space : {ParticleSystemSimulationSpace::Local, ParticleSystemSimulationSpace::World}) {
        ParticleSystem& ps = MakeSystem(5.0f, true, 10.0f, 0.0f);
        ps.main.simulationSpace = space;
        // Without speed or shape the particle starts exactly at the origin, so any offset seen
        // later comes from moving the object.
        ps.main.startSpeed = 0.0f;
        ps.shape.enabled = false;
        ps.Emit(1);
        ps.transform().SetPosition({50, 0, 0});
        world.RunFrames(1);
        // Mapping to world space makes both modes comparable: a local particle moves along to x =
        // 50, a world one stays at 0.
        const Vector3 seen = ps.simulationToWorld().MultiplyPoint3x4(ps.particles().front().position);
        EXPECT_NEAR(seen.x, space == ParticleSystemSimulationSpace::Local ? 50.0f : 0.0f, 1e-4f);
    }
}

TEST(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    World world;
    ParticleSystem& a = MakeSystem(1.0f, true, 5.0f, 0.0f);
    ParticleSystem& b = MakeSystem(1.0f, true, 5.0f, 0.0f);
    EXPECT_NE(a.randomSeed, b.randomSeed) << "each system draws its own seed";
    for (ParticleSystem* ps : {&a, &b}) {
        // The seed is set before the first emission, because particles already drawn would have
        // used up numbers from the old sequence. The rate of 0 keeps frames from adding any.
        ps->randomSeed = 77;
        ps->main.startSpeed = MinMaxCurve(1.0f, 4.0f);
        ps->Emit(5);
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(a.particles()[static_cast<size_t>(i)].position, b.particles()[static_cast<size_t>(i)].position);
        EXPECT_EQ(a.particles()[static_cast<size_t>(i)].velocity, b.particles()[static_cast<size_t>(i)].velocity);
    }
    const float speed = a.particles()[0].velocity.magnitude();
    EXPECT_GE(speed, 1.0f);
    EXPECT_LE(speed, 4.0f);
}

TEST(ParticleSystemTest, StopActionDestroysAFinishedEffect) {
    World world;
    ParticleSystem& ps = MakeSystem(0.2f, false, 0.2f, 50.0f);
    ps.main.stopAction = ParticleSystemStopAction::Destroy;
    // The Ref turns empty once the object is destroyed, whereas a plain pointer would dangle.
    Ref<GameObject> go = &ps.gameObject();
    // Emission and lifetime add up to about 0.4 s, well within the limit of 2 s.
    EXPECT_TRUE(world.RunUntil([&] { return !go; }, 2.0));
}

TEST(ParticleSystemTest, DeactivationClearsAndReactivationReplays) {
    World world;
    ParticleSystem& ps = MakeSystem(1.0f, false, 5.0f, 20.0f);
    world.RunSeconds(0.5);
    ps.gameObject().SetActive(false);
    // With a lifetime of 5 s no particle could have died by now, so the empty system is due to the
    // deactivation.
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    world.RunFrames(5);
    ps.gameObject().SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    // Reactivation starts from 0 rather than resuming at the half second reached before.
    EXPECT_FLOAT_EQ(ps.time(), 0.0f);
}

TEST(TrailRendererTest, RecordsPointsAsTheObjectMovesAndForgetsOldOnes) {
    World world;
    auto& go = GameObject::Create("bike");
    auto& trail = go.AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.5f;
    // The first frame records the starting point even though the object has not moved.
    world.RunFrames(1);
    EXPECT_EQ(trail.positionCount(), 1);
    world.RunFrames(5);
    EXPECT_EQ(trail.positionCount(), 1) << "standing still adds nothing";
    for (int i = 1; i <= 10; ++i) {
        go.transform().SetPosition({0.2f * static_cast<float>(i), 0, 0});
        world.RunFrames(1);
    }
    // Moves of 0.2 per frame: a point every third frame, the first one already gone.
    EXPECT_EQ(trail.positionCount(), 4);
    // Points are recorded at x = 0.6, 1.2 and 1.8, each the first step at least 0.5 from the last
    // point; the final position 2.0 is only 0.2 further on.
    EXPECT_NEAR(trail.GetPosition(trail.positionCount() - 1).x, 1.8f, 1e-4f);
    EXPECT_FLOAT_EQ(trail.WidthAt(0.0f), trail.startWidth);
    trail.emitting = false;
    // With emitting off, existing points still age, and 0.6 s exceeds the trail time of 0.5 s, so
    // all of them expire.
    world.RunSeconds(0.6);
    EXPECT_EQ(trail.positionCount(), 0);
}
