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
#include "game/bike/SteeringAssist.h"
#include "game/bike/Tachometer.h"
#include "game/core/AccessibilitySettings.h"
#include "game/modes/StoryModeGameController.h"
#include "game/modes/TrainingGameController.h"
#include "game/modes/GameModeControllers.h"
#include "game/race/CountDownTimer.h"
#include "game/core/GameObservers.h"
#include "game/race/RaceData.h"
#include "game/race/StadiumGameController.h"
#include "engine/core/Coroutine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "game/race/TrackWatchManager.h"
#include "game/replay/GhostRider.h"
#include "game/replay/UI_GhostSplit.h"
#include "game/replay/UI_ReplayControls.h"
#include "game/replay/ReplayOrbitCamera.h"
#include "game/race/CameraFollowing.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "content/templates/GameRoomHud.h"
#include "tests/support/UiLayoutWalk.h"
#include "game/frontend/UI_PauseBehaviour.h"
#include "game/replay/RaceReplays.h"
#include "game/replay/ReplayFiles.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplaySession.h"
#include "game/services/UserPreferences.h"
#include "game/services/AdsController.h"
#include "game/economy/PlayerCurrency.h"
#include "game/frontend/StoryModePrizeSceneController.h"
#include "content/scenes/Scenes.h"
#include "engine/platform/FileUtil.h"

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

// Presses the left arrow once the player's bike can steer and never lets it go.
class HoldLeftFromGo : public engine::Behaviour {
public:
    void Update() override {
        const auto* bike = GetComponent<BikeController>();
        if (pressed_ || !bike || !bike->EngineRunning()) return;
        pressed_ = true;
        engine::testing::PressKey(engine::KeyCode::LeftArrow);
    }

private:
    bool pressed_ = false;
};

enum class Rider { Scripted, HoldLeft };

// Rides a race of that mode on level 1 to its end and returns what the recorder kept.
std::optional<Recorded> RecordRace(engine::testing::World& world, GameMode mode, PlayerModel model,
                                   Rider rider = Rider::Scripted) {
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
    if (model == PlayerModel::Device && rider == Rider::Scripted) RideWithScriptedPlayer(*race);
    if (model == PlayerModel::Device && rider == Rider::HoldLeft)
        for (BikeController* bike : engine::FindObjectsOfType<BikeController>())
            if (bike->IsLocalPlayer()) bike->gameObject().AddComponent<HoldLeftFromGo>();
    // The throttle held for a second and a half of the countdown, then let go.
    if (!world.RunUntil([&] { return race->tachometer && engine::FindObjectOfType<CountDownTimer>(); }, 10.0))
        return std::nullopt;
    engine::testing::PressKey(engine::KeyCode::Space);
    world.RunSeconds(1.5);
    engine::testing::ReleaseKey(engine::KeyCode::Space);
    const bool done = world.RunUntil([&] { return kept.has_value(); }, 240.0);
    if (rider == Rider::HoldLeft) engine::testing::ReleaseKey(engine::KeyCode::LeftArrow);
    return done ? kept : std::nullopt;
}

// Reads the recording back from its text and starts watching it; runs until the race scene
// is up.
bool StartReplay(engine::testing::World& world, const RaceReplay& recorded) {
    ReplayReadResult read = RaceReplayReader::FromJson(recorded.ToJson());
    EXPECT_TRUE(read.replay) << read.error;
    if (!read.replay) return false;
    ReplaySession& session = ReplaySession::Current();
    std::string why;
    EXPECT_TRUE(session.Start(std::move(*read.replay), &why)) << why;
    for (int frame = 0; frame < 10 && !session.Running(); ++frame)
        RaceReplays::RunFrames(world.runtime(), world.frameSeconds());
    return session.Running();
}

// Runs the replay being watched on the viewer's frames until its recorded frames are done.
ReplayPlayer* RunToTheEnd(engine::testing::World& world) {
    ReplaySession& session = ReplaySession::Current();
    for (int frame = 0; frame < 200000 && !(session.Running() && session.Ended()); ++frame)
        RaceReplays::RunFrames(world.runtime(), world.frameSeconds());
    return session.Player();
}

