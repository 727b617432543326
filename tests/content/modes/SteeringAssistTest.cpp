// The steering assist on the real stadiums, headless on the fixed clock: a rider who holds left
// from "GO" to the end rides every bend of every stadium with it, and runs onto the infield
// without it.
#include "game/bike/SteeringAssist.h"

#include <gtest/gtest.h>

#include <string>

#include "content/sim/RaceScene.h"
#include "engine/core/GameObject.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "game/bike/BikeController.h"
#include "game/bike/BikeInput.h"
#include "game/core/AccessibilitySettings.h"
#include "game/core/GameObservers.h"
#include "game/modes/GameModeControllers.h"
#include "game/modes/StoryModeGameController.h"
#include "game/modes/TrainingGameController.h"
#include "game/race/RaceData.h"
#include "game/race/StadiumGameController.h"

namespace {

struct HoldLeftRide {
    bool finished = false;
    bool offroad = false;
    bool disqualified = false;
    int lapsDone = 0;
    int releasedSteps = 0;
    std::string stadium;
};

// A training of `levelID` steered only by the left arrow, pressed at "GO" and never let go.
HoldLeftRide RideHoldingLeft(engine::testing::World& world, int levelID) {
    HoldLeftRide ride;
    content::InstallRaceScenes();
    if (!SetUpLevelRace(levelID, GameMode::Training, PlayerModel::Device)) return ride;
    ride.stadium = RaceData::Shared().levelData.stadium;
    if (!engine::Runtime::current().LoadSceneImmediate(ride.stadium)) return ride;
    auto* mode = engine::FindObjectOfType<TrainingGameController>();
    if (!mode) return ride;
    auto disqualified = GameObservers::OnPlayerDisqualified().Subscribe(
        [&](engine::Transform&, DisqualificationType type) {
            ride.disqualified = true;
            ride.offroad |= type == DisqualificationType::Offroad;
        });
    auto laps = GameObservers::UIEvents::FinishedLapsChanged().Subscribe([&](int lap, int) { ride.lapsDone = lap; });
    if (!world.RunUntil([&] { return mode->raceStarted && mode->PlayerBike()->EngineRunning(); }, 20.0)) return ride;
    // The game's bike template has the keys; the race scenes here carry the bare bike.
    BikeController* bike = mode->PlayerBike();
    if (!bike->GetComponent<BikeInput>()) bike->gameObject().AddComponent<BikeInput>();
    world.RunFrames(1);
    engine::testing::PressKey(engine::KeyCode::LeftArrow);
    world.RunFrames(1);
    if (!bike->leftSteer) return ride;
    world.RunUntil([&] { return mode->raceFinished; }, 300.0);
    engine::testing::ReleaseKey(engine::KeyCode::LeftArrow);
    ride.finished = mode->raceFinished && !ride.disqualified;
    if (const auto* assist = mode->PlayerBike()->GetComponent<SteeringAssist>()) ride.releasedSteps = assist->releasedSteps;
    return ride;
}

class SteeringAssistRaceTest : public ::testing::TestWithParam<int> {};

TEST_P(SteeringAssistRaceTest, HoldingLeftStaysOnTheTrackOnlyWithTheAssist) {
    {
        engine::testing::World world;
        AccessibilitySettings::SetSteeringAssist(true);
        const HoldLeftRide ride = RideHoldingLeft(world, GetParam());
        EXPECT_TRUE(RaceData::Shared().steeringAssisted);
        EXPECT_FALSE(ride.offroad) << ride.stadium << " after " << ride.lapsDone << " laps";
        EXPECT_TRUE(ride.finished) << ride.stadium;
        EXPECT_GT(ride.lapsDone, 0) << ride.stadium;
        EXPECT_GT(ride.releasedSteps, 0) << ride.stadium;
    }
    {
        engine::testing::World world;
        AccessibilitySettings::SetSteeringAssist(false);
        const HoldLeftRide ride = RideHoldingLeft(world, GetParam());
        EXPECT_FALSE(RaceData::Shared().steeringAssisted);
        EXPECT_TRUE(ride.offroad) << ride.stadium;
    }
}

// Levels 1 to 4 are the four stadiums.
INSTANTIATE_TEST_SUITE_P(EveryStadium, SteeringAssistRaceTest, ::testing::Values(1, 2, 3, 4));

// Only the career and the training ride with the assist; every other mode notes it off, even
// when the race's record still says the last race had it and the setting asks for it.
TEST(SteeringAssistModes, OnlyTheCareerAndTheTrainingRideWithIt) {
    const std::pair<GameMode, bool> cases[] = {
        {GameMode::StoryMode, true},          {GameMode::Training, true}, {GameMode::LocalMultiplayer, false},
        {GameMode::Tutorial, false},          {GameMode::Testing, false},
    };
    for (const auto& [mode, assisted] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        engine::testing::World world;
        content::InstallRaceScenes();
        AccessibilitySettings::SetSteeringAssist(true);
        ASSERT_TRUE(SetUpLevelRace(1, mode, PlayerModel::Device));
        RaceData::Shared().steeringAssisted = !assisted;  // what the last race left
        ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate(RaceData::Shared().levelData.stadium));
        world.RunFrames(2);
        EXPECT_EQ(RaceData::Shared().steeringAssisted, assisted);
        BikeController* player = nullptr;
        for (BikeController* bike : engine::FindObjectsOfType<BikeController>())
            if (bike->IsLocalPlayer()) player = bike;
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(static_cast<bool>(player->steeringAssist), assisted);
    }
}

}  // namespace
