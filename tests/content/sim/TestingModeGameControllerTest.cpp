// Whole races, headless, on the real stadium scenes with the shipped data: the Testing mode's
// four computer riders on every stadium, and a race with a scripted local player whose prize
// is granted through the race controller.
#include "game/modes/TestingModeGameController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/sim/RaceScene.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/paths/PathCreator.h"
#include "engine/testing/World.h"
#include "game/career/WorldsData.h"
#include "game/services/UserPreferences.h"
#include "game/economy/LootBoxesManager.h"
#include "game/opponents/AIGameplayData.h"
#include "game/opponents/BikeAI.h"
#include "game/bike/BikeController.h"
#include "game/race/RaceData.h"
#include "game/race/RaceResult.h"
#include "game/race/StadiumGameController.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace {

// The defaults describe a race without a player whose lap count is left open: with laps at 0 the
// mode settles the limit itself, which the stadium test below expects to be four.
struct ModeSetup {
    int laps = 0;
    PlayerModel player = PlayerModel::None;  // the autopilot steers a player's bike in slot 0
};

// A Testing race on the stadium with these choices, set up as the race's own RaceData.
TestingModeGameController* LoadRace(const std::string& stadium, ModeSetup setup = {}) {
    // The scenes and the shared RaceData must be in place before the scene loads, because the race
    // is set up from them. A World must already exist, as each test here creates one first.
    content::InstallRaceScenes();
    RaceData race;
    race.gameMode = GameMode::Testing;
    race.playerModel = setup.player;
    race.testing.laps = setup.laps;
    // Replaces the whole shared object, so a choice not made above returns to its default instead
    // of staying from an earlier race.
    RaceData::Shared() = std::move(race);
    // Null means either that the scene did not load or that it holds no Testing controller;
    // callers assert on it before using the mode.
    if (!engine::Runtime::current().LoadSceneImmediate(stadium)) return nullptr;
    return engine::FindObjectOfType<TestingModeGameController>();
}

// Carries only the stadium's name as the test parameter; the World is created in the test body, so
// each stadium starts with its own.
class TestingModeRaceOnEveryStadium : public ::testing::TestWithParam<std::string> {};

TEST_P(TestingModeRaceOnEveryStadium, FourRidersFinishInOrderWithPlausibleLapTimes) {
    engine::testing::World world;
    TestingModeGameController* mode = LoadRace(GetParam());
    ASSERT_NE(mode, nullptr) << "no race in " << GetParam();
    StadiumGameController* controller = mode->stadiumController.get();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->pathCreator);
    const float lapLength = controller->pathCreator->path().length();
    const int laps = mode->LapLimit();
    EXPECT_EQ(laps, 4);  // a Testing race on a level of no type

    ASSERT_TRUE(world.RunUntil([&] { return mode->raceFinished; }, 400.0)) << "the race did not end";

    const RaceParticipants& participants = RaceResult::Shared().participants;
    ASSERT_EQ(participants.Count(), 4);
    std::vector<std::pair<int, float>> placesAndTotals;
    // A slot is a rider's start position, not the result, so the outcome is looked up through the
    // participant id of the bike in that slot.
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        EXPECT_TRUE(mode->finished[static_cast<size_t>(slot)]);
        EXPECT_FALSE(mode->disqualifications[static_cast<size_t>(slot)].has_value());
        BikeController* bike = mode->Bike(slot);
        ASSERT_NE(bike, nullptr);
        const RaceParticipantData* data = participants.Find(bike->ParticipantID());
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(static_cast<int>(data->lapsTimes.size()), laps);
        // The time for a lap of the path at top speed throughout, which scales the limits to each
        // stadium and bike. A 300 unit lap at 20 units per second gives 15 seconds, so laps from
        // 12 to 45 seconds pass.
        const float fastest = lapLength / bike->MaximumVel();
        for (float lap : data->lapsTimes) {
            EXPECT_GE(lap, 0.8f * fastest) << "lap length " << lapLength << ", top speed " << bike->MaximumVel();
            EXPECT_LE(lap, 3.0f * fastest) << "lap length " << lapLength << ", top speed " << bike->MaximumVel();
        }
        placesAndTotals.emplace_back(data->place, data->TotalRaceTime());
    }
    // Pairs sort by place first. The places must then be exactly 1 to 4, so 1, 2, 2, 4 fails at
    // the third entry, and the total times may not fall from one place to the next, though equal
    // times pass.
    std::sort(placesAndTotals.begin(), placesAndTotals.end());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(placesAndTotals[static_cast<size_t>(i)].first, i + 1);
    for (int i = 1; i < 4; ++i)
        EXPECT_LE(placesAndTotals[static_cast<size_t>(i - 1)].second, placesAndTotals[static_cast<size_t>(i)].second);
}