ReplayPlayer* Replay(engine::testing::World& world, const RaceReplay& recorded) {
    if (!StartReplay(world, recorded)) return nullptr;
    return RunToTheEnd(world);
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

// After every physics step (its bodies moved), how far the ghost stands from the player's
// bike while both ride the ghost's lap.
class GhostWatch : public engine::Behaviour {
public:
    engine::Ref<GhostRider> ghost;
    engine::Ref<BikeController> bike;
    const int* lapOfPlayer = nullptr;  // the test counts the player's laps
    int stepsCompared = 0;
    float farthest = 0.0f;

    void Start() override { StartCoroutine(Watch()); }

private:
    engine::Coroutine Watch() {
        while (true) {
            co_await engine::WaitForFixedUpdate();
            if (!bike)
                for (BikeController* b : engine::FindObjectsOfType<BikeController>())
                    if (b->IsLocalPlayer()) bike = b;
            const GhostRider* rider = ghost.get();
            const BikeController* player = bike.get();
            if (!rider || !player || !rider->ghost || !rider->riding || rider->step == 0) continue;
            if (!lapOfPlayer || *lapOfPlayer != rider->lap.lap || rider->step >= rider->lap.poses.size()) continue;
            const engine::Vector3 a = rider->ghost->position(), b = player->transform().position();
            farthest = std::max(farthest, std::hypot(a.x - b.x, a.z - b.z));
            ++stepsCompared;
        }
    }
};

// The ghost rides the best lap step for step: watching again the training it came from, the
// ghost and the bike are together at every step of that lap; it has no body to collide
// with, takes no place in the running order and leaves the race as it was.
TEST(RaceReplayTest, TheGhostRidesTheBestLapStepForStepAndTouchesNothing) {
    engine::testing::World world;
    const std::optional<Recorded> recorded = RecordRace(world, GameMode::Training, PlayerModel::Device);
    ASSERT_TRUE(recorded);
    ASSERT_TRUE(recorded->ghost);
    const GhostLap& best = *recorded->ghost;
    EXPECT_EQ(best.lapTime, recorded->replay.bestLapTime);
    EXPECT_EQ(best.bendTimes.size(), 2u);
    ReplayFiles::Keep(recorded->replay, &*recorded->ghost);

    ASSERT_TRUE(StartReplay(world, recorded->replay));
    auto* race = engine::FindObjectOfType<StadiumGameController>();
    ASSERT_NE(race, nullptr);
    auto* rider = race->GetComponent<GhostRider>();
    ASSERT_NE(rider, nullptr);
    ASSERT_TRUE(rider->ghost);
    EXPECT_TRUE(rider->ghost->gameObject().GetComponentsInChildren<engine::Collider>(true).empty());
    EXPECT_TRUE(rider->ghost->gameObject().GetComponentsInChildren<engine::Rigidbody>(true).empty());
    auto& watch = race->gameObject().AddComponent<GhostWatch>();
    watch.ghost = rider;
    int lapOfPlayer = 0;
    watch.lapOfPlayer = &lapOfPlayer;
    GameObservers::OnRaceStart() += [&] { lapOfPlayer = 1; };
    GameObservers::OnLapFinishedByLocalPlayer() += [&](BikeController&) { ++lapOfPlayer; };
    std::vector<float> splits;
    rider->OnSplit += [&](float split) { splits.push_back(split); };

    ReplayPlayer* player = RunToTheEnd(world);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->sameAsRecorded);  // the ghost changed nothing
    EXPECT_EQ(race->GetTrackWatchManager()->trackWatches.size(), 1u);
    EXPECT_GT(watch.stepsCompared, static_cast<int>(best.poses.size()) - 3);
    EXPECT_LT(watch.farthest, 0.02f);  // the file keeps centimetres
    // A split at each bend of each lap; in the ghost's own lap the player is level with it.
    ASSERT_EQ(splits.size(), 4u);
    EXPECT_NEAR(splits[static_cast<size_t>(best.lap - 1) * 2], 0.0f, 1e-4f);
    EXPECT_NEAR(splits[static_cast<size_t>(best.lap - 1) * 2 + 1], 0.0f, 1e-4f);
}

