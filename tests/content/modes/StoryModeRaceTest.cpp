// Career races end to end, headless, on the real stadium scenes with the shipped data and
// the computer steering the player's bike: the banner, laps, the finish with its stars,
// record and rewards, the disqualification, the start slots, and the way to the prize scene
// past an open rating panel.
#include "game/modes/StoryModeGameController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/sim/RaceScene.h"
#include "content/templates/Panels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/testing/World.h"
#include "game/bike/BikeController.h"
#include "game/career/GameProgress.h"
#include "game/career/RecordsManager.h"
#include "game/core/GameObservers.h"
#include "game/opponents/BikeAI.h"
#include "game/race/RaceData.h"
#include "game/race/RaceResult.h"
#include "game/rules/GameEndPermissions.h"
#include "game/services/UserPreferences.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace {

constexpr int kBasicLevel = 1;  // two laps

// The prize scene's name is what matters here; the scene itself is another screen's.
void RegisterPrizeSceneStandIn() {
    if (!engine::SceneManager::HasScene(StoryModeGameController::kPrizeSceneName))
        engine::SceneManager::RegisterScene(StoryModeGameController::kPrizeSceneName, [](engine::Scene&) {});
}

StoryModeGameController* LoadCareerRace(int levelID) {
    content::InstallRaceScenes();
    RegisterPrizeSceneStandIn();
    if (!StoryModeGameController::SetUpRace(levelID, PlayerModel::Autopilot)) return nullptr;
    const std::string stadium = RaceData::Shared().levelData.stadium;
    if (!engine::Runtime::current().LoadSceneImmediate(stadium)) return nullptr;
    return engine::FindObjectOfType<StoryModeGameController>();
}

std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

TEST(StoryModeRaceTest, ABasicLevelFromBannerToThePrizeSceneWritesItsResultOnce) {
    engine::testing::World world;
    const int32_t moneyBefore = UserPreferences::instance()->playerData.money;
    std::vector<std::pair<int, int>> lapsShown;
    int lastLapBanners = 0;
    GameObservers::UIEvents::FinishedLapsChanged() += [&](int lap, int limit) { lapsShown.emplace_back(lap, limit); };
    GameObservers::UIEvents::OnPlayerLastLap() += [&] { ++lastLapBanners; };
    RaceResult::Shared().disqualified = true;  // the race before this one ended that way

    StoryModeGameController* mode = LoadCareerRace(kBasicLevel);
    ASSERT_NE(mode, nullptr);
    const std::string stadium = ActiveScene();
    ASSERT_TRUE(world.RunUntil([&] { return mode->raceStarted; }, 15.0));
    ASSERT_TRUE(world.RunUntil([&] { return mode->raceFinished; }, 240.0));

    EXPECT_EQ(lastLapBanners, 1);
    ASSERT_FALSE(lapsShown.empty());
    EXPECT_EQ(lapsShown.back(), std::make_pair(3, 2));  // past the limit, as the finish shows it
    const RaceResult& result = RaceResult::Shared();
    ASSERT_GE(result.place, 1);
    ASSERT_LE(result.place, 4);
    EXPECT_FALSE(result.disqualified);
    EXPECT_EQ(result.participants.Count(), 4);
    ASSERT_FALSE(result.prize.empty());
    EXPECT_EQ(result.prize[0].itemType, ItemType::MONEY);

    // Stars for a podium place, the record whatever the place, the prize money in the save.
    EXPECT_EQ(GameProgress::instance()->GetLevelProgress(kBasicLevel).StarsAchieved, result.place < 4 ? 4 - result.place : 0);
    EXPECT_FLOAT_EQ(RecordsManager::instance()->GetRecord(kBasicLevel).Record(), mode->RaceTime());
    const std::optional<PlayerData> saved = economy_test::ReadSave(world);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->money, moneyBefore + result.prize[0].value);

    // Two seconds later the prize scene; the result is not granted again on the way.
    world.RunSeconds(1.5);
    EXPECT_EQ(ActiveScene(), stadium);
    ASSERT_TRUE(world.RunUntil([&] { return ActiveScene() == StoryModeGameController::kPrizeSceneName; }, 1.0));
    EXPECT_EQ(UserPreferences::instance()->playerData.money, moneyBefore + result.prize[0].value);
}

