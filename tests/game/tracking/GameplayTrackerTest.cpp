/*
 * Checks that gameplay signals raised through GameplayActions end up as counters in the player's
 * save, and that lists of events are read and formatted as expected. The fixture puts a tracker
 * with a list parsed from JSON into a test world. Each tracker test then raises the static actions
 * and reads the result back through UserPreferences, not from the tracker. The last test needs no
 * tracker and looks only at the list the game loads for itself.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/testing/World.h"
#include "game/services/UserPreferences.h"
#include "game/core/GameplayActions.h"
#include "game/tracking/GameplayEventsList.h"
#include "game/tracking/GameplayTracker.h"

namespace {

using namespace Trackers;

// A read problem fails the test but still returns the list. A repeated type is not a read problem:
// the duplicate test below passes through here with two "races_won" entries.
std::shared_ptr<const GameplayEventsList> ListOf(const char* json) {
    std::vector<GameplayEventsList::ReadProblem> problems;
    auto list = std::make_shared<GameplayEventsList>(GameplayEventsList::Read(nlohmann::json::parse(json), problems));
    EXPECT_TRUE(problems.empty());
    return list;
}

constexpr const char* kTwoEvents = R"({"GameplayEvents": [
    {"type": "races_won", "eventNameSection": "Statistic_RacesWon",
     "EventFormatter": {"formatter": "IntEventFormatter"}},
    {"type": "time_played", "eventNameSection": "Statistic_TimePlayed",
     "EventFormatter": {"formatter": "TimePlayedEventFormatter"}}]})";

class GameplayTrackerTest : public ::testing::Test {
protected:
    // The list may be null, which leaves the tracker awake with nothing to count.
    GameplayTracker& AddTracker(std::shared_ptr<const GameplayEventsList> list) {
        auto& runtime = world_.runtime();
        runtime.BeginAwakeBatch();  // the scene sets the list before the tracker wakes
        GameplayTracker& tracker = engine::GameObject::Create("GameplayTracker").AddComponent<GameplayTracker>();
        tracker.gameplayEventsList = std::move(list);
        runtime.EndAwakeBatch();
        return tracker;
    }
    GameplayEventsProgressTracker& SaveCounters() {
        return UserPreferences::instance()->playerData.EventsProgress();
    }

    // GoogleTest builds a new fixture for each test, so each gets its own world. The exact counts
    // below rely on no counters carrying over.
    engine::testing::World world_;
};

TEST_F(GameplayTrackerTest, CountsListedEventsIntoTheSaveInTheOrderOfFirstTouch) {
    GameplayTracker& tracker = AddTracker(ListOf(kTwoEvents));
    // Comparing addresses shows that the tracker found the save's own store by itself, not a copy.
    EXPECT_EQ(tracker.eventsProgressTracker, &SaveCounters());

    GameplayActions::OnTimePlayed(10.0f);
    GameplayActions::OnBandsHits();  // not listed
    GameplayActions::OnRacesWon();
    GameplayActions::OnTimePlayed(2.5f);
    GameplayActions::OnRacesWon();

    const auto& counters = SaveCounters().gameEventsProgress;
    // Stops the test before the indexing below could run past the end. Two entries also mean that
    // OnBandsHits left none.
    ASSERT_EQ(counters.size(), 2u);
    // Time was touched first, so it leads although the list names races_won first; its parts add
    // up as 10 + 2.5 = 12.5.
    EXPECT_EQ(counters[0].eventType, "time_played");
    EXPECT_EQ(counters[0].Progress, 12.5f);
    EXPECT_EQ(counters[1].eventType, "races_won");
    EXPECT_EQ(counters[1].Progress, 2.0f);
}

TEST_F(GameplayTrackerTest, CountsOnlyWhileEnabled) {
    GameplayTracker& tracker = AddTracker(ListOf(kTwoEvents));
    tracker.SetEnabled(false);
    GameplayActions::OnRacesWon();
    EXPECT_TRUE(SaveCounters().gameEventsProgress.empty());
    tracker.SetEnabled(true);
    GameplayActions::OnRacesWon();
    // One, not two: the win raised while disabled is lost, not held back until later.
    EXPECT_EQ(SaveCounters().GetEventProgress("races_won").Progress, 1.0f);
}

TEST_F(GameplayTrackerTest, WithoutAListOrACounterStoreNothingIsCounted) {
    AddTracker(nullptr);
    GameplayActions::OnRacesWon();
    EXPECT_TRUE(SaveCounters().gameEventsProgress.empty());

    GameplayTracker& second = AddTracker(ListOf(kTwoEvents));
    // The list is in place this time, so the missing store alone must stop the counting.
    second.SetEventsProgressTracker(nullptr);
    GameplayActions::OnRacesWon();
    EXPECT_TRUE(SaveCounters().gameEventsProgress.empty());
}

TEST_F(GameplayTrackerTest, ADuplicateTypeInTheListIsReportedAndCountedOnce) {
    AddTracker(ListOf(R"({"GameplayEvents": [
        {"type": "races_won", "eventNameSection": "A", "EventFormatter": {"formatter": "IntEventFormatter"}},
        {"type": "races_won", "eventNameSection": "B", "EventFormatter": {"formatter": "IntEventFormatter"}}]})"));
    EXPECT_TRUE(world_.log().ContainsSubstring("holds \"races_won\" twice"));
    GameplayActions::OnRacesWon();
    EXPECT_EQ(SaveCounters().GetEventProgress("races_won").Progress, 1.0f);
}

TEST(GameplayEventsListTest, TheShippedListHasEveryTypeWithAFormattedZero) {
    engine::testing::World world;
    engine::Application::SetSystemLocale("en", "US");
    const auto list = GameplayEventsList::Load();
    ASSERT_NE(list, nullptr);
    // Together with the lookups below, equal sizes leave no room for an entry of an unknown type.
    EXPECT_EQ(list->GameplayEvents.size(), GameplayEventTypes::All.size());
    for (std::string_view type : GameplayEventTypes::All) {
        const GameplayEvent* e = list->FindEvent(type);
        ASSERT_NE(e, nullptr) << type;
        EXPECT_FALSE(e->GetFormatedValue(0.0f).empty());
    }
    EXPECT_EQ(list->FindEvent("time_played")->GetFormatedValue(0.0f), "0s");
    EXPECT_EQ(list->FindEvent("distance_traveled")->GetFormatedValue(12.34f), "12.3 km");
    EXPECT_EQ(list->FindEvent("Races_Won"), nullptr);  // exact comparison
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0);
}

}  // namespace
