/*
 * Puts a bike in and out of the infield of a small stadium and checks the countdown that ends in
 * disqualification. In most tests the only input is the bike's position: the sensor notices the
 * infield on a later frame, its event reaches the speed penalty and the disqualification
 * controller, and the verdict comes back through GameObservers, where the fixture notes it with
 * its game time. One test calls the controller's handlers directly, to overlap the off-track and
 * wrong-way countdowns. The last one checks the dirt effect that follows the same sensor events.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/race/TrackRulesFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Emitter.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameObservers.h"
#include "game/frontend/UI_WarningPanel.h"
#include "game/frontend/WarningsPanelsFactory.h"
#include "game/bike/BikeDisqualificationController.h"
#include "game/bike/BikeTrackRules.h"
#include "game/bike/OffroadBikeEffects.h"
#include "game/bike/OffroadPenalty.h"
#include "game/bike/OutsideTrackSensor.h"
#include "game/core/StadiumEquation.h"
#include "game/scenery/StadiumEffectsFactory.h"
#include "game/core/GameplayActions.h"

namespace {

using race_test::MakeBike;

// Ten units from the centre, twice the bend radius of 5, so outside the infield equation; kInfield
// is its very centre.
const engine::Vector3 kOnTrack{10, 0, 0};
const engine::Vector3 kInfield{0, 0, 0};

// One observer call as received, stamped on arrival so that a test can measure the delay since the
// sensor reported the infield.
struct Disqualification {
    engine::Transform* bike;
    DisqualificationType type;
    float gameTime;
};

// The infield (an inside equation of straights 40 and bends of radius 5 at the origin), a bike
// on the track with every off-track rule connected, and a HUD with the warning panels.
struct OffTrackRace {
    BikeController* bike = nullptr;
    OutsideTrackSensor* sensor = nullptr;
    OffroadPenalty* penalty = nullptr;
    BikeDisqualificationController* rules = nullptr;
    // Stays null without a HUD, which PanelCount() allows for.
    WarningsPanelsFactory* panels = nullptr;
    std::vector<Disqualification> disqualified;
    // -1 until the sensor first fires; each later entry into the infield overwrites it.
    float offroadAt = -1;

    // The callbacks registered here capture this, so the object must stay where it was built for
    // as long as frames run.
    explicit OffTrackRace(bool showUIPanels, bool withHud = true) {
        engine::GameObject& equation = engine::GameObject::Create("InsideEquation");
        equation.tag = "InsideEquation";
        StadiumEquation& inside = equation.AddComponent<StadiumEquation>();
        inside.length = 40.0f;
        inside.radius = 5.0f;
        // Called after both dimensions are set, since the bend centres depend on them.
        inside.ResetBendCircleCenters();
        if (withHud) {
            engine::RectTransform& hud = engine::RectTransform::Create("HUD");
            hud.gameObject().AddComponent<engine::Canvas>();
            panels = &hud.gameObject().AddComponent<WarningsPanelsFactory>();
            panels->UseDefaultTemplates();
        }
        bike = &MakeBike(
            "Bike",
            {.position = kOnTrack, .motorID = showUIPanels ? 1 : -1, .engineRunning = false});
        engine::GameObject& go = bike->gameObject();
        sensor = &go.AddComponent<OutsideTrackSensor>();
        penalty = &go.AddComponent<OffroadPenalty>();
        // The factor on top speed eases from 1 towards 0.5 at a rate of 2 per second; the bounds
        // in the dip test rest on these two values.
        penalty->offroadVelocityPenalty.SetValue(0.5f);
        penalty->offroadPenaltyChangeSpeed.SetValue(2.0f);
        rules = &go.AddComponent<BikeDisqualificationController>();
        rules->showUIPanels = showUIPanels;
        // Comes after all three components are added, because it is handed only the game object
        // and has to find them there.
        BikeTrackRules::Connect(go);
        // Takes the time of the event, not of the move that caused it: the sensor reports a little
        // later, and the three seconds run from its report.
        sensor->OnBikeOffroad += [this] { offroadAt = engine::Time::time(); };
        GameObservers::OnPlayerDisqualified() +=
            [this](engine::Transform& t, DisqualificationType d) {
                disqualified.push_back({&t, d, engine::Time::time()});
            };
    }

    // Null when no panel is shown and also when the panel held is of another type.
    UI_WarningPanel* Panel() const {
        return dynamic_cast<UI_WarningPanel*>(rules->warningPanel.get());
    }
    // Counts the children of the HUD object that carries the factory, so it relies on panels being
    // parented directly to it.
    int PanelCount() const { return panels ? panels->transform().childCount() : 0; }
};

TEST(BikeDisqualificationControllerTest,
     StayingInTheInfieldDisqualifiesAfterExactlyThreeSecondsOfGameTime) {
    engine::testing::World world;
    OffTrackRace race(true);
    world.RunFrames(5);
    EXPECT_FALSE(race.sensor->isOffroad);
    race.bike->transform().SetPosition(kInfield);
    world.RunFrames(3);
    ASSERT_TRUE(race.sensor->isOffroad);
    ASSERT_NE(race.Panel(), nullptr);
    EXPECT_EQ(race.Panel()->DisqualificationType(), DisqualificationType::Offroad);

    // The three frames above add at most 0.05 s at 60 frames per second, so the countdown is still
    // below 2.95 s after this run; the next 0.2 s takes it past 3.
    world.RunSeconds(2.9);
    EXPECT_TRUE(race.disqualified.empty());
    EXPECT_FALSE(race.rules->isDisqualified);
    world.RunSeconds(0.2);
    ASSERT_EQ(race.disqualified.size(), 1u);
    EXPECT_EQ(race.disqualified[0].bike, &race.bike->transform());
    EXPECT_EQ(race.disqualified[0].type, DisqualificationType::Offroad);
    // The tolerance is one frame plus 0.02 s, about 0.037 s in all, because the end of the
    // countdown can only be noticed on a frame.
    EXPECT_NEAR(race.disqualified[0].gameTime - race.offroadAt, 3.0f, 1.0f / 60.0f + 0.02f);
    EXPECT_TRUE(race.rules->isDisqualified);
    EXPECT_EQ(race.rules->warningPanel.get(), nullptr)
        << "the panel goes with the disqualification";

    // Final: riding out and back in starts nothing new.
    race.bike->transform().SetPosition(kOnTrack);
    world.RunFrames(3);
    race.bike->transform().SetPosition(kInfield);
    // Longer than a full countdown, so a restarted one would show up as a second entry.
    world.RunSeconds(4.0);
    EXPECT_EQ(race.disqualified.size(), 1u);
    EXPECT_EQ(race.PanelCount(), 0);
}

TEST(BikeDisqualificationControllerTest, APausedRaceDoesNotCountDown) {
    engine::testing::World world;
    OffTrackRace race(true);
    race.bike->transform().SetPosition(kInfield);
    world.RunSeconds(1.0);
    ASSERT_TRUE(race.sensor->isOffroad);
    const std::string shown = race.Panel()->timeText->text;
    engine::Time::SetTimeScale(0.0f);
    // Ten seconds of frames at time scale 0 are more than three countdowns long, yet game time
    // does not move.
    world.RunSeconds(10.0);
    EXPECT_TRUE(race.disqualified.empty());
    EXPECT_EQ(race.Panel()->timeText->text, shown) << "the time left stands still";
    engine::Time::SetTimeScale(1.0f);
    // 1.0 s before the pause and 1.8 s after it make 2.8 s of game time; the 0.3 s that follow
    // bring it to 3.1.
    world.RunSeconds(1.8);
    EXPECT_TRUE(race.disqualified.empty());
    world.RunSeconds(0.3);
    EXPECT_EQ(race.disqualified.size(), 1u);
}

TEST(BikeDisqualificationControllerTest,
     ADipIntoTheInfieldShowsTheWarningSlowsTheBikeAndRestoresItOnLeaving) {
    engine::testing::World world;
    std::vector<std::string> counters;
    Trackers::GameplayActions::OnEventUpdated() +=
        [&](const std::string& type, float) { counters.push_back(type); };
    OffTrackRace race(true);
    // Read before any penalty applies, for the ratios below and for the exact comparison after
    // leaving.
    const float topSpeed = race.bike->MaximumVel();
    race.bike->transform().SetPosition(kInfield);
    world.RunSeconds(1.0);
    ASSERT_NE(race.Panel(), nullptr);
    // About 1 s of the 3 is gone; only the first three characters are compared, which leaves the
    // finer digits free to vary with the frame.
    EXPECT_EQ(race.Panel()->timeText->text.substr(0, 3), "2.0") << race.Panel()->timeText->text;
    // 1 s of easing at 2 per second from 1 towards 0.5.
    EXPECT_LT(race.bike->MaximumVel(), topSpeed * 0.6f);
    // Easing never quite arrives: after 1 s the factor is near 0.5 + 0.5 · e^-2, about 0.57, hence
    // strictly between 0.5 and 0.6.
    EXPECT_GT(race.bike->MaximumVel(), topSpeed * 0.5f);
    // One entry after a whole second in the infield: the event is counted on entering, not on each
    // frame.
    EXPECT_EQ(counters,
              (std::vector<std::string>{std::string(Trackers::GameplayEventTypes::BikeOffroad)}));

    // A Ref turns false once its object is destroyed. The controller forgets the panel at once, so
    // this copy is needed to watch it shrink and disappear.
    engine::Ref<UI_WarningPanel> panel = race.Panel();
    race.bike->transform().SetPosition(kOnTrack);
    world.RunFrames(3);
    EXPECT_FALSE(race.sensor->isOffroad);
    EXPECT_EQ(race.rules->warningPanel.get(), nullptr);
    // Exact equality holds because the modifier is taken away altogether instead of being eased
    // back to 1.
    EXPECT_EQ(race.bike->MaximumVel(), topSpeed) << "top speed back at once";
    EXPECT_EQ(race.penalty->maximalVelocityModifier, nullptr);
    EXPECT_TRUE(panel->IsHiding());
    world.RunSeconds(0.5);
    EXPECT_FALSE(panel) << "the panel shrank away and removed itself";
    world.RunSeconds(5.0);
    EXPECT_TRUE(race.disqualified.empty());
    EXPECT_FALSE(race.rules->isDisqualified);
}

TEST(BikeDisqualificationControllerTest, ComputerRidersShowNoPanelButAreDisqualifiedAllTheSame) {
    engine::testing::World world;
    OffTrackRace race(false);
    race.bike->transform().SetPosition(kInfield);
    world.RunSeconds(1.0);
    EXPECT_EQ(race.PanelCount(), 0);
    // 3.2 s in total, enough for the full countdown to end without a panel to show it.
    world.RunSeconds(2.2);
    EXPECT_EQ(race.disqualified.size(), 1u);
    EXPECT_EQ(race.PanelCount(), 0);
}

TEST(BikeDisqualificationControllerTest, WithoutAPanelFactoryThePlayerIsStillDisqualified) {
    engine::testing::World world;
    // No HUD means no factory to ask for a panel, although this bike is set to show them.
    OffTrackRace race(true, false);
    race.bike->transform().SetPosition(kInfield);
    world.RunSeconds(3.2);
    EXPECT_EQ(race.disqualified.size(), 1u);
}

TEST(BikeDisqualificationControllerTest, BothCountdownsShareOnePanelOwnedByTheFirst) {
    engine::testing::World world;
    OffTrackRace race(true);
    world.RunFrames(2);
    // The handlers are called by hand while the bike stays on the track, so the sensor adds no
    // event of its own and the countdowns overlap at chosen times.
    race.rules->OnBikeOffroad();
    world.RunSeconds(0.5);
    race.rules->OnBikeRideWrongDirection();
    // After this frame the off-track countdown has a little under 2.5 s left and the wrong-way one
    // a little under 3, so the text tells which of them wrote last.
    world.RunFrames(1);
    ASSERT_NE(race.Panel(), nullptr);
    EXPECT_EQ(race.Panel()->DisqualificationType(), DisqualificationType::Offroad);
    EXPECT_EQ(race.PanelCount(), 1);
    // Both write their time: the wrong-way countdown, started later, writes last.
    EXPECT_EQ(race.Panel()->timeText->text.substr(0, 3), "2.9") << race.Panel()->timeText->text;

    race.rules->OnBikeBackToCorrectDirection();
    EXPECT_EQ(race.Panel()->DisqualificationType(), DisqualificationType::Offroad)
        << "not the wrong-way panel: it stays";
    // Starts the wrong-way countdown afresh, so that it is running when the off-track one, the
    // panel's owner, stops.
    race.rules->OnBikeRideWrongDirection();
    world.RunFrames(1);
    race.rules->OnBikeBackOnTrack();
    EXPECT_EQ(race.rules->warningPanel.get(), nullptr);
    world.RunFrames(1);
    ASSERT_NE(race.Panel(), nullptr) << "the running wrong-way countdown spawns its own";
    EXPECT_EQ(race.Panel()->DisqualificationType(), DisqualificationType::WrongDirection);
    // Two frames have run since the restart, so 3 s more completes the wrong-way countdown. The
    // single entry also shows that the off-track one was dropped, as it would have ended earlier.
    world.RunSeconds(3.0);
    ASSERT_EQ(race.disqualified.size(), 1u);
    EXPECT_EQ(race.disqualified[0].type, DisqualificationType::WrongDirection);
}

// The off-track effect under the bike: spawned on entering the infield, detached and left to
// fade on leaving it.
TEST(OffroadBikeEffectsTest, EffectRidesUnderTheBikeWhileOffTheTrack) {
    engine::testing::World world;
    engine::GameObject& stadium = engine::GameObject::Create("Effects");
    StadiumEffectsFactory& factory = stadium.AddComponent<StadiumEffectsFactory>();
    factory.offroadEffects = engine::Template{"Dirt", [](engine::GameObject& root) {
                                                  auto& particles =
                                                      root.AddComponent<engine::ParticleSystem>();
                                                  // Short enough for the effect to be gone within the
                                                  // 0.6 s run at the end.
                                                  particles.main.duration = 0.5f;
                                              }};
    OffTrackRace race(false);
    engine::GameObject& parent = engine::GameObject::Create("Wheel", &race.bike->transform());
    // The offset gives the check for a zero local position its meaning: the effect has to sit at
    // this parent, not at the bike's origin.
    parent.transform().SetLocalPosition({0, -0.4f, -0.8f});
    OffroadBikeEffects& effects = race.bike->gameObject().AddComponent<OffroadBikeEffects>();
    effects.offroadEffectParent = &parent.transform();
    // The fixture connected its rules before this component existed, so the test binds it to the
    // sensor itself.
    race.sensor->OnBikeOffroad +=
        engine::Delegate<void()>::Bind<&OffroadBikeEffects::OnBikeOffroad>(&effects);
    race.sensor->OnBikeBackOnTrack +=
        engine::Delegate<void()>::Bind<&OffroadBikeEffects::OnBikeBackOnTrack>(&effects);

    race.bike->transform().SetPosition(kInfield);
    world.RunFrames(3);
    ASSERT_TRUE(effects.spawnedEffect);
    // Kept separately because the component clears spawnedEffect on leaving, while the object
    // lives on until it has faded.
    engine::Ref<engine::GameObject> dirt = effects.spawnedEffect;
    EXPECT_EQ(dirt->transform().parent(), &parent.transform());
    EXPECT_EQ(dirt->transform().localPosition(), engine::Vector3::zero());

    race.bike->transform().SetPosition(kOnTrack);
    world.RunFrames(3);
    EXPECT_FALSE(effects.spawnedEffect);
    ASSERT_TRUE(dirt);
    EXPECT_EQ(dirt->transform().parent(), nullptr);
    EXPECT_FALSE(dirt->GetComponent<engine::ParticleSystem>()->isEmitting());
    world.RunSeconds(0.6);
    EXPECT_FALSE(dirt) << "removed after its duration";
    EXPECT_FALSE(world.log().ContainsSubstring("No Effects Factory Exists"));
}

}  // namespace
