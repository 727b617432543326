// Training rides end to end, headless, on the real stadium scenes: alone, the level's laps,
// the finish panel with the time, and nothing granted or saved.
#include "game/modes/TrainingGameController.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/sim/RaceScene.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "game/bike/BikeController.h"
#include "game/career/GameProgress.h"
#include "game/career/RecordsManager.h"
#include "game/core/GameObservers.h"
#include "game/core/StringFormater.h"
#include "game/modes/GameModeControllers.h"
#include "game/race/ILevelTypePanelFactory.h"
#include "game/race/RaceData.h"
#include "game/race/StadiumGameController.h"
#include "game/services/UserPreferences.h"

namespace {

// The HUD's result panels, as far as a training asks them: the finish panel's time.
class FinishPanelRecorder : public engine::Behaviour, public ILevelTypePanelFactory {
public:
    // Grows by one entry per call, so its size tells how often the finish panel was asked for and
    // its text which time was passed.
    std::vector<std::string> shown;
    bool ShowLevelTypePanel(LevelType, int, std::function<void()>) override { return false; }
    void ShowTrainingFinishPanel(const std::string& raceTime) override { shown.push_back(raceTime); }
};

// Both pointers stay null when the load fails. The recorder is added only once the mode is found,
// so a test that has checked mode can use panels without a check of its own. The struct owns
// neither.
struct Training {
    TrainingGameController* mode = nullptr;
    FinishPanelRecorder* panels = nullptr;
};

// The order matters: the scenes are installed before one is loaded, and the level is set up before
// its stadium name is read from RaceData.
Training LoadTraining(int levelID) {
    content::InstallRaceScenes();
    if (!SetUpLevelRace(levelID, GameMode::Training, PlayerModel::Autopilot)) return {};
    if (!engine::Runtime::current().LoadSceneImmediate(RaceData::Shared().levelData.stadium)) return {};
    Training t;
    t.mode = engine::FindObjectOfType<TrainingGameController>();
    if (!t.mode) return t;
    t.panels = &t.mode->gameObject().AddComponent<FinishPanelRecorder>();
    // Set after the load, when the controller exists, and before the caller runs a frame, so the
    // finish goes to the recorder.
    t.mode->stadiumController->raceResultPanelsFactory = t.panels;
    return t;
}

struct Saved {
    int32_t money, exp;
    int stars;
    float record;
};

// Copies the numbers out, so a snapshot keeps its values when the player data changes later.
Saved Snapshot(int levelID) {
    const PlayerData& player = UserPreferences::instance()->playerData;
    return {player.money, player.experience.currentExp,
            GameProgress::instance()->GetLevelProgress(levelID).StarsAchieved,
            RecordsManager::instance()->GetRecord(levelID).Record()};
}

TEST(TrainingRaceTest, ABossLevelIsFourLapsAloneEndingOnTheFinishPanelWithNothingGranted) {
    engine::testing::World world;
    constexpr int kBossLevel = 4;
    const Saved before = Snapshot(kBossLevel);
    std::vector<std::pair<int, int>> lapsShown;
    // Subscribed before the load, so lap counts announced while the race is set up are caught too.
    GameObservers::UIEvents::FinishedLapsChanged() += [&](int lap, int limit) { lapsShown.emplace_back(lap, limit); };

    Training t = LoadTraining(kBossLevel);
    ASSERT_NE(t.mode, nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<BikeController>().size() == 1u);  // no bots
    ASSERT_TRUE(world.RunUntil([&] { return t.mode->raceFinished; }, 300.0));

    ASSERT_FALSE(lapsShown.empty());
    // Four laps end at 4 of 4 here, while a two-lap career race ends at 3 of 2.
    EXPECT_EQ(lapsShown.back(), std::make_pair(4, 4));  // never past the limit
    // Exactly one panel, asserted because the next line reads the first entry.
    ASSERT_EQ(t.panels->shown.size(), 1u);
    EXPECT_EQ(t.panels->shown[0], StringFormater::FormatSecondsWithMilliseconds(t.mode->RaceTime()));
    EXPECT_FALSE(t.mode->PlayerBike()->EngineRunning());
    const Saved after = Snapshot(kBossLevel);
    EXPECT_EQ(after.money, before.money);
    EXPECT_EQ(after.exp, before.exp);
    EXPECT_EQ(after.stars, before.stars);
    EXPECT_EQ(after.record, before.record);
    EXPECT_EQ(RaceData::Shared().gameMode, GameMode::Training);
}

TEST(TrainingRaceTest, ADisqualificationEndsOnTheFinishPanelWithTheTimeReached) {
    engine::testing::World world;
    Training t = LoadTraining(1);
    ASSERT_NE(t.mode, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return t.mode->raceStarted; }, 10.0));
    world.RunSeconds(3.0);
    // The handlers run inside Invoke: the race must be finished on the next line, with no frame
    // run in between.
    GameObservers::OnPlayerDisqualified().Invoke(t.mode->PlayerBike()->transform(), DisqualificationType::Offroad);
    EXPECT_TRUE(t.mode->raceFinished);
    const float reached = t.mode->RaceTime();
    // About three seconds were ridden after the start; the bound of 2.5 leaves half a second of
    // slack.
    EXPECT_GT(reached, 2.5f);
    ASSERT_EQ(t.panels->shown.size(), 1u);
    EXPECT_EQ(t.panels->shown[0], StringFormater::FormatSecondsWithMilliseconds(reached));
    world.RunSeconds(1.0);
    // Compared exactly, since even one more step of the clock would change the value.
    EXPECT_EQ(t.mode->RaceTime(), reached);  // the clock stopped
}

}  // namespace
