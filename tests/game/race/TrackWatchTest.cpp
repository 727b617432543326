/*
 * Checks how a bike's tracker turns its position on a closed path into ridden distance, and how
 * the manager ranks such trackers and announces the local player's place. The distance tests move
 * the bike by hand along the oval and step the tracker directly, so no physics frame affects the
 * totals. The ranking tests do the reverse: trackers get no path, their distances are written in,
 * and world frames let the manager sort them. Path distance r falls while riding forward, so a
 * step gains the earlier r minus the later one, corrected by the path length at the seam.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/race/TrackRulesFixture.h"
#include "engine/testing/World.h"
#include "game/core/GameObservers.h"
#include "game/bike/TrackWatch.h"
#include "game/race/TrackWatchManager.h"
#include "game/core/GameplayActions.h"

namespace {

using race_test::BikeOptions;
using race_test::MakeBike;
using race_test::OvalTrack;

// Puts the bike at the path point at distance r, then lets its tracker take one step.
void StepTo(TrackWatch& watch, const engine::VertexPath& path, float r) {
    // The position must be in place before the step, which measures from where the tracker last
    // stood. Calling FixedUpdate directly gives exactly one step, with no world frame in between.
    watch.transform().SetPosition(path.GetPointAtDistance(r));
    watch.FixedUpdate();
}

TEST(TrackWatchTest, StepsAreSignedAndTakeTheShortWayAcrossTheSeam) {
    struct Case {
        const char* name;
        float from;  // r, or L minus this when negative
        float to;
        float gained;
    };
    // The gain is from minus to, by the shorter way round. From 1 to L - 2 the plain difference is
    // 3 - L, and adding L gives the 3 units ridden; the reverse move gives L - 3, and taking L off
    // gives -3.
    const Case cases[] = {
        {"standing still", 30.0f, 30.0f, 0.0f},
        {"forward, r falls", 50.0f, 45.0f, 5.0f},
        {"backward, r grows", 45.0f, 50.0f, -5.0f},
        {"forward across the seam", 1.0f, -2.0f, 3.0f},
        {"backward across the seam", -2.0f, 1.0f, -3.0f},
        {"forward onto the seam's far side", 0.5f, -0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::World world;
        engine::PathCreator& track = OvalTrack();
        const engine::VertexPath& path = track.path();
        const float L = path.length();
        const float from = c.from < 0 ? L + c.from : c.from;
        const float to = c.to < 0 ? L + c.to : c.to;
        BikeController& bike =
            MakeBike("Bike", {.position = path.GetPointAtDistance(from), .engineRunning = false});
        TrackWatch& watch = *bike.GetComponent<TrackWatch>();
        // Takes the bike's present place as the previous distance and leaves the total at 0, so
        // the first step counts from here and not from some other point of the path.
        watch.Initialize(track);
        EXPECT_NEAR(watch.rawPreviousTrackDistance, from, 0.01f);
        EXPECT_EQ(watch.OnTrackDistance(), 0.0f);
        StepTo(watch, path, to);
        EXPECT_NEAR(watch.OnTrackDistance(), c.gained, 0.01f);
        EXPECT_NEAR(watch.rawPreviousTrackDistance, to, 0.01f);
        EXPECT_FALSE(watch.variablesSet) << "values of a step are only valid during it";
    }
}

TEST(TrackWatchTest, ARiddenLapAddsUpToThePathLength) {
    engine::testing::World world;
    engine::PathCreator& track = OvalTrack();
    const engine::VertexPath& path = track.path();
    const float L = path.length();
    BikeController& bike =
        MakeBike("Bike", {.position = path.GetPointAtDistance(L / 4), .engineRunning = false});
    TrackWatch& watch = *bike.GetComponent<TrackWatch>();
    watch.Initialize(track);
    // Forward (r falling) in steps of 0.4 units, through the seam, once round.
    const int steps = static_cast<int>(L / 0.4f);
    // The subtraction can reach about -3L/4, and std::fmod keeps the sign of its first argument,
    // so 2 * L is added to keep r between 0 and L. The step count is rounded down, so the ride
    // ends less than 0.4 short of a full lap.
    for (int i = 1; i <= steps; ++i) StepTo(watch, path, std::fmod(L / 4 - 0.4f * i + 2 * L, L));
    EXPECT_NEAR(watch.OnTrackDistance(), 0.4f * steps, 0.05f);
    // Retraces the last ten points with r growing: each step takes 0.4 off again, so the total
    // drops by 4 units.
    for (int i = 1; i <= 10; ++i)
        StepTo(watch, path, std::fmod(L / 4 - 0.4f * (steps - i) + 2 * L, L));
    EXPECT_NEAR(watch.OnTrackDistance(), 0.4f * (steps - 10), 0.05f) << "and back again";
}

TEST(TrackWatchTest, CurrentDistanceCountsFromTheStartAndFinishPoint) {
    engine::testing::World world;
    engine::PathCreator& track = OvalTrack();
    const engine::VertexPath& path = track.path();
    const float L = path.length();
    BikeController& bike = MakeBike("Bike", {.engineRunning = false});
    TrackWatch& watch = *bike.GetComponent<TrackWatch>();
    watch.Initialize(track);
    // The expected value is L/4 - r, plus L when that is negative: r = L/4 + 1 gives -1, hence L -
    // 1.
    const std::pair<float, float> cases[] = {
        {L / 4 - 1.0f, 1.0f},      // just past the line
        {L / 4 + 1.0f, L - 1.0f},  // just before it
        {0.5f, L / 4 - 0.5f},
        {L - 0.5f, L / 4 + 0.5f},  // beyond the seam
    };
    for (auto [r, expected] : cases) {
        // No step is taken here, so both readings have to come from the bike's position at the
        // time of the call, not from the distance stored by the last step.
        watch.transform().SetPosition(path.GetPointAtDistance(r));
        EXPECT_NEAR(watch.FrameRawTrackDistance(), r, 0.01f);
        EXPECT_NEAR(watch.CurrentDistance(), expected, 0.01f) << r;
    }
}

TEST(TrackWatchTest, LocalPlayersLapsFeedTheDistanceCounter) {
    engine::testing::World world;
    std::vector<std::pair<std::string, float>> counters;
    Trackers::GameplayActions::OnEventUpdated() +=
        [&](const std::string& type, float amount) { counters.emplace_back(type, amount); };
    engine::PathCreator& track = OvalTrack();
    BikeController& player = MakeBike("Player", {.motorID = 1});
    BikeController& rider = MakeBike("Rider", {.motorID = -1});
    TrackWatch& playerWatch = *player.GetComponent<TrackWatch>();
    TrackWatch& riderWatch = *rider.GetComponent<TrackWatch>();
    playerWatch.Initialize(track);
    riderWatch.Initialize(track);
    EXPECT_TRUE(playerWatch.IsLocalPlayer());
    EXPECT_FALSE(riderWatch.IsLocalPlayer());

    // The rider finishes first, so an entry made for it would show up in the size check below. The
    // two calls pass different flags, and both count as a lap.
    riderWatch.OnLapFinished(false);
    playerWatch.OnLapFinished(true);
    EXPECT_EQ(riderWatch.lapsCompleted, 1);
    EXPECT_EQ(playerWatch.lapsCompleted, 1);
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_EQ(counters[0].first, Trackers::GameplayEventTypes::DistanceTraveled);
    // Neither bike has moved, so the amount comes from the path's length: a lap of roughly 143
    // units adds about 0.143.
    EXPECT_NEAR(counters[0].second, track.path().length() / 1000.0f, 1e-6f);
}

// Four trackers without a path: the test sets their distances and the manager ranks them.
struct Standings {
    // Stays in registration order, so index i is rider i throughout, while the manager reorders
    // its own list.
    std::vector<TrackWatch*> watches;
    TrackWatchManager* manager = nullptr;
    std::vector<int> announced;

    explicit Standings(std::vector<int32_t> motorIds) {
        // Subscribed before the manager exists, so that its first announcement is recorded too.
        // The handler captures this, so the object must stay where it was built while places can
        // still change.
        GameObservers::UIEvents::OnPlayerPlaceChanged() +=
            [this](int place) { announced.push_back(place); };
        manager = &engine::GameObject::Create("RaceController").AddComponent<TrackWatchManager>();
        for (size_t i = 0; i < motorIds.size(); ++i) {
            BikeController& bike = MakeBike(
                "Bike" + std::to_string(i),
                {.position = {3.0f * i, 0, 0}, .motorID = motorIds[i], .engineRunning = false});
            watches.push_back(bike.GetComponent<TrackWatch>());
            manager->SaveTrackWatch(*watches.back());
        }
    }
};

TEST(TrackWatchManagerTest, FirstStepAnnouncesThePlaceAndOnlyChangesFollow) {
    engine::testing::World world;
    Standings race({-1, -1, 1, -1});  // the local player registered third
    world.RunFrames(3);
    EXPECT_EQ(race.announced, (std::vector<int>{3}))
        << "equal distances keep the registration order";

    // Puts the player first with 5 against 2, 0 and 0; rider 1 then passes with 7 and pushes the
    // player down to second.
    race.watches[2]->trackDistance = 5.0f;
    race.watches[0]->trackDistance = 2.0f;
    world.RunFrames(3);
    race.watches[1]->trackDistance = 7.0f;
    world.RunFrames(3);
    race.watches[3]->trackDistance = 1.0f;  // behind the player: no change
    world.RunFrames(3);
    // The order before this is 1, 2, 0, 3. Both riders on 9 pass the player's 5, which makes it
    // third, and a sort that starts from the running order leaves 1 ahead of 0.
    race.watches[0]->trackDistance = 9.0f;
    race.watches[1]->trackDistance = 9.0f;
    world.RunFrames(3);
    EXPECT_EQ(race.announced, (std::vector<int>{3, 1, 2, 3}));
    EXPECT_EQ(race.manager->GetLocalPlayerPosition(), 3);
    EXPECT_EQ(race.manager->trackWatches[0].get(), race.watches[1])
        << "a tie keeps the running order it had: rider 1 led rider 0 before";
    EXPECT_EQ(race.manager->trackWatches[1].get(), race.watches[0]);
    EXPECT_EQ(race.manager->trackWatches[3].get(), race.watches[3]);

    race.manager->SetEnabled(false);  // the race is over
    // This would put the player first if the manager still ranked, so an unchanged count shows
    // that it has stopped.
    race.watches[2]->trackDistance = 20.0f;
    world.RunFrames(3);
    EXPECT_EQ(race.announced.size(), 4u);
}

TEST(TrackWatchManagerTest, RaceWithoutALocalPlayerNeverAnnounces) {
    engine::testing::World world;
    Standings race({-1, -1, -1, -1});
    race.watches[3]->trackDistance = 4.0f;
    world.RunFrames(10);
    // Places count from 1, so 0 stands for no local player. The ranking itself still runs, as
    // rider 3 in front shows.
    EXPECT_EQ(race.manager->GetLocalPlayerPosition(), 0);
    EXPECT_TRUE(race.announced.empty());
    EXPECT_EQ(race.manager->trackWatches[0].get(), race.watches[3]);
}

TEST(TrackWatchManagerTest, TheLeadingLocalPlayerCountsAndDestroyedBikesDropBehind) {
    engine::testing::World world;
    // Riders 0 and 2 both count as local. Rider 2 is ahead with 3 against 0, so its place is the
    // one announced: second, behind rider 1 with 5.
    Standings race({1, -1, 1, -1});
    race.watches[2]->trackDistance = 3.0f;
    race.watches[1]->trackDistance = 5.0f;
    world.RunFrames(3);
    EXPECT_EQ(race.announced, (std::vector<int>{2}));
    // The raw pointer in watches[1] must not be used after this. Rider 2 moves up to first without
    // its own distance changing.
    engine::Object::Destroy(&race.watches[1]->gameObject());
    world.RunFrames(3);
    EXPECT_EQ(race.announced, (std::vector<int>{2, 1}));
    // The destroyed tracker's entry remains in the list, tests false and is sorted to the end.
    EXPECT_FALSE(race.manager->trackWatches.back());
}

}  // namespace
