/*
 * Checks the counters of gameplay events and the calls that raise them. The tracker keeps a list
 * of named amounts in the order they were first touched, adds to them, and goes to JSON and back
 * without losing that order. GameplayActions sends an event name and an amount to the handlers of
 * the current run. The tracker tests work on the object alone, while the handlers need a test
 * world, because they live and end with it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/testing/World.h"
#include "game/core/GameplayActions.h"
#include "game/core/GameplayEventsProgressTracker.h"

namespace {

using Trackers::GameplayActions;
using Trackers::GameplayEventProgress;
using Trackers::GameplayEventsProgressTracker;

// A repeated name adds to its existing entry, 1 + 2.5 = 3.5, and keeps its first place in the
// list.
TEST(GameplayEventsProgressTrackerTest, CountersKeepTheOrderOfFirstTouch) {
    GameplayEventsProgressTracker tracker;
    tracker.UpdateEventProgress("laps_finished", 1);
    tracker.UpdateEventProgress("races_won", 1);
    tracker.UpdateEventProgress("laps_finished", 2.5f);
    // Reading an unknown name appends an entry for it, which is why the list has three entries
    // below.
    EXPECT_EQ(tracker.GetEventProgress("bands_hits").Progress, 0.0f);  // read creates at 0

    ASSERT_EQ(tracker.gameEventsProgress.size(), 3u);
    EXPECT_EQ(tracker.gameEventsProgress[0].eventType, "laps_finished");
    EXPECT_EQ(tracker.gameEventsProgress[0].Progress, 3.5f);
    EXPECT_EQ(tracker.gameEventsProgress[1].eventType, "races_won");
    EXPECT_EQ(tracker.gameEventsProgress[2].eventType, "bands_hits");
}

TEST(GameplayEventsProgressTrackerTest, JsonRoundTripKeepsOrderKeysAndFloats) {
    GameplayEventsProgressTracker tracker;
    tracker.UpdateEventProgress("time_played", 0.1f);
    tracker.UpdateEventProgress("distance_traveled", 1234.567f);

    // The ordered type keeps the keys as they were inserted. Plain nlohmann::json sorts them,
    // which would put "Progress" before "eventType".
    const nlohmann::ordered_json j = tracker;
    // The amounts appear as short decimals. A float simply widened to double would be written as
    // 0.10000000149011612.
    EXPECT_EQ(j.dump(),
              R"({"gameEventsProgress":[{"eventType":"time_played","Progress":0.1},)"
              R"({"eventType":"distance_traveled","Progress":1234.567}]})");

    const auto back = nlohmann::json::parse(j.dump()).get<GameplayEventsProgressTracker>();
    ASSERT_EQ(back.gameEventsProgress.size(), 2u);
    EXPECT_EQ(back.gameEventsProgress[0].eventType, "time_played");
    // Compared exactly: the short decimal has to lead back to the very same float.
    EXPECT_EQ(back.gameEventsProgress[0].Progress, 0.1f);
    EXPECT_EQ(back.gameEventsProgress[1].Progress, 1234.567f);
}

TEST(GameplayEventsProgressTrackerTest, ReadingToleratesMissingUnknownAndWrongValues) {
    const auto read = [](const char* text) {
        return nlohmann::json::parse(text).get<GameplayEventsProgressTracker>();
    };
    // A missing list and one that is not an array both give an empty tracker without throwing.
    EXPECT_TRUE(read("{}").gameEventsProgress.empty());
    EXPECT_TRUE(read(R"({"gameEventsProgress": 5})").gameEventsProgress.empty());

    const auto t = read(R"({"extra": 1, "gameEventsProgress": [
        {"eventType": "races_won", "Progress": 3, "colour": "red"},
        {"Progress": 2},
        {"eventType": "game_runs"},
        {"eventType": "bands_hits", "Progress": "many"},
        7
    ]})");
    // Five items give four entries: the bare 7 is not an object and is dropped, while objects with
    // missing or wrong fields stay, with an empty name or an amount of 0.
    ASSERT_EQ(t.gameEventsProgress.size(), 4u);
    EXPECT_EQ(t.gameEventsProgress[0].eventType, "races_won");
    EXPECT_EQ(t.gameEventsProgress[0].Progress, 3.0f);
    EXPECT_EQ(t.gameEventsProgress[1].eventType, "");
    EXPECT_EQ(t.gameEventsProgress[1].Progress, 2.0f);
    EXPECT_EQ(t.gameEventsProgress[2].Progress, 0.0f);
    EXPECT_EQ(t.gameEventsProgress[3].Progress, 0.0f);
}

TEST(GameplayActionsTest, RaisingOperationsSendTheirTypesAndAmounts) {
    // The handler list belongs to the running world, so one has to exist before a handler is
    // added.
    engine::testing::World world;
    std::vector<std::pair<std::string, float>> seen;
    GameplayActions::OnEventUpdated().Add(
        [&](const std::string& type, float value) { seen.emplace_back(type, value); });

    GameplayActions::OnWrongDirection();
    GameplayActions::OnTimePlayed(30.5f);
    GameplayActions::OnRivalsCollision();
    GameplayActions::OnRacesWon();
    GameplayActions::OnPerfectStarts();
    GameplayActions::OnNegotiationGained(120);
    GameplayActions::OnMoneySpent(500);
    GameplayActions::OnLootboxesOpened();
    GameplayActions::OnLapsFinished();
    GameplayActions::OnGameRuns();
    GameplayActions::OnDistanceTraveled(0.42f);
    GameplayActions::OnBikeOffroad();
    GameplayActions::OnBandsHits();

    // Listed in the order of the calls above, since the vectors are compared element by element.
    // Events that merely count send 1; the others pass on the amount they were given.
    const std::vector<std::pair<std::string, float>> expected = {
        {"wrong_direction", 1},   {"time_played", 30.5f},      {"rivals_collision", 1},
        {"races_won", 1},         {"perfect_starts", 1},       {"negotiation_gained_money", 120},
        {"money_spent", 500},     {"lootboxes_opened", 1},     {"laps_finished", 1},
        {"game_runs", 1},         {"distance_traveled", 0.42f}, {"bike_offroad", 1},
        {"bands_hits", 1},
    };
    EXPECT_EQ(seen, expected);
}

TEST(GameplayActionsTest, HandlersBelongToOneRun) {
    // Declared outside the block because the handler captures it by reference and it is read after
    // the first world has ended.
    int calls = 0;
    {
        engine::testing::World world;
        GameplayActions::OnEventUpdated().Add([&](const std::string&, float) { ++calls; });
        GameplayActions::OnGameRuns();
    }
    // Raised between two worlds: the first has taken its handler with it and the second does not
    // exist yet.
    GameplayActions::OnGameRuns();  // no runtime: nothing happens
    engine::testing::World next;
    GameplayActions::OnGameRuns();
    // Three events were raised, and the one inside the first world is the one counted.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(GameplayActions::OnEventUpdated().HasHandlers());
}

}  // namespace