INSTANTIATE_TEST_SUITE_P(Stadiums, TestingModeRaceOnEveryStadium,
                         ::testing::Values("Stadium_001", "Stadium_002", "Stadium_003", "Stadium_004"));

TEST(TestingModeGameControllerTest, ARiderLeftInTheInfieldIsDisqualifiedAndRanksLast) {
    engine::testing::World world;
    TestingModeGameController* mode = LoadRace("Stadium_002", {.laps = 2});
    ASSERT_NE(mode, nullptr);
    // Waits for the start and two seconds more, so that the bike is taken out of a race already
    // under way.
    ASSERT_TRUE(world.RunUntil([&] { return mode->raceStarted; }, 10.0));
    world.RunSeconds(2.0);
    BikeController* stranded = mode->Bike(2);
    ASSERT_NE(stranded, nullptr);
    // Parked in the middle of the infield with its engine off.
    stranded->engineRunning = false;
    // The height is kept and only the ground position changes. The velocity is cleared as well,
    // since a bike with its engine off could still coast out of the infield.
    stranded->transform().SetPosition({0.0f, stranded->transform().position().y, 0.0f});
    stranded->SetVelocity({0.0f, 0.0f, 0.0f});

    ASSERT_TRUE(world.RunUntil([&] { return mode->raceFinished; }, 200.0));
    ASSERT_TRUE(mode->disqualifications[2].has_value());
    EXPECT_EQ(*mode->disqualifications[2], DisqualificationType::Offroad);
    const RaceParticipants& participants = RaceResult::Shared().participants;
    EXPECT_EQ(participants.Find(stranded->ParticipantID())->place, 4);
    // The order among the other three is left open. A set drops duplicates, so a shared place
    // would leave fewer than three entries and fail the comparison.
    std::set<int> others;
    for (int slot : {0, 1, 3}) {
        EXPECT_TRUE(mode->finished[static_cast<size_t>(slot)]) << slot;
        others.insert(participants.Find(mode->Bike(slot)->ParticipantID())->place);
    }
    EXPECT_EQ(others, (std::set<int>{1, 2, 3}));
}

TEST(TestingModeGameControllerTest, ThePlayersPlaceRewardFromTheWorldEndsUpInTheSave) {
    engine::testing::World world;
    UserPreferences* prefs = UserPreferences::instance();
    ASSERT_NE(prefs, nullptr);
    ASSERT_NE(LootBoxesManager::instance(), nullptr);
    // Emptied so that the count at the end shows only the boxes from this reward. Money and
    // experience keep their values and are compared as a gain over the amounts read here, before
    // the race.
    prefs->playerData.lootBoxesInInventory.lootBoxes.clear();
    const int32_t money = prefs->playerData.money;
    const int32_t exp = prefs->playerData.experience.currentExp;

    // The autopilot steers the player's bike (motorID 1) as a computer rider would.
    TestingModeGameController* mode =
        LoadRace("Stadium_001", {.laps = 2, .player = PlayerModel::Autopilot});
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return mode->raceFinished; }, 400.0));
    ASSERT_TRUE(mode->finished[0]) << "the scripted player did not finish";
    ASSERT_TRUE(mode->Bike(0)->IsLocalPlayer());
    const int place = RaceResult::Shared().place;
    ASSERT_GE(place, 1);
    ASSERT_LE(place, 4);

    const WorldsData* worlds = engine::Assets::Get<WorldsData>(WorldsData::ResourcePath);
    ASSERT_NE(worlds, nullptr);
    ASSERT_FALSE(worlds->Worlds().empty());
    const std::optional<RaceReward> reward = worlds->Worlds().front().GetRewardForPosition(LevelType::BASIC, place);
    ASSERT_TRUE(reward);
    // An empty reward would let the comparisons below pass with nothing granted, so it must hold
    // something.
    ASSERT_GT(reward->money + reward->experience + reward->chestsCount, 0);
    StadiumGameController::ApplyRewards(reward->GetItemsList(1.0f));

    // Reads the written save instead of the preferences in memory, so the test fails if the reward
    // is granted but not stored.
    const std::optional<PlayerData> saved = economy_test::ReadSave(world);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->money, money + reward->money);
    EXPECT_EQ(saved->experience.currentExp, exp + reward->experience);
    // The inventory takes at most five boxes: starting from none, a reward of 3 leaves 3 and a
    // reward of 7 would leave 5.
    EXPECT_EQ(static_cast<int>(saved->lootBoxesInInventory.lootBoxes.size()), std::min(reward->chestsCount, 5));
}

}  // namespace
