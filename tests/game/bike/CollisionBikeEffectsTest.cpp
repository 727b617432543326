/*
 * Feeds collision calls straight into CollisionBikeEffects, without physics, and follows the
 * sparks they produce. An enter or a stay spawns an effect if none is held, a stay moves it to the
 * contact point, and an exit lets go of it. The released effect stops emitting once 0.3 s have
 * passed since it appeared, or at once if they already have, and is removed later.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Emitter.h"
#include "engine/testing/World.h"
#include "game/bike/CollisionBikeEffects.h"
#include "game/scenery/StadiumEffectsFactory.h"

namespace {

using engine::Vector3;

StadiumEffectsFactory& SparksFactory() {
    StadiumEffectsFactory& factory =
        engine::GameObject::Create("Effects").AddComponent<StadiumEffectsFactory>();
    factory.collisionParticles =
        engine::Template{"Sparks", [](engine::GameObject& root) {
                             // Short enough for the 0.6 s run at the end of the first test to
                             // outlast it.
                             root.AddComponent<engine::ParticleSystem>().main.duration = 0.5f;
                         }};
    return factory;
}

// Dereferences the effect without a check, so it may be called only while the effect still exists.
bool Emitting(const engine::Ref<engine::GameObject>& effect) {
    return effect->GetComponent<engine::ParticleSystem>()->isEmitting();
}

TEST(CollisionBikeEffectsTest, ABriefContactKeepsItsSparksForTheMinimalLifeTime) {
    engine::testing::World world;
    SparksFactory();
    CollisionBikeEffects& sparks =
        engine::GameObject::Create("Bike").AddComponent<CollisionBikeEffects>();
    world.RunFrames(1);

    sparks.OnBikeCollisionEnter({1, 0.5f, 4.5f}, {0, 0, -1});
    ASSERT_TRUE(sparks.spawnedEffect);
    engine::Ref<engine::GameObject> first = sparks.spawnedEffect;
    EXPECT_EQ(first->transform().position(), (Vector3{1, 0.5f, 4.5f}));
    EXPECT_NEAR(first->transform().forward().z, 1.0f, 1e-4f)
        << "looking along -normal, into the band";
    sparks.OnBikeCollisionEnter({2, 0, 0}, {0, 0, 1});
    EXPECT_EQ(sparks.spawnedEffect, first) << "one effect per contact";
    sparks.OnBikeCollisionStay({1.5f, 0.5f, 4.5f}, {0, 0, -1});
    EXPECT_EQ(first->transform().position(), (Vector3{1.5f, 0.5f, 4.5f})) << "follows the contact";

    world.RunSeconds(0.1);
    sparks.OnBikeCollisionExit({}, {});
    EXPECT_FALSE(sparks.spawnedEffect) << "forgotten at once";
    sparks.OnBikeCollisionEnter({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(sparks.spawnedEffect) << "a new contact gets new sparks meanwhile";
    EXPECT_NE(sparks.spawnedEffect, first);

    // 0.1 s before the exit and 0.15 s after it make 0.25 s, still under the minimum of 0.3; the
    // next 0.1 s reaches 0.35.
    world.RunSeconds(0.15);
    EXPECT_TRUE(Emitting(first)) << "shown for at least 0.3 s";
    world.RunSeconds(0.1);
    ASSERT_TRUE(first);
    EXPECT_FALSE(Emitting(first)) << "stopped once 0.3 s have passed";
    world.RunSeconds(0.6);
    EXPECT_FALSE(first) << "removed after its own duration";
}

TEST(CollisionBikeEffectsTest, ALongContactStopsItsSparksAtOnce) {
    engine::testing::World world;
    SparksFactory();
    CollisionBikeEffects& sparks =
        engine::GameObject::Create("Bike").AddComponent<CollisionBikeEffects>();
    sparks.OnBikeCollisionStay({0, 0, 0}, {0, 0, -1});  // a stay without an enter spawns too
    engine::Ref<engine::GameObject> effect = sparks.spawnedEffect;
    ASSERT_TRUE(effect);
    // Past the 0.3 s minimum, so the exit stops the emission by itself; no frame runs between it
    // and the check.
    world.RunSeconds(0.5);
    sparks.OnBikeCollisionExit({}, {});
    EXPECT_FALSE(Emitting(effect));
}

TEST(CollisionBikeEffectsTest, WithoutAnEffectsFactoryContactsShowNothingAndSayItOnce) {
    engine::testing::World world;
    CollisionBikeEffects& sparks =
        engine::GameObject::Create("Bike").AddComponent<CollisionBikeEffects>();
    sparks.OnBikeCollisionEnter({0, 0, 0}, {0, 0, -1});
    sparks.OnBikeCollisionStay({0, 0, 0}, {0, 0, -1});
    sparks.OnBikeCollisionExit({}, {});
    world.RunFrames(5);
    EXPECT_FALSE(sparks.spawnedEffect);
    // Both the enter and the stay need an effect to show, yet the lack of a factory is reported
    // for the first of them alone.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Warning, "No Effects Factory Exists"), 1);
}

}  // namespace