void ViewerFrames(engine::testing::World& world, int frames) {
    for (int i = 0; i < frames; ++i) RaceReplays::RunFrames(world.runtime(), world.frameSeconds());
}


// The viewer's controls driven as a player drives them (keys through the input system):
// pausing holds the race, 4 x runs four recorded frames a frame, jumping to a lap runs ahead
// to its start or rides again from the start, the orbit camera takes over from the race
// camera; the riding keys reach nothing; and after all that the race still ends as recorded.
TEST(RaceReplayTest, PauseSpeedLapsAndTheOrbitCameraLeaveTheRaceAsRecorded) {
    engine::testing::World world;
    const std::optional<Recorded> recorded = RecordRace(world, GameMode::StoryMode, PlayerModel::Autopilot);
    ASSERT_TRUE(recorded);
    const RaceReplay& race = recorded->replay;
    ASSERT_TRUE(StartReplay(world, race));
    ReplaySession& session = ReplaySession::Current();
    ViewerFrames(world, 30);
    auto* controls = engine::FindObjectOfType<UI_ReplayControls>();
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->LapText(), "LAP 1/2");
    EXPECT_EQ(controls->SpeedText(), "SPEED 1 x");

    engine::testing::TapKey(engine::KeyCode::P);
    ViewerFrames(world, 3);
    ASSERT_TRUE(session.Paused());
    EXPECT_EQ(controls->StateText(), "PAUSED");
    const size_t pausedAt = session.Cursor();
    ViewerFrames(world, 60);
    EXPECT_EQ(session.Cursor(), pausedAt);
    engine::testing::TapKey(engine::KeyCode::P);
    ViewerFrames(world, 3);
    EXPECT_FALSE(session.Paused());
    // P is the riding pause key too: the game's pause menu must not stand over the viewer.
    EXPECT_EQ(engine::FindObjectOfType<UI_PauseBehaviour>(), nullptr);
    // Space (a throttle key) pauses and lets go just the same.
    engine::testing::TapKey(engine::KeyCode::Space);
    ViewerFrames(world, 3);
    EXPECT_TRUE(session.Paused());
    engine::testing::TapKey(engine::KeyCode::Space);
    ViewerFrames(world, 3);
    EXPECT_FALSE(session.Paused());
    // The riding keys held while watching steer and throttle nothing.
    engine::testing::PressKey(engine::KeyCode::LeftArrow);
    engine::testing::PressKey(engine::KeyCode::UpArrow);
    ViewerFrames(world, 90);
    engine::testing::ReleaseKey(engine::KeyCode::LeftArrow);
    engine::testing::ReleaseKey(engine::KeyCode::UpArrow);
    ViewerFrames(world, 2);

    for (int i = 0; i < 2; ++i) {
        engine::testing::TapKey(engine::KeyCode::KeypadPlus);
        ViewerFrames(world, 3);
    }
    EXPECT_EQ(session.Speed(), 4.0f);
    size_t before = session.Cursor();
    ViewerFrames(world, 30);
    EXPECT_EQ(session.Cursor() - before, 120u);
    for (int i = 0; i < 4; ++i) {
        engine::testing::TapKey(engine::KeyCode::Minus);
        ViewerFrames(world, 3);
    }
    EXPECT_EQ(session.Speed(), 0.25f);
    before = session.Cursor();
    ViewerFrames(world, 40);
    EXPECT_EQ(session.Cursor() - before, 10u);

    // Lap 2 lies ahead: run to its start. Lap 1 lies behind: ride again from the start.
    engine::testing::TapKey(engine::KeyCode::Alpha2);
    ViewerFrames(world, 3);
    EXPECT_GE(session.Cursor(), static_cast<size_t>(race.lapFrames[1]));
    EXPECT_LE(session.Cursor(), static_cast<size_t>(race.lapFrames[1]) + 1);
    EXPECT_EQ(controls->LapText(), "LAP 2/2");
    engine::testing::TapKey(engine::KeyCode::Alpha1);
    ViewerFrames(world, 6);
    EXPECT_GE(session.Cursor(), static_cast<size_t>(race.lapFrames[0]));
    EXPECT_LE(session.Cursor(), static_cast<size_t>(race.lapFrames[0]) + 2);
    controls = engine::FindObjectOfType<UI_ReplayControls>();  // the scene was built again
    ASSERT_NE(controls, nullptr);

    // The game's own pause menu (the back key) holds the replay too, and lets it go on.
    const size_t beforePause = session.Cursor();
    engine::testing::TapKey(engine::KeyCode::Escape);
    ViewerFrames(world, 30);
    ASSERT_NE(engine::FindObjectOfType<UI_PauseBehaviour>(), nullptr);
    EXPECT_LE(session.Cursor(), beforePause + 2);
    engine::FindObjectOfType<UI_PauseBehaviour>()->CloseOptionsPanel();
    ViewerFrames(world, 120);  // the menu slides out on real time, then the race goes on
    EXPECT_GT(session.Cursor(), beforePause + 10);

    engine::testing::TapKey(engine::KeyCode::C);
    ViewerFrames(world, 3);
    auto* orbit = engine::Camera::main()->GetComponent<ReplayOrbitCamera>();
    ASSERT_NE(orbit, nullptr);
    EXPECT_TRUE(orbit->Orbiting());
    EXPECT_FALSE(engine::Camera::main()->GetComponent<CameraFollowing>()->enabled());
    const engine::Vector3 seen = engine::Camera::main()->transform().position();
    engine::testing::PressKey(engine::KeyCode::A);
    ViewerFrames(world, 20);
    engine::testing::ReleaseKey(engine::KeyCode::A);
    EXPECT_GT((engine::Camera::main()->transform().position() - seen).magnitude(), 0.1f);

    for (int i = 0; i < 4; ++i) {
        engine::testing::TapKey(engine::KeyCode::Equals);
        ViewerFrames(world, 3);
    }
    ReplayPlayer* player = RunToTheEnd(world);
    ASSERT_NE(player, nullptr);
    ViewerFrames(world, 2);
    ASSERT_TRUE(player->checked);
    EXPECT_TRUE(player->sameAsRecorded);
    EXPECT_EQ(controls->StateText(), "THE END");
}

