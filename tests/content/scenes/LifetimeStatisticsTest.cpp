// The lifetime statistics move when the player races: the run's tracker counts a whole
// practice race and outlives the scene.
#include <gtest/gtest.h>

#include "content/scenes/PracticeRace.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"
#include "game/race/RaceResult.h"
#include "game/services/UserPreferences.h"
#include "game/tracking/GameplayTracker.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace {

float Counter(const std::string& type) {
    for (const auto& c : UserPreferences::instance()->playerData.EventsProgress().gameEventsProgress)
        if (c.eventType == type) return c.Progress;
    return -1.0f;  // never touched
}

TEST(LifetimeStatisticsTest, ARaceMovesTheRunsCountersAndTheNextSaveWritesThem) {
    engine::testing::World world;
    Trackers::GameplayTracker& tracker = Trackers::GameplayTracker::ForRun();
    EXPECT_EQ(&Trackers::GameplayTracker::ForRun(), &tracker);  // one for the run

    content::InstallPracticeScenes();
    content::EnablePracticeRaces();
    content::SetPracticeAutopilot(true);
    ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("Stadium_001"));
    auto* flow = engine::FindObjectOfType<content::PracticeRace>();
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return flow->standingsShown; }, 240.0));

    const size_t laps = RaceResult::Shared().participants.Find(0)->lapsTimes.size();
    ASSERT_GE(laps, 1u);
    EXPECT_EQ(Counter("laps_finished"), static_cast<float>(laps));
    EXPECT_GT(Counter("distance_traveled"), 0.0f);
    EXPECT_GT(Counter("time_played"), 0.0f);
    EXPECT_EQ(Counter("races_won"), -1.0f);  // a practice race is neither career nor rivalry

    // Another scene keeps the same tracker counting into the same save.
    ASSERT_TRUE(engine::Runtime::current().LoadSceneImmediate("Stadium_002"));
    EXPECT_EQ(engine::FindObjectOfType<Trackers::GameplayTracker>(), &tracker);

    UserPreferences::instance()->Save();
    const std::optional<PlayerData> saved = economy_test::ReadSave(world);
    ASSERT_TRUE(saved);
    bool lapsSaved = false;
    for (const auto& c : saved->EventsProgress().gameEventsProgress)
        lapsSaved = lapsSaved || (c.eventType == "laps_finished" && c.Progress == static_cast<float>(laps));
    EXPECT_TRUE(lapsSaved);
}

}  // namespace
