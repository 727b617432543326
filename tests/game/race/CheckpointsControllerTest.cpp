/*
 * Checks that laps follow from the order in which a bike enters two trigger boxes, one on each
 * straight of an oval. InitializeCheckpointPositions must run first, as it links the checkpoints
 * to their controller and places the boxes. A bike's entry then updates its TrackWatch and, when
 * it completes a lap, raises the events that LapLog records. One test calls the controller
 * directly instead of going through physics.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/race/TrackRulesFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/World.h"
#include "game/core/GameObservers.h"
#include "game/race/Checkpoint.h"
#include "game/race/CheckpointsController.h"
#include "game/core/GameplayActions.h"

namespace {

using race_test::MakeBike;
using race_test::OvalTrack;

constexpr float kRadius = 10.0f;  // the oval's bends
constexpr float kWidth = 8.0f;    // road width

// The starting line at the start and finish point with its two checkpoint children.
struct Line {
    CheckpointsController* controller = nullptr;
    Checkpoint* first = nullptr;
    Checkpoint* second = nullptr;
};

Line MakeLine(engine::PathCreator& track) {
    engine::GameObject& line = engine::GameObject::Create("StartingLine");
    // The line stands away from the origin and the checkpoints are its children, while the bounds
    // tested below are in world coordinates.
    line.transform().SetPosition(track.path().GetPointAtDistance(track.path().length() / 4));
    Line made;
    made.controller = &line.AddComponent<CheckpointsController>();
    for (int id : {1, 2}) {
        engine::GameObject& box =
            engine::GameObject::Create("Checkpoint" + std::to_string(id), &line.transform());
        box.AddComponent<engine::BoxCollider>();
        Checkpoint& checkpoint = box.AddComponent<Checkpoint>();
        checkpoint.checkpointId = id;
        (id == 1 ? made.first : made.second) = &checkpoint;
    }
    return made;
}

TEST(CheckpointsControllerTest, BoxesSpanBothStraightsJustPastTheirMiddles) {
    engine::testing::World world;
    engine::PathCreator& track = OvalTrack(kRadius);
    Line line = MakeLine(track);
    EXPECT_FALSE(line.first->checkpointsController);
    line.controller->InitializeCheckpointPositions(track.path(), kRadius, kWidth);
    EXPECT_EQ(line.first->checkpointsController.get(), line.controller);
    EXPECT_EQ(line.second->checkpointsController.get(), line.controller);

    const engine::Bounds one = line.first->GetComponent<engine::BoxCollider>()->bounds();
    // With radius 10 and width 8, box 1 runs from x = 4 to 18, across the straight at x = 10, and
    // from the straight's middle at z = 0 one unit on.
    EXPECT_NEAR(one.min().x, kWidth / 2, 0.01f);
    EXPECT_NEAR(one.max().x, kRadius + kWidth, 0.01f);
    EXPECT_NEAR(one.min().z, 0.0f, 0.01f);
    EXPECT_NEAR(one.max().z, 1.0f, 0.01f);
    const engine::Bounds two = line.second->GetComponent<engine::BoxCollider>()->bounds();
    // Box 2 is box 1 turned half round the origin: x from -18 to -4 and z from -1 to 0.
    EXPECT_NEAR(two.min().x, -(kRadius + kWidth), 0.01f);
    EXPECT_NEAR(two.max().x, -kWidth / 2, 0.01f);
    EXPECT_NEAR(two.min().z, -1.0f, 0.01f);
    EXPECT_NEAR(two.max().z, 0.0f, 0.01f);
    EXPECT_TRUE(line.first->GetComponent<engine::BoxCollider>()->isTrigger);
}

// Records the lap events and counters of a race.
struct LapLog {
    std::vector<std::string> events;
    std::vector<std::string> counters;
    // The handlers capture this, so a LapLog must stay where it was built, and it must exist
    // before the laps it is to record.
    LapLog() {
        GameObservers::OnLapFinishedByPlayer() +=
            [this](BikeController& b) { events.push_back("lap:" + b.gameObject().name); };
        GameObservers::OnLapFinishedByLocalPlayer() +=
            [this](BikeController& b) { events.push_back("local:" + b.gameObject().name); };
        Trackers::GameplayActions::OnEventUpdated() +=
            [this](const std::string& type, float) { counters.push_back(type); };
    }
};

TEST(CheckpointsControllerTest, ALapNeedsTheFarCheckpointBetweenTwoEntriesOfTheLine) {
    engine::testing::World world;
    LapLog log;
    engine::PathCreator& track = OvalTrack(kRadius);
    Line line = MakeLine(track);
    line.controller->InitializeCheckpointPositions(track.path(), kRadius, kWidth);
    BikeController& bike =
        MakeBike("Player", {.position = {10, 0, -10}, .motorID = 1, .engineRunning = false});
    // The last checkpoint and the lap count are kept in the bike's own TrackWatch, so one
    // controller can serve several bikes.
    TrackWatch& watch = *bike.GetComponent<TrackWatch>();
    watch.Initialize(track);

    const engine::Vector3 away{10, 0, -10}, inOne{10, 0, 0.5f}, inTwo{-10, 0, -0.5f};
    // Each visit ends outside both boxes, so that the next one is a new entry even when it goes to
    // the same box. With the engine off the bike moves only when placed, and three frames of 1/60
    // s give at least two 0.02 s physics steps to notice each move.
    const auto visit = [&](engine::Vector3 place) {
        bike.transform().SetPosition(place);
        world.RunFrames(3);
        bike.transform().SetPosition(away);
        world.RunFrames(3);
    };
    visit(inOne);  // the start: no lap
    EXPECT_EQ(watch.lastActiveCheckpointId, 1);
    visit(inOne);
    visit(inTwo);
    EXPECT_EQ(watch.lastActiveCheckpointId, 2);
    EXPECT_EQ(watch.lapsCompleted, 0);
    visit(inOne);
    EXPECT_EQ(watch.lapsCompleted, 1);
    visit(inOne);
    EXPECT_EQ(watch.lapsCompleted, 1) << "the line twice in a row counts once";
    EXPECT_EQ(log.events, (std::vector<std::string>{"lap:Player", "local:Player"}));
    // One lap gives exactly two counter updates, distance before laps; the entries that completed
    // no lap added none.
    EXPECT_EQ(log.counters,
              (std::vector<std::string>{std::string(Trackers::GameplayEventTypes::DistanceTraveled),
                                        std::string(Trackers::GameplayEventTypes::LapsFinished)}));
}

TEST(CheckpointsControllerTest, ComputerRidersLapsRaiseOnlyTheGeneralEvent) {
    engine::testing::World world;
    LapLog log;
    engine::PathCreator& track = OvalTrack(kRadius);
    Line line = MakeLine(track);
    line.controller->InitializeCheckpointPositions(track.path(), kRadius, kWidth);
    BikeController& rider = MakeBike("Rider", {.motorID = -1});
    rider.GetComponent<TrackWatch>()->Initialize(track);
    // Checkpoint 2 followed by 1 is enough for a lap: no earlier entry of the line is needed.
    line.controller->CheckpointTriggerReached(2, rider);
    line.controller->CheckpointTriggerReached(1, rider);
    EXPECT_EQ(rider.GetComponent<TrackWatch>()->lapsCompleted, 1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"lap:Rider"}));
    EXPECT_TRUE(log.counters.empty());
}

TEST(CheckpointsControllerTest, OwnerlessCheckpointsAndObjectsWithoutABikeAreIgnored) {
    engine::testing::World world;
    engine::PathCreator& track = OvalTrack(kRadius);
    Line line = MakeLine(track);
    // Not initialised: boxes still where the scene left them, around the line.
    line.first->GetComponent<engine::BoxCollider>()->isTrigger = true;
    // Set by hand, since the boxes must act as triggers here without
    // InitializeCheckpointPositions, which would also give them an owner.
    line.second->GetComponent<engine::BoxCollider>()->isTrigger = true;
    line.second->transform().SetPosition({30, 0, 0});
    BikeController& bike =
        MakeBike("Player", {.position = {30, 0, 10}, .motorID = 1, .engineRunning = false});
    TrackWatch& watch = *bike.GetComponent<TrackWatch>();
    watch.Initialize(track);
    bike.transform().SetPosition({30, 0, 0});
    world.RunFrames(3);
    EXPECT_EQ(watch.lastActiveCheckpointId, 0);

    // This moves box 2 from x = 30 to the far straight, away from the bike left standing there, so
    // the last check concerns the crate alone.
    line.controller->InitializeCheckpointPositions(track.path(), kRadius, kWidth);
    engine::GameObject& crate = engine::GameObject::Create("Crate");
    crate.transform().SetPosition({10, 0, -10});
    // The crate has a body and a collider like a bike but no BikeController; without gravity it
    // stays at the height of the box.
    crate.AddComponent<engine::Rigidbody>().useGravity = false;
    crate.AddComponent<engine::BoxCollider>();
    world.RunFrames(2);
    crate.transform().SetPosition({10, 0, 0.5f});
    world.RunFrames(3);  // enters box 1: no bike, nothing to count, nothing breaks
    EXPECT_EQ(watch.lastActiveCheckpointId, 0);
}

}  // namespace
