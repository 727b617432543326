/*
 * Sets up a race from a recording and turns the viewer's time into recorded frames. Start fills
 * the shared RaceData and loads the stadium through Restart; once the scene's player has attached,
 * PlanFrames gives out frame times and FrameRan moves the cursor on for each one that ran. `run_`
 * changes with each restart and stop, so what is left of an older plan is refused. `restarting_`
 * tells a scene load asked for here from another one, and Attach and Detach decide by it whether
 * the position and the recording stay.
 */
#include "game/replay/ReplaySession.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "game/career/WorldsData.h"
#include "game/race/RaceData.h"
#include "game/services/LoadingCanvasController.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplaySkins.h"

ReplaySession& ReplaySession::Current() { return engine::Runtime::current().RunState<ReplaySession>(); }

bool ReplaySession::Start(RaceReplay replay, std::string* why, std::optional<ReplayReturn> back) {
    const WorldsData* worlds = engine::Assets::Get<WorldsData>(WorldsData::ResourcePath);
    const WorldData* world = worlds ? worlds->GetWorldOfLevel(replay.levelID) : nullptr;
    const LevelData* level = world ? world->GetLevelWithId(replay.levelID) : nullptr;
    // Nothing has been changed up to here, so a failed start leaves a replay already being watched
    // as it was.
    if (!level) {
        if (why) *why = "the replay's level " + std::to_string(replay.levelID) + " is not in this game";
        return false;
    }
    RaceData race;
    race.gameMode = replay.gameMode;
    race.world = *world;
    race.levelData = *level;
    race.playerModel = replay.autopilot ? PlayerModel::Autopilot : PlayerModel::Device;
    race.seed = replay.seed;
    race.replay = true;
    race.steeringAssisted = replay.steeringAssisted;
    for (const ReplayBot& bot : replay.bots)
        race.botsData.push_back({bot.aiData, ReplaySkins::FromNames(bot.skins), bot.aiName});
    RaceData::Shared() = std::move(race);
    // Must come after the race is filled, since the move takes the bots and the other lists out of
    // `replay`.
    replay_ = std::make_shared<const RaceReplay>(std::move(replay));
    back_ = std::move(back);
    paused_ = false;
    speedIndex_ = kNormalSpeed;
    Restart();
    return true;
}

void ReplaySession::Restart(size_t aheadTo) {
    if (!replay_) return;
    ++run_;
    cursor_ = 0;
    budget_ = atEnd_ = 0.0;
    // A target past the recording is cut to its length; the cursor could never reach it and the
    // run ahead would not end.
    aheadTo_ = std::min(aheadTo, replay_->frameTicks.size());
    player_ = nullptr;
    // Set before the load, because the old player's Detach and the new one's Attach both read it.
    restarting_ = true;
    RaceData::Shared().replay = true;
    RaceData::Shared().steeringAssisted = replay_->steeringAssisted;
    engine::SceneManager::LoadScene(RaceData::Shared().levelData.stadium);
}

void ReplaySession::Stop() {
    ++run_;
    replay_.reset();
    back_.reset();
    player_ = nullptr;
    cursor_ = aheadTo_ = 0;
    // Stopping can cut short a run ahead, which does not draw, so drawing is switched on again if
    // there still is an engine.
    if (engine::Runtime::currentOrNull()) engine::RenderSystem::Get().SetDrawing(true);
}

bool ReplaySession::GoBack() {
    if (!back_) return false;
    // Taken out before Stop, which clears `back_`.
    ReplayReturn back = std::move(*back_);
    Stop();
    RaceData::Shared() = std::move(back.race);
    LoadingCanvasController::LoadScene(back.scene);
    return true;
}

bool ReplaySession::Running() const { return replay_ && player_; }

void ReplaySession::Faster() { speedIndex_ = std::min(speedIndex_ + 1, static_cast<int>(kSpeeds.size()) - 1); }
void ReplaySession::Slower() { speedIndex_ = std::max(speedIndex_ - 1, 0); }

// Counts the marks passed. With marks 100, 500 and 900 in a finished race, frame 500 is lap 2;
// frame 900 would count 3 and is held to the two laps there are.
int ReplaySession::CurrentLap() const {
    if (!replay_) return 0;
    int lap = 0;
    for (int32_t mark : replay_->lapFrames)
        if (cursor_ >= static_cast<size_t>(mark)) ++lap;
    return std::min(lap, LapCount());
}

