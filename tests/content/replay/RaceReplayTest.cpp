// Replays end to end, headless, on the real stadium scenes: a career race and a training
// ridden by a scripted player are recorded, written and read back, and ridden again from the
// file with nothing steering but the recording: the same places, times and final positions.
#include "game/replay/RaceReplay.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/scenes/PracticeRace.h"
#include "content/sim/SimplePlayerModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/KeyCode.h"
#include "engine/testing/UiDriver.h"
#include "engine/testing/World.h"
#include "game/bike/BikeController.h"
#include "game/bike/Tachometer.h"
#include "game/modes/StoryModeGameController.h"
#include "game/modes/TrainingGameController.h"
#include "game/modes/GameModeControllers.h"
#include "game/race/CountDownTimer.h"
#include "game/core/GameObservers.h"
#include "game/race/RaceData.h"
#include "game/race/StadiumGameController.h"
#include "game/replay/RaceReplays.h"
#include "game/replay/ReplayFiles.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplaySession.h"
#include "game/services/UserPreferences.h"

namespace {

constexpr int kBasicLevel = 1;  // two laps

void PrepareScenes() {
    content::InstallPracticeScenes();
    content::EnablePracticeRaces();
    RaceReplays::Install();
    if (!engine::SceneManager::HasScene(StoryModeGameController::kPrizeSceneName))
        engine::SceneManager::RegisterScene(StoryModeGameController::kPrizeSceneName, [](engine::Scene&) {});
}

// The player's bike steered by the scripted player on the inside line, with no boost of its
// own: whatever start it gets comes from the throttle keys, like a player's.
void RideWithScriptedPlayer(StadiumGameController& race) {
    for (BikeController* bike : engine::FindObjectsOfType<BikeController>()) {
        if (!bike->IsLocalPlayer()) continue;
        auto& model = bike->gameObject().AddComponent<content::SimplePlayerModel>();
        model.insideEquation = race.insideStadiumEquation;
        model.outsideEquation = race.outsideStadiumEquation;
        model.perfectStartChance = 0.0f;
        model.releaseProgress = 0.7f;  // lets go early enough for a rookie's bike
    }
}

struct Recorded {
    RaceReplay replay;
    std::optional<GhostLap> ghost;
};

// Rides a race of that mode on level 1 to its end and returns what the recorder kept.
std::optional<Recorded> RecordRace(engine::testing::World& world, GameMode mode, PlayerModel model) {
    PrepareScenes();
    if (!SetUpLevelRace(kBasicLevel, mode, model)) return std::nullopt;
    if (!world.runtime().LoadSceneImmediate(RaceData::Shared().levelData.stadium)) return std::nullopt;
    auto* race = engine::FindObjectOfType<StadiumGameController>();
    auto* recorder = race ? race->GetComponent<ReplayRecorder>() : nullptr;
    if (!recorder) return std::nullopt;
    std::optional<Recorded> kept;
    recorder->onRecorded = [&kept](const RaceReplay& replay, const GhostLap* lap) {
        kept = Recorded{replay, lap ? std::optional<GhostLap>(*lap) : std::nullopt};
    };
    if (model == PlayerModel::Device) RideWithScriptedPlayer(*race);
    // The throttle held for a second and a half of the countdown, then let go.
    if (!world.RunUntil([&] { return race->tachometer && engine::FindObjectOfType<CountDownTimer>(); }, 10.0))
        return std::nullopt;
    engine::testing::PressKey(engine::KeyCode::Space);
    world.RunSeconds(1.5);
    engine::testing::ReleaseKey(engine::KeyCode::Space);
    if (!world.RunUntil([&] { return kept.has_value(); }, 240.0)) return std::nullopt;
    return kept;
}

// Reads the recording back from its text and rides it again to its last frame.
ReplayPlayer* Replay(engine::testing::World& world, const RaceReplay& recorded) {
    ReplayReadResult read = RaceReplayReader::FromJson(recorded.ToJson());
    EXPECT_TRUE(read.replay) << read.error;
    if (!read.replay) return nullptr;
    ReplaySession& session = ReplaySession::Current();
    std::string why;
    EXPECT_TRUE(session.Start(std::move(*read.replay), &why)) << why;
    for (int frame = 0; frame < 200000 && !(session.Running() && session.Ended()); ++frame)
        RaceReplays::RunFrames(world.runtime(), world.frameSeconds());
    return session.Player();
}

TEST(RaceReplayTest, ACareerRaceRidesAgainWithTheSameStandingsTimesAndPositions) {
    engine::testing::World world;
    const std::optional<Recorded> recorded = RecordRace(world, GameMode::StoryMode, PlayerModel::Autopilot);
    ASSERT_TRUE(recorded);
    const RaceReplay& race = recorded->replay;
    ASSERT_TRUE(race.finished);
    ASSERT_EQ(race.riders.size(), 4u);
    ASSERT_EQ(race.lapFrames.size(), 3u);  // "GO" and two laps
    EXPECT_NE(std::count_if(race.inputs.begin(), race.inputs.end(), [](uint8_t b) { return b & RaceReplay::kThrottle; }), 0);
    // A few kilobytes for a whole race.
    EXPECT_LT(race.ToJson().size(), 8000u);

    // Whatever the player owns now, the replay rides as the recording.
    UserPreferences::instance()->playerData.playerSkills.playerSkills.clear();
    const int32_t money = UserPreferences::instance()->playerData.money;
    ReplayPlayer* player = Replay(world, race);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->checked);
    const std::vector<ReplayRider> riders = player->Riders();
    ASSERT_EQ(riders.size(), race.riders.size());
    for (size_t i = 0; i < riders.size(); ++i) {
        SCOPED_TRACE("slot " + std::to_string(riders[i].slot));
        EXPECT_EQ(riders[i].place, race.riders[i].place);
        EXPECT_EQ(riders[i].time, race.riders[i].time);
        EXPECT_EQ(riders[i].x, race.riders[i].x);
        EXPECT_EQ(riders[i].z, race.riders[i].z);
    }
    EXPECT_TRUE(player->sameAsRecorded);
    // Nothing was granted, and nothing was recorded of the replay itself.
    EXPECT_EQ(UserPreferences::instance()->playerData.money, money);
    EXPECT_EQ(player->GetComponent<ReplayRecorder>(), nullptr);
}

}  // namespace

// A training ridden on the keys' steering alone (the scripted player presses them; nothing
// else steers the bike): the replay has only the recorded presses to go on.
TEST(RaceReplayTest, ATrainingRiddenByThePlayersPressesRidesAgainFromThePresses) {
    engine::testing::World world;
    const std::optional<Recorded> recorded = RecordRace(world, GameMode::Training, PlayerModel::Device);
    ASSERT_TRUE(recorded);
    const RaceReplay& ride = recorded->replay;
    ASSERT_TRUE(ride.finished);
    ASSERT_EQ(ride.riders.size(), 1u);
    EXPECT_GT(ride.bestLapTime, 0.0f);
    EXPECT_NE(std::count_if(ride.inputs.begin(), ride.inputs.end(), [](uint8_t b) { return b & RaceReplay::kLeft; }), 0);

    ReplayPlayer* player = Replay(world, ride);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->checked);
    EXPECT_EQ(player->Riders(), ride.riders);
    EXPECT_TRUE(player->sameAsRecorded);
}