// The training's finish panel offers the ride just finished: tapped, the same training is
// watched again, to the same end.
TEST(RaceReplayTest, TheTrainingFinishPanelWatchesTheRideJustFinished) {
    engine::testing::World world;
    PrepareScenes();
    ASSERT_TRUE(SetUpLevelRace(kBasicLevel, GameMode::Training, PlayerModel::Device));
    ASSERT_TRUE(world.runtime().LoadSceneImmediate(RaceData::Shared().levelData.stadium));
    auto* race = engine::FindObjectOfType<StadiumGameController>();
    ASSERT_NE(race, nullptr);
    RideWithScriptedPlayer(*race);
    auto* training = race->GetComponent<TrainingGameController>();
    ASSERT_TRUE(world.RunUntil([&] { return training->raceFinished; }, 240.0));
    world.RunSeconds(0.5);  // the panel up, the recording's tail not yet run
    ASSERT_TRUE(engine::testing::Tap("TrainingFinishPanel/Window/Replay"));
    ViewerFrames(world, 3);  // from the tap on, the game's frames are the viewer's
    ReplaySession& session = ReplaySession::Current();
    ASSERT_TRUE(session.Active());
    const std::optional<RaceReplay> kept = ReplayFiles::Read(ReplayFiles::LastRace()).replay;
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->finished);
    for (int i = 0; i < 10 && !session.Running(); ++i) ViewerFrames(world, 1);
    ReplayPlayer* player = RunToTheEnd(world);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->checked);
    EXPECT_TRUE(player->sameAsRecorded);
    EXPECT_EQ(player->Riders(), kept->riders);
}