int ReplaySession::LapCount() const {
    // The marks are "GO" and each lap's end; the last lap's end starts no lap.
    if (!replay_ || replay_->lapFrames.empty()) return 0;
    // Four marks are three laps in a finished race, but four in an unfinished one, where the last
    // mark began a lap that was not completed.
    return std::max(1, static_cast<int>(replay_->lapFrames.size()) - (replay_->finished ? 1 : 0));
}

bool ReplaySession::JumpToLap(int lap) {
    if (!replay_ || lap < 1 || lap > LapCount()) return false;
    const size_t target = static_cast<size_t>(replay_->lapFrames[static_cast<size_t>(lap - 1)]);
    // The recording can only be ridden forwards, so a target behind the cursor, or a scene that is
    // not up, needs the race loaded again.
    if (target >= cursor_ && Running())
        aheadTo_ = target;
    else
        Restart(target);
    return true;
}

void ReplaySession::PlanFrames(double realSeconds, std::vector<double>& frames) {
    frames.clear();
    plannedRecorded_ = false;
    if (!replay_ || !player_ || engine::Time::timeScale() == 0.0f) {
        frames.push_back(realSeconds);
        return;
    }
    plannedRecorded_ = true;
    const std::vector<uint16_t>& ticks = replay_->frameTicks;
    // A local copy walks ahead through the plan; the cursor itself waits for FrameRan.
    size_t at = cursor_;
    auto next = [&] { return static_cast<double>(ticks[at]) / RaceReplay::kTicksPerSecond; };
    // A target 3000 frames away takes three plans, of 1200, 1200 and 600 frames. The budget is
    // cleared so that no old time is spent when watching goes on.
    if (aheadTo_ > cursor_) {
        // Running ahead: many frames, the last one drawn.
        while (at < aheadTo_ && frames.size() < static_cast<size_t>(kMaxFramesAhead)) {
            frames.push_back(next());
            ++at;
        }
        budget_ = 0.0;
        return;
    }
    // Counted before the pause is looked at, so a paused replay at its end also moves towards
    // going back.
    if (Ended()) atEnd_ += realSeconds;
    if (paused_ || Ended()) {
        budget_ = 0.0;
        frames.push_back(0.0);
        return;
    }
    // At 0.25 x, with the viewer's frames as long as the recorded ones, each call adds a quarter
    // frame: three plans show the race standing and the fourth runs a recorded frame. The 1e-9
    // keeps rounding in the sum from putting that frame off by one more call.
    budget_ += realSeconds * Speed();
    while (at < ticks.size() && budget_ + 1e-9 >= next() && frames.size() < static_cast<size_t>(kMaxFramesPerStep)) {
        budget_ -= next();
        frames.push_back(next());
        ++at;
    }
    if (frames.size() == static_cast<size_t>(kMaxFramesPerStep)) budget_ = 0.0;
    if (frames.empty()) frames.push_back(0.0);
}

bool ReplaySession::FrameRan(uint64_t plan) {
    // Also false at the end of the recording, so the cursor never passes the number of frames.
    if (plan != run_ || !replay_ || cursor_ >= replay_->frameTicks.size()) return false;
    ++cursor_;
    return true;
}

void ReplaySession::Attach(ReplayPlayer& player) {
    if (!restarting_) {
        // The new number makes FrameRan refuse the rest of a plan made for the scene before.
        ++run_;
        cursor_ = aheadTo_ = 0;
        budget_ = atEnd_ = 0.0;
    }
    restarting_ = false;
    player_ = &player;
}

void ReplaySession::Detach(ReplayPlayer& player) {
    // A player that goes after its successor has attached must not clear the successor. After
    // GoBack there is no player either, so the RaceData put back is left alone.
    if (player_.get() != &player) return;
    player_ = nullptr;
    if (!restarting_ && engine::SceneManager::GetActiveScene().name() != RaceData::Shared().levelData.stadium) {
        replay_.reset();
        back_.reset();
        RaceData::Shared().replay = false;
    }
}
