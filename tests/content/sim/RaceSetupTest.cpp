// Races set up one after the other in one process, each from its own RaceData on the shipped
// stadiums: nothing of one race's choices (mode, level, bots, player, rules, seed) reaches the
// next, also not from a simulator race run before them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/sim/RaceScene.h"
#include "content/sim/RaceSimulator.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "game/bike/BikeController.h"
#include "game/career/DataManager.h"
#include "game/modes/TestingModeGameController.h"
#include "game/modes/TutorialGameController.h"
#include "game/opponents/AIData.h"
#include "game/opponents/BikeAI.h"
#include "game/race/RaceData.h"
#include "game/race/RaceResult.h"
#include "game/race/StadiumGameController.h"
#include "game/scenery/LightningPreset.h"
#include "game/scenery/ShadingAdditionalData.h"

namespace {

// Four bots of the roster under names of this race's own.
std::vector<AIGameplayData> Bots(const std::vector<int>& ids, const std::string& prefix) {
    std::vector<AIGameplayData> bots;
    for (int id : ids) {
        AIGameplayData bot;
        char path[32];
        std::snprintf(path, sizeof path, "Bots/Bot_%02d", id);
        if (const AIData* asset = engine::Assets::Get<AIData>(path)) bot.aiData = *asset;
        bot.aiData.aiID = id;
        bot.aiName = prefix + std::to_string(id);
        bots.push_back(bot);
    }
    return bots;
}

StadiumGameController* Load(const std::string& stadium, RaceData race) {
    RaceData::Shared() = std::move(race);
    if (!engine::Runtime::current().LoadSceneImmediate(stadium)) return nullptr;
    return engine::FindObjectOfType<StadiumGameController>();
}

TEST(RaceSetupTest, RacesOneAfterTheOtherInOneProcessEachRunByTheirOwnChoices) {
    // A simulator race first, with a scripted player and a single lap.
    content::SimOptions options;
    options.stadium = "Stadium_002";
    options.laps = 1;
    options.playerModel = "simple";
    const content::SimRace simulated = content::RaceSimulator(options).RunRace(1);
    ASSERT_EQ(simulated.laps, 1);
    ASSERT_EQ(simulated.riders.size(), 4u);

    engine::testing::World world;
    content::InstallRaceScenes();
    const DataManager& career = *DataManager::instance();
    ASSERT_NE(career.GetLevel(1), nullptr);
    ASSERT_NE(career.GetLevel(3), nullptr);
    ASSERT_NE(career.GetLevel(4), nullptr);

    // A: bot testing on level 1, the autopilot on the player's bike in slot 2, one lap.
    RaceData a;
    a.gameMode = GameMode::Testing;
    a.levelData = *career.GetLevel(1);
    a.playerModel = PlayerModel::Autopilot;
    a.playerSlot = 2;
    a.seed = 5;
    a.testing.laps = 1;
    a.botsData = Bots({3, 5, 0, 7}, "A-");
    StadiumGameController* controller = Load("Stadium_001", a);
    ASSERT_NE(controller, nullptr);
    TestingModeGameController* mode = controller->GetComponent<TestingModeGameController>();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->playerSlot, 2);
    EXPECT_EQ(mode->LapLimit(), 1);
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        BikeController* bike = mode->Bike(slot);
        ASSERT_NE(bike, nullptr);
        EXPECT_EQ(bike->IsLocalPlayer(), slot == 2);
        ASSERT_NE(bike->GetComponent<BikeAI>(), nullptr);  // the bots and the autopilot
        const std::string expected =
            slot == 2 ? "AUTOPILOT" : a.botsData[static_cast<size_t>(slot)].aiName;
        EXPECT_EQ(bike->GetComponent<BikeAI>()->GetAIGameplayData().aiName, expected);
    }
    ASSERT_TRUE(world.RunUntil([&] { return mode->raceFinished; }, 200.0));
    for (const auto& [id, participant] : RaceResult::Shared().participants)
        EXPECT_EQ(participant.lapsTimes.size(), 1u) << id;

    // B: the tutorial with level 3's evening light in Stadium_001: its own controller with the
    // player alone, and its own rules and level hold.
    RaceData b;
    b.gameMode = GameMode::Tutorial;
    b.levelData = *career.GetLevel(3);
    controller = Load("Stadium_001", b);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetComponent<TestingModeGameController>(), nullptr);
    EXPECT_NE(controller->GetComponent<TutorialGameController>(), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<BikeController>().size(), 1u);
    EXPECT_EQ(controller->GetLapLimit(), 1);
    const LightningPreset* evening =
        engine::Assets::Get<LightningPreset>(b.levelData.lightingPreset);
    const LightningPreset* day = engine::Assets::Get<LightningPreset>(a.levelData.lightingPreset);
    ASSERT_TRUE(evening && day);
    ASSERT_NE(evening->toonPrimaryColor, day->toonPrimaryColor);
    ASSERT_TRUE(controller->shadingData);
    EXPECT_EQ(controller->shadingData->primaryColor, evening->toonPrimaryColor);

    // C: bot testing on level 4 (a boss level: four laps) with no player and other bots.
    RaceData c;
    c.gameMode = GameMode::Testing;
    c.levelData = *career.GetLevel(4);
    c.playerModel = PlayerModel::None;
    c.botsData = Bots({1, 2, 4, 6}, "C-");
    controller = Load("Stadium_004", c);
    ASSERT_NE(controller, nullptr);
    mode = controller->GetComponent<TestingModeGameController>();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->playerSlot, -1);
    EXPECT_EQ(mode->LapLimit(), 4);
    EXPECT_FALSE(mode->rules.finishWithLocalPlayer);
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        BikeController* bike = mode->Bike(slot);
        ASSERT_NE(bike, nullptr);
        EXPECT_FALSE(bike->IsLocalPlayer());
        EXPECT_EQ(bike->GetComponent<BikeAI>()->GetAIGameplayData().aiName,
                  c.botsData[static_cast<size_t>(slot)].aiName);
    }
    ASSERT_TRUE(world.RunUntil([&] { return mode->raceStarted; }, 10.0));
    world.RunSeconds(1.0);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_TRUE(mode->Bike(slot)->engineRunning) << slot;  // no start delays
}

}  // namespace
