#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/race/TrackRulesFixture.h"
#include "engine/testing/World.h"
#include "game/bike/BikeDirectionTracker.h"
#include "game/core/GameplayActions.h"

namespace {

using race_test::MakeBike;
using race_test::OvalTrack;

struct DirectionLog {
    std::vector<std::string> events;
    void Listen(BikeDirectionTracker& tracker) {
        tracker.OnBikeRidingWrongDirection += [this] { events.push_back("wrong"); };
        tracker.OnBikeBackOnCorrectDirection += [this] { events.push_back("back"); };
    }
};

TEST(BikeDirectionTrackerTest, FlagsOnlyALossOverNineStepsAndClearsOnTheFirstGain) {
    engine::testing::World world;
    BikeController& bike = MakeBike("Bike", {.engineRunning = false});
    TrackWatch& watch = *bike.GetComponent<TrackWatch>();  // no path: the test sets the distance
    BikeDirectionTracker& tracker = bike.gameObject().AddComponent<BikeDirectionTracker>();
    tracker.SetEnabled(false);  // stepped by hand below
    DirectionLog log;
    log.Listen(tracker);
    const auto step = [&](float distance) {
        watch.trackDistance = distance;
        tracker.FixedUpdate();
        return tracker.isWrongDirection;
    };

    // Nothing is judged before ten values are in, however fast the distance falls.
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(step(10.0f - i)) << "step " << i;
    EXPECT_TRUE(step(1.0f));
    EXPECT_EQ(log.events, (std::vector<std::string>{"wrong"}));
    // Equal values change nothing; the first gain over nine steps clears it.
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(step(1.0f));
    EXPECT_FALSE(step(1.01f));
    EXPECT_EQ(log.events, (std::vector<std::string>{"wrong", "back"}));

    for (int i = 0; i < 30; ++i) EXPECT_FALSE(step(1.01f)) << "standing still, step " << i;
    for (int i = 1; i <= 30; ++i) EXPECT_FALSE(step(1.01f + 0.4f * i)) << "forward, step " << i;
    const float top = 1.01f + 0.4f * 30;
    // Turning back at the same pace: four steps back is still ahead of nine steps earlier,
    // the fifth is behind it.
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(step(top - 0.4f * i)) << "backward, step " << i;
    EXPECT_TRUE(step(top - 0.4f * 5));
    EXPECT_EQ(log.events, (std::vector<std::string>{"wrong", "back", "wrong"}));
    EXPECT_EQ(tracker.roadDirections.Count(), BikeDirectionTracker::kHistorySteps);
}

TEST(BikeDirectionTrackerTest, ABikeRidingAgainstTheRaceIsFlaggedAndOneRidingWithItIsNot) {
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "backwards" : "forwards");
        engine::testing::World world;
        std::vector<std::string> counters;
        Trackers::GameplayActions::OnEventUpdated() +=
            [&](const std::string& type, float) { counters.push_back(type); };
        engine::PathCreator& track = OvalTrack();
        // On the x = 10 straight; the race runs towards +z there.
        BikeController& bike = MakeBike(
            "Bike", {.position = {10, 0, -15}, .velocity = {0, 0, backwards ? -10.0f : 10.0f}});
        BikeDirectionTracker& tracker = bike.gameObject().AddComponent<BikeDirectionTracker>();
        DirectionLog log;
        log.Listen(tracker);
        bike.GetComponent<TrackWatch>()->Initialize(track);

        world.RunSeconds(0.15);  // under ten steps: too early to tell
        EXPECT_FALSE(tracker.isWrongDirection);
        world.RunSeconds(1.5);
        EXPECT_EQ(tracker.isWrongDirection, backwards);
        EXPECT_EQ(log.events.size(), backwards ? 1u : 0u);
        ASSERT_EQ(counters.size(), backwards ? 1u : 0u);
        if (backwards) {
            EXPECT_EQ(counters[0], Trackers::GameplayEventTypes::WrongDirection);
        }
    }
}

}  // namespace