// The career prize scene offers the race just ridden: watched to its end, the game comes back
// to the prize scene, which grants nothing again: the save is byte for byte as it was, and the
// money doubled before watching is not offered again.
TEST(RaceReplayTest, TheCareerPrizeSceneWatchesTheRaceAndComesBackGrantingNothingTwice) {
    engine::testing::World world;
    content::RegisterScenes();
    PrepareScenes();
    ASSERT_TRUE(SetUpLevelRace(kBasicLevel, GameMode::StoryMode, PlayerModel::Autopilot));
    ASSERT_TRUE(world.runtime().LoadSceneImmediate(RaceData::Shared().levelData.stadium));
    StoryModePrizeSceneController* prize = nullptr;
    const auto prizeButtonsUp = [&] {
        prize = engine::FindObjectOfType<StoryModePrizeSceneController>();
        return prize && prize->ButtonsShown();
    };
    ASSERT_TRUE(world.RunUntil(prizeButtonsUp, 300.0));
    world.RunSeconds(0.5);
    ASSERT_NE(engine::GameObject::Find("PrizeCanvas/Buttons/Replay"), nullptr);
    ASSERT_TRUE(engine::testing::Tap("PrizeCanvas/Buttons/Double"));
    const int32_t before = PlayerCurrency::Money();
    ASSERT_TRUE(world.RunUntil([&] { return PlayerCurrency::Money() != before; }, 10.0));
    world.RunSeconds(0.5);
    ASSERT_EQ(engine::GameObject::Find("PrizeCanvas/Buttons/Double"), nullptr);
    const std::string savePath = UserPreferences::instance()->FilePath();
    const std::optional<std::string> saved = engine::FileUtil::ReadFile(savePath);
    ASSERT_TRUE(saved);
    const int32_t money = PlayerCurrency::Money();

    ASSERT_TRUE(engine::testing::Tap("PrizeCanvas/Buttons/Replay"));
    ViewerFrames(world, 3);
    ReplaySession& session = ReplaySession::Current();
    ASSERT_TRUE(session.Active());
    for (int i = 0; i < 10 && !session.Running(); ++i) ViewerFrames(world, 1);
    ReplayPlayer* player = RunToTheEnd(world);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->sameAsRecorded);
    // The end stands a moment, then the prize scene is back as the race left it.
    ViewerFrames(world, 60);
    EXPECT_TRUE(session.Active());
    for (int i = 0; i < 1200 && !prizeButtonsUp(); ++i) ViewerFrames(world, 1);
    ASSERT_TRUE(prizeButtonsUp());
    EXPECT_FALSE(session.Active());
    world.RunSeconds(0.5);
    EXPECT_EQ(engine::GameObject::Find("PrizeCanvas/Buttons/Double"), nullptr);
    EXPECT_NE(engine::GameObject::Find("PrizeCanvas/Buttons/Replay"), nullptr);
    EXPECT_FALSE(RaceData::Shared().replay);
    EXPECT_EQ(RaceData::Shared().levelData.LevelID(), kBasicLevel);
    EXPECT_EQ(PlayerCurrency::Money(), money);
    EXPECT_EQ(engine::FileUtil::ReadFile(savePath), saved);
    AdsController::OnRewardedAdWatched().Invoke();  // a late reward pays nothing either
    EXPECT_EQ(PlayerCurrency::Money(), money);
}

struct Shape {
    int width, height;
    const char* language;
    const char* region;
    const char* quarterSpeed;  // the speed label at 0.25 x
};

class ReplayLayoutTest : public ::testing::TestWithParam<Shape> {};

