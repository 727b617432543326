/*
 * Runs bikes through short physics scenes and checks the collision rules: what a rear-end hit does
 * to both bikes, when a hit on the static band counts, and which contact events are raised. A
 * World is created first in a run, then a CollisionScene that hooks the game-wide events, and then
 * the bikes, which must be equipped before time is stepped. For the rear-end and band runs the
 * results are copied into a plain outcome struct, so the assertions still have them once the world
 * and its objects are gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/game/race/TrackRulesFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/testing/World.h"
#include "game/core/GameObservers.h"
#include "game/bike/BikeCollisionController.h"
#include "game/bike/RaceLayers.h"
#include "game/core/GameplayActions.h"

namespace {

using race_test::MakeBike;

struct Hit {
    std::string bike;
    float strength;
    engine::Vector3 velocityAfter;  // the bike's velocity once the rule has acted
};

// Gravity off, the collision events and counters recorded, and bikes equipped with a
// collision controller, an impact sound source and the two clips.
struct CollisionScene {
    std::vector<Hit> hits;
    std::vector<std::string> counters;
    std::shared_ptr<engine::AudioClip> bandClip =
        engine::AudioClip::Create("band", 22050, 1, 44100);
    std::shared_ptr<engine::AudioClip> bikeClip =
        engine::AudioClip::Create("bike", 22050, 1, 44100);

    CollisionScene() {
        engine::Physics::SetGravity(engine::Vector3::zero());
        // The handler captures this, so the scene must stay at one address while the world runs.
        // It reads the velocity at the moment of the event, which is what makes velocityAfter the
        // result of the rule and not a later, already changed speed.
        GameObservers::OnBikeCollision() += [this](BikeController& bike, float strength) {
            hits.push_back({bike.gameObject().name, strength, bike.Velocity()});
        };
        // Event types are kept in the order raised and the amount is dropped, so a test comparing
        // the whole list also catches a counter raised twice.
        Trackers::GameplayActions::OnEventUpdated() +=
            [this](const std::string& type, float) { counters.push_back(type); };
    }

    // The controller goes on the "Collider" child while the sound source sits on the bike itself,
    // hence the explicit link between them. The result of Find is used unchecked, so the bike must
    // come with a child of that name. The returned reference belongs to the game object and must
    // not outlive the world.
    BikeCollisionController& Equip(BikeController& bike) {
        engine::GameObject& collider = bike.transform().Find("Collider")->gameObject();
        BikeCollisionController& controller = collider.AddComponent<BikeCollisionController>();
        engine::AudioSource& audio = bike.gameObject().AddComponent<engine::AudioSource>();
        audio.playOnAwake = false;
        controller.collisionAudio = &audio;
        controller.bandCollisionClip = bandClip;
        controller.bikeCollisionClip = bikeClip;
        return controller;
    }

    // Identifies sounds by clip name, which works because the two clips of the scene are named
    // differently. Call it while the world still exists, since it reads through the controller to
    // its audio source.
    static std::vector<std::string> Sounds(const BikeCollisionController& controller) {
        std::vector<std::string> names;
        for (const engine::AudioVoice& voice : controller.collisionAudio->oneShots())
            names.push_back(voice.clip->name());
        return names;
    }
};

struct RearEndOutcome {
    std::vector<Hit> hits;
    std::vector<std::string> counters;
    engine::Vector3 leaderVelocity;  // the bike that was hit, shortly after the contact
    std::vector<std::string> chaserSounds, leaderSounds;
};

// The chaser at 10 units/s runs into the leader at 2 units/s, both heading +z.
RearEndOutcome RearEnd(float chaserControll) {
    engine::testing::World world;
    CollisionScene scene;
    // The centres start 3 units apart and close at 10 - 2 = 8 units/s, so the bikes touch in under
    // 3 / 8 = 0.375 s, well within the one second allowed below.
    BikeController& chaser = MakeBike(
        "Chaser", {.position = {0, 0, 0}, .velocity = {0, 0, 10}, .controll = chaserControll});
    BikeController& leader = MakeBike("Leader", {.position = {0, 0, 3}, .velocity = {0, 0, 2}});
    BikeCollisionController& chaserRules = scene.Equip(chaser);
    BikeCollisionController& leaderRules = scene.Equip(leader);
    // Stops on the first recorded hit. If none comes in time, hits stays empty and the size
    // assertion in the test reports it.
    world.RunUntil([&] { return !scene.hits.empty(); }, 1.0);
    world.RunFrames(1);
    return {scene.hits, scene.counters, leader.Velocity(), CollisionScene::Sounds(chaserRules),
            CollisionScene::Sounds(leaderRules)};
}

TEST(BikeCollisionControllerTest, RunningIntoABikeFromBehindKeepsTheControllShareOfTheVelocity) {
    // The two runs differ only in the controll value. With 1.0 the rule takes nothing away, so
    // that run shows what the solver alone leaves, and the 0.8 run can be compared with it without
    // predicting the solver's result.
    const RearEndOutcome slowed = RearEnd(0.8f);
    const RearEndOutcome kept = RearEnd(1.0f);
    ASSERT_EQ(slowed.hits.size(), 1u) << "only the bike behind is slowed";
    ASSERT_EQ(kept.hits.size(), 1u);
    EXPECT_EQ(slowed.hits[0].bike, "Chaser");
    EXPECT_NEAR(slowed.hits[0].strength, 8.0f, 0.05f) << "the closing speed before the impact";
    // Guards the ratio checks below: were the chaser left almost at rest, 0.8 times nearly nothing
    // would match whatever the rule did.
    ASSERT_GT(kept.hits[0].velocityAfter.magnitude(), 1.0f);
    EXPECT_NEAR(slowed.hits[0].velocityAfter.z, 0.8f * kept.hits[0].velocityAfter.z, 1e-3f);
    EXPECT_NEAR(slowed.hits[0].velocityAfter.x, 0.8f * kept.hits[0].velocityAfter.x, 1e-3f);
    EXPECT_NEAR(slowed.leaderVelocity.z, kept.leaderVelocity.z, 1e-3f)
        << "the bike hit keeps its speed";
    EXPECT_EQ(
        slowed.counters,
        (std::vector<std::string>{std::string(Trackers::GameplayEventTypes::RivalsCollision)}));
    EXPECT_EQ(slowed.chaserSounds, (std::vector<std::string>{"bike"}));
    EXPECT_EQ(slowed.leaderSounds, (std::vector<std::string>{"bike"})) << "both hear the impact";
}

struct BandOutcome {
    std::vector<Hit> hits;
    std::vector<std::string> counters;
    std::vector<std::string> sounds;
    engine::Vector3 velocityLater;
    int contactEnters = 0;
};

// A bike riding at `speed` straight into the band, a static wall 4 units ahead.
BandOutcome IntoTheBand(float speed) {
    engine::testing::World world;
    CollisionScene scene;
    engine::GameObject& band = engine::GameObject::Create("Band");
    band.layer = RaceLayers::Band();
    band.transform().SetPosition({0, 0, 5});
    // Centred at z = 5 and 1 deep, the wall has its near face at z = 4.5.
    band.AddComponent<engine::BoxCollider>().size = {20, 2, 1};
    BikeController& bike = MakeBike("Bike", {.position = {0, 0, 0}, .velocity = {0, 0, speed}});
    BikeCollisionController& rules = scene.Equip(bike);
    BandOutcome out;
    rules.OnContactEnterEvent += [&out](engine::Vector3, engine::Vector3) { ++out.contactEnters; };
    // Travel time to the wall plus 0.3 s for the rebound: 1.3 s at 4 units/s, about 0.63 s at 12.
    world.RunSeconds(4.0 / speed + 0.3);
    out.hits = scene.hits;
    out.counters = scene.counters;
    out.sounds = CollisionScene::Sounds(rules);
    out.velocityLater = bike.Velocity();
    return out;
}

TEST(BikeCollisionControllerTest, OnlyABandHitFasterThanTheThresholdThrowsTheBikeBack) {
    struct Case {
        float speed;
        bool counts;
    };
    // The pair 5.0 and 5.5 pins the limit: a hit at exactly 5 must not count, so the comparison
    // has to be strict.
    for (const Case c :
         {Case{4.0f, false}, Case{5.0f, false}, Case{5.5f, true}, Case{12.0f, true}}) {
        SCOPED_TRACE(c.speed);
        const BandOutcome out = IntoTheBand(c.speed);
        EXPECT_EQ(out.contactEnters, 1) << "the contact is reported either way";
        if (!c.counts) {
            EXPECT_TRUE(out.hits.empty());
            EXPECT_TRUE(out.counters.empty());
            EXPECT_TRUE(out.sounds.empty());
            EXPECT_GT(out.velocityLater.z, -0.5f) << "only the solver's own small rebound, no push";
            continue;
        }
        ASSERT_EQ(out.hits.size(), 1u);
        EXPECT_NEAR(out.hits[0].strength, c.speed, 0.01f);
        // The solver stops the bike at the wall; what speed it had left is quartered.
        EXPECT_LT(out.hits[0].velocityAfter.magnitude(), 0.25f * c.speed + 0.01f);
        // The push of up to 2 N·s on the 1 kg bike throws it back, whatever its speed was.
        EXPECT_LT(out.velocityLater.z, -1.2f);
        EXPECT_GT(out.velocityLater.z, -2.5f);
        EXPECT_EQ(out.counters,
                  (std::vector<std::string>{std::string(Trackers::GameplayEventTypes::BandsHits)}));
        EXPECT_EQ(out.sounds, (std::vector<std::string>{"band"}));
    }
}

TEST(BikeCollisionControllerTest, ContactEventsCarryTheFirstContactThenZerosOnExit) {
    engine::testing::World world;
    CollisionScene scene;
    engine::GameObject& band = engine::GameObject::Create("Band");
    band.layer = RaceLayers::Band();
    band.transform().SetPosition({0, 0, 5});
    band.AddComponent<engine::BoxCollider>().size = {20, 2, 1};
    // At 3 units/s the hit is too slow to be thrown back, so the bike stays against the band until
    // the test itself turns it round.
    BikeController& bike = MakeBike("Bike", {.position = {0, 0, 0}, .velocity = {0, 0, 3}});
    BikeCollisionController& rules = scene.Equip(bike);
    std::vector<std::string> events;
    // The exit values start at ones so that the zeros expected at the end can only come from the
    // event.
    engine::Vector3 enterPoint, enterNormal, exitPoint{1, 1, 1}, exitNormal{1, 1, 1};
    rules.OnContactEnterEvent += [&](engine::Vector3 p, engine::Vector3 n) {
        events.push_back("enter"), enterPoint = p, enterNormal = n;
    };
    rules.OnContactStayEvent += [&](engine::Vector3, engine::Vector3) {
        // Folds repeated stay events into one entry. Reading back() relies on an enter event
        // having been recorded first.
        if (events.back() != "stay") events.push_back("stay");
    };
    rules.OnContactExitEvent += [&](engine::Vector3 p, engine::Vector3 n) {
        events.push_back("exit"), exitPoint = p, exitNormal = n;
    };
    // The bike arrives after about 4 / 3 = 1.33 s, which leaves roughly a quarter of a second of
    // resting contact for stay events.
    world.RunSeconds(1.6);
    bike.SetVelocity({0, 0, -3});
    world.RunSeconds(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "stay", "exit"}));
    EXPECT_NEAR(enterPoint.z, 4.5f, 0.05f) << "on the band's face";
    EXPECT_NEAR(enterNormal.z, -1.0f, 1e-3f) << "from the band towards the bike";
    EXPECT_EQ(exitPoint, engine::Vector3::zero());
    EXPECT_EQ(exitNormal, engine::Vector3::zero());
}

}  // namespace