TEST(StoryModeRaceTest, ADisqualifiedPlayerIsFourthWithTheDisqualificationRewardAndNoProgress) {
    engine::testing::World world;
    StoryModeGameController* mode = LoadCareerRace(kBasicLevel);
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return mode->raceStarted; }, 15.0));
    world.RunSeconds(3.0);
    BikeController* player = mode->PlayerBike();
    ASSERT_NE(player, nullptr);
    // Another bike's disqualification is not the player's.
    for (const auto& bike : mode->spawnedBikes)
        if (bike && bike.get() != player)
            GameObservers::OnPlayerDisqualified().Invoke(bike->transform(), DisqualificationType::Offroad);
    EXPECT_FALSE(mode->raceFinished);
    GameObservers::OnPlayerDisqualified().Invoke(player->transform(), DisqualificationType::WrongDirection);

    ASSERT_TRUE(mode->raceFinished);
    EXPECT_FALSE(player->EngineRunning());
    const RaceResult& result = RaceResult::Shared();
    EXPECT_EQ(result.place, 4);
    EXPECT_TRUE(result.disqualified);
    EXPECT_EQ(result.disqualificationType, DisqualificationType::WrongDirection);
    const std::optional<RaceReward> reward = RaceData::Shared().world.GetRewardForPosition(LevelType::BASIC, -1);
    ASSERT_TRUE(reward);
    ASSERT_FALSE(result.prize.empty());
    EXPECT_EQ(result.prize[0].value, reward->GetItemsList(mode->GetLocalPlayerNegotiation())[0].value);
    EXPECT_EQ(GameProgress::instance()->GetLevelProgress(kBasicLevel).StarsAchieved, 0);
    EXPECT_FLOAT_EQ(RecordsManager::instance()->GetRecord(kBasicLevel).Record(), 0.0f);
    ASSERT_TRUE(world.RunUntil([&] { return ActiveScene() == StoryModeGameController::kPrizeSceneName; }, 2.5));
}

// The player's slot is drawn from all four; the bots take the free slots in order.
TEST(StoryModeRaceTest, ThePlayerStartsInAnySlotAndTheBotsFillTheRestInOrder) {
    std::set<int> slots;
    for (uint32_t seed = 1; seed <= 24 && slots.size() < 4; ++seed) {
        engine::testing::World world;
        engine::Random::InitState(seed);
        StoryModeGameController* mode = LoadCareerRace(kBasicLevel);
        ASSERT_NE(mode, nullptr);
        slots.insert(mode->localPlayerIndex);
        const RaceData& race = RaceData::Shared();
        size_t k = 0;
        for (int slot = 0; slot < StoryModeGameController::kRiders; ++slot) {
            BikeController* bike = mode->spawnedBikes[static_cast<size_t>(slot)].get();
            ASSERT_NE(bike, nullptr);
            EXPECT_EQ(bike->ParticipantID(), slot);
            if (slot == mode->localPlayerIndex) {
                EXPECT_EQ(bike->gameObject().tag, "Player");
                continue;
            }
            auto* ai = bike->GetComponent<BikeAI>();
            ASSERT_NE(ai, nullptr);
            EXPECT_EQ(ai->GetAIGameplayData().aiData.aiID, race.botsData.at(k++).aiData.aiID) << "slot " << slot;
        }
    }
    EXPECT_EQ(slots, (std::set<int>{0, 1, 2, 3}));
}

// A rating panel open at the two-second mark holds the prize scene back until it closes, and a
// panel left open holds it back for a limited time only.
TEST(StoryModeRaceTest, AnOpenRatingPanelDelaysThePrizeSceneButNeverForEver) {
    for (bool closeIt : {true, false}) {
        SCOPED_TRACE(closeIt ? "closed by the player" : "left open");
        engine::testing::World world;
        content::Panels::Register();
        StoryModeGameController* mode = LoadCareerRace(kBasicLevel);
        ASSERT_NE(mode, nullptr);
        const std::string stadium = ActiveScene();
        ASSERT_TRUE(world.RunUntil([&] { return mode->raceStarted; }, 15.0));
        GameObservers::OnPlayerDisqualified().Invoke(mode->PlayerBike()->transform(), DisqualificationType::Offroad);
        GameEndPermissions::ShowRateAppPanel();
        ASSERT_TRUE(GameEndPermissions::IsRateAppPanelOpen());

        world.RunSeconds(5.0);
        EXPECT_EQ(ActiveScene(), stadium);
        if (closeIt) {
            GameEndPermissions::CloseRateAppPanel();
            ASSERT_TRUE(world.RunUntil([&] { return ActiveScene() == StoryModeGameController::kPrizeSceneName; }, 0.6));
        } else {
            world.RunSeconds(StoryModeGameController::kRatingPanelWaitLimit - 10.0);
            EXPECT_EQ(ActiveScene(), stadium);
            ASSERT_TRUE(world.RunUntil([&] { return ActiveScene() == StoryModeGameController::kPrizeSceneName; }, 10.0));
            EXPECT_FALSE(GameEndPermissions::IsRateAppPanelOpen());
        }
    }
}

}  // namespace