// The replay controls and the ghost's split over the race HUD, in both orientations and
// languages: nothing off the screen, cut, wrapped or over another text.
TEST_P(ReplayLayoutTest, TheReplayControlsAndTheSplitFitTheWindow) {
    engine::testing::World world;
    engine::Application::SetSystemLocale(GetParam().language, GetParam().region);
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    const std::optional<Recorded> recorded = RecordRace(world, GameMode::Training, PlayerModel::Device);
    ASSERT_TRUE(recorded && recorded->ghost);
    ReplayFiles::Keep(recorded->replay, &*recorded->ghost);
    ASSERT_TRUE(StartReplay(world, recorded->replay));
    auto* race = engine::FindObjectOfType<StadiumGameController>();
    auto* rider = race->GetComponent<GhostRider>();
    ASSERT_NE(rider, nullptr);
    bool split = false;
    rider->OnSplit += [&](float) { split = true; };
    ReplaySession& session = ReplaySession::Current();
    for (int i = 0; i < 20000 && !split; ++i) ViewerFrames(world, 1);
    ASSERT_TRUE(split);
    ViewerFrames(world, 2);
    auto* view = engine::FindObjectOfType<UI_GhostSplit>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->panel && view->panel->activeInHierarchy());
    engine::GameObject* hud = engine::GameObject::Find(content::kGameRoomUIName);
    ASSERT_NE(hud, nullptr);
    const auto problems = uiwalk::Walk(*hud);
    EXPECT_TRUE(problems.empty()) << uiwalk::Describe(problems);
    // Two seconds on it is gone.
    ViewerFrames(world, static_cast<int>(UI_GhostSplit::kShowSeconds * 60) + 2);
    EXPECT_FALSE(view->panel->activeInHierarchy());
    EXPECT_FALSE(session.Ended());

    // The slowest speed writes the language's decimal separator, and fits too.
    auto* controls = engine::FindObjectOfType<UI_ReplayControls>();
    ASSERT_NE(controls, nullptr);
    for (int i = 0; i < 2; ++i) controls->Slower();
    ViewerFrames(world, 2);
    EXPECT_EQ(controls->speedText->text, GetParam().quarterSpeed);
    const auto slowProblems = uiwalk::Walk(*hud);
    EXPECT_TRUE(slowProblems.empty()) << uiwalk::Describe(slowProblems);

    // A jump to the last lap brings the last-lap banner up beside the replay's.
    ASSERT_TRUE(session.JumpToLap(session.LapCount()));
    ViewerFrames(world, 30);
    ASSERT_NE(engine::GameObject::Find(std::string(content::kGameRoomUIName) + "/LastLap"), nullptr);
    const auto lastLapProblems = uiwalk::Walk(*hud);
    EXPECT_TRUE(lastLapProblems.empty()) << uiwalk::Describe(lastLapProblems);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReplayLayoutTest,
                         ::testing::Values(Shape{1280, 720, "en", "US", "SPEED 0.25 x"},
                                           Shape{720, 1280, "en", "US", "SPEED 0.25 x"},
                                           Shape{1280, 720, "pl", "PL", "TEMPO 0,25 x"},
                                           Shape{720, 1280, "pl", "PL", "TEMPO 0,25 x"}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                    "_" + info.param.language;
                         });

}  // namespace

// A replay rides with the steering assist its race had, whatever the setting is when it is
// watched: a rider who held left through every bend stays on the track only with it, and a
// race ridden without it gets none.
TEST(RaceReplayTest, AReplayRidesWithTheSteeringAssistItWasRecordedWith) {
    for (const auto& [assisted, rider] : {std::pair{true, Rider::HoldLeft}, std::pair{false, Rider::Scripted}}) {
        SCOPED_TRACE(assisted ? "recorded with the assist" : "recorded without it");
        engine::testing::World world;
        AccessibilitySettings::SetSteeringAssist(assisted);
        const std::optional<Recorded> recorded = RecordRace(world, GameMode::Training, PlayerModel::Device, rider);
        ASSERT_TRUE(recorded);
        ASSERT_EQ(recorded->replay.steeringAssisted, assisted);
        ASSERT_TRUE(recorded->replay.finished);
        AccessibilitySettings::SetSteeringAssist(!assisted);
        ReplayPlayer* player = Replay(world, recorded->replay);
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(player->sameAsRecorded);
        ASSERT_NE(player->PlayerBike(), nullptr);
        const auto* assist = player->PlayerBike()->steeringAssist.get();
        EXPECT_EQ(assist != nullptr, assisted);
        if (assist) {
            EXPECT_GT(assist->releasedSteps, 0);  // it held the rider on the track
        }
        EXPECT_EQ(RaceData::Shared().steeringAssisted, assisted);  // the results mark it so
    }
}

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
