/*
 * Gathers one race while it is ridden: the set-up in Initialize, the steering bits in the physics
 * steps, the frame lengths in Update, and a mark at the start and at each lap the local player
 * ends. Update or KeepNow notes the game time at which the race is over, and Finish then fills in
 * the result and passes the recording on, at the latest when the object is destroyed. `endedAt_`
 * below 0 stands for a race still running, and `kept` lets the handover happen once. Initialize
 * has to come before the race events, because it replaces the whole replay.
 */
#include "game/replay/ReplayRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/bike/BikeController.h"
#include "game/bike/Tachometer.h"
#include "game/core/GameObservers.h"
#include "game/core/StadiumEquation.h"
#include "game/economy/SkinsManager.h"
#include "game/modes/ModeRaceKit.h"
#include "game/modes/StoryModeGameController.h"
#include "game/modes/TrainingGameController.h"
#include "game/race/RaceData.h"
#include "game/race/StadiumGameController.h"
#include "game/replay/ReplayFiles.h"
#include "game/replay/ReplaySkins.h"
#include "game/services/UserPreferences.h"

// Only the replay is started afresh here. `kept`, `endedAt_` and the best lap stay as they are, so
// one recorder serves one race.
void ReplayRecorder::Initialize(StadiumGameController& controller) {
    stadiumController = controller;
    const RaceData& race = controller.Race();
    replay = RaceReplay{};
    replay.gameMode = race.gameMode;
    replay.levelID = race.levelData.LevelID();
    replay.seed = controller.raceSeed;
    replay.autopilot = race.playerModel == PlayerModel::Autopilot;
    // The accumulator goes along with the times: the part of a step left over from earlier frames
    // bears on which frame the next physics step falls in.
    const engine::TimeState& clock = engine::Runtime::current().time();
    replay.clock = {clock.time, clock.fixedTime, clock.accumulator, clock.realtime};
    for (const AIGameplayData& bot : race.botsData)
        replay.bots.push_back({bot.aiData, bot.aiName, ReplaySkins::Names(bot.skinData)});
    if (const UserPreferences* prefs = UserPreferences::instance()) replay.playerSkills = prefs->playerData.playerSkills;
    if (const SkinsManager* skins = SkinsManager::instance())
        replay.playerSkins = ReplaySkins::Names(skins->GetRaceParticipantSkinData());
}

// Called from Start and again from the physics step, so a bike made later is still found; the
// search ends once there is a player. Slot and steering assist are copied on the pass that finds
// the bike.
void ReplayRecorder::FindPlayer() {
    if (player_) return;
    for (BikeController* bike : engine::FindObjectsOfType<BikeController>())
        if (bike->IsLocalPlayer()) player_ = bike;
    if (player_) {
        replay.playerSlot = player_->ParticipantID();
        replay.steeringAssisted = static_cast<bool>(player_->steeringAssist);
    }
    // Has to be fetched on the same pass as the player, since later calls return at the top.
    if (StadiumGameController* controller = stadiumController.get()) tachometer_ = controller->tachometer;
}

void ReplayRecorder::Start() { FindPlayer(); }

void ReplayRecorder::OnEnable() {
    // The delegates are members because OnDisable has to hand Remove the same ones that were added
    // here.
    startHandler_ = engine::Delegate<void()>::Bind<&ReplayRecorder::Mark>(this);
    lapHandler_ = engine::Delegate<void(BikeController&)>::Bind<&ReplayRecorder::OnLap>(this);
    disqualificationHandler_ =
        engine::Delegate<void(DisqualificationType)>::Bind<&ReplayRecorder::OnDisqualified>(this);
    GameObservers::OnRaceStart() += startHandler_;
    GameObservers::OnLapFinishedByLocalPlayer() += lapHandler_;
    GameObservers::OnLocalPlayerDisqualified() += disqualificationHandler_;
    listening_ = true;
}

void ReplayRecorder::OnDisable() {
    // Without this check a disable that no enable came before would try to remove handlers that
    // were never added.
    if (!listening_) return;
    listening_ = false;
    GameObservers::OnRaceStart().Remove(startHandler_);
    GameObservers::OnLapFinishedByLocalPlayer().Remove(lapHandler_);
    GameObservers::OnLocalPlayerDisqualified().Remove(disqualificationHandler_);
}

// Runs first in every physics step: the steering read here is what the bikes steer by in
// this step. The throttle acts later in the step, so it is read one step late, from the
// tachometer's own note of it.
void ReplayRecorder::FixedUpdate() {
    // Steps after the finish are still recorded until the handover, so the tail has inputs too.
    if (endedAt_ >= 0.0 && kept) return;
    FindPlayer();
    // The last entry is still the previous step's here. With five steps stored, the throttle bit
    // goes to the fifth, and the sixth is added below with its steering only. The first step has
    // no entry before it to mark.
    if (!replay.inputs.empty()) {
        const Tachometer* tachometer = tachometer_.get();
        if (tachometer && tachometer->rotationSpeedApplied) replay.inputs.back() |= RaceReplay::kThrottle;
    }
    uint8_t bits = 0;
    if (const BikeController* bike = player_.get()) {
        if (bike->leftSteer) bits |= RaceReplay::kLeft;
        if (bike->rightSteer) bits |= RaceReplay::kRight;
        // The path is taken between the first mark and the end of the race, so neither the wait
        // before the start nor the tail gets into a ghost lap.
        if (!replay.lapFrames.empty() && endedAt_ < 0.0) {
            const engine::Vector3 p = bike->transform().position();
            currentLap_.poses.push_back({p.x, p.z, bike->transform().eulerAngles().y});
            const StadiumGameController* controller = stadiumController.get();
            if (const StadiumEquation* oval = controller ? controller->insideStadiumEquation.get() : nullptr) {
                const bool inBend = oval->GetStadiumPart(p) == StadiumPart::LeftBend ||
                                    oval->GetStadiumPart(p) == StadiumPart::RightBend;
                // Only the step that enters a bend gives a time: out, in, in, out, in makes two
                // entries. Mark leaves `inBend_` alone, so a lap that begins inside a bend gets no
                // entry for it until the bike has left and entered a bend again.
                if (inBend && !inBend_)
                    currentLap_.bendTimes.push_back(ModeRaceKit::RaceTime(controller) - lapStartTime_);
                inBend_ = inBend;
            }
        }
    }
    // An entry is added even without a player, with no bits set, so that entries and physics steps
    // keep matching one to one up to the limit.
    if (replay.inputs.size() < RaceReplay::kMaxSteps) replay.inputs.push_back(bits);
}

void ReplayRecorder::Update() {
    // Noted before any return, as Mark compares it to tell whether this frame has been through
    // Update yet.
    lastUpdateFrame_ = engine::Time::frameCount();
    if (kept) return;
    const float dt = engine::Time::deltaTime();
    // A frame of no game time, as in a pause, is neither stored nor held against the recording.
    if (dt > 0.0f && replayable) {
        const double real = engine::Time::unscaledDeltaTime();
        // At 1200 ticks a second a frame of 1/60 s is 20 ticks, and 20 ticks turned back into
        // seconds give the same float. A frame of 0.017 s is 20.4 ticks, rounds to 20 and comes
        // back as 0.01667, so it fails the test below.
        const long ticks = std::lround(real * RaceReplay::kTicksPerSecond);
        const double fed = static_cast<double>(ticks) / RaceReplay::kTicksPerSecond;
        // The game's delta must also equal the tick time, cut to the engine's maximum delta. Only
        // the tick count is stored, so a delta that cannot be worked out from it would be lost.
        const bool whole = ticks >= 1 && ticks <= RaceReplay::kMaxFrameTicks &&
                           static_cast<float>(fed) == engine::Time::unscaledDeltaTime() &&
                           engine::Time::timeScale() == 1.0f &&
                           dt == static_cast<float>(std::min(fed, static_cast<double>(engine::Runtime::current().time().maximumDeltaTime)));
        if (!whole || replay.frameTicks.size() >= RaceReplay::kMaxFrames) {
            // From the next frame on this skips the whole block, which is why the warning comes
            // once.
            replayable = false;
            engine::Debug::LogWarning("Replays: this race is not kept, its frames do not come in whole ticks of 1/1200 s");
        } else {
            replay.frameTicks.push_back(static_cast<uint16_t>(ticks));
        }
    }

    bool finished = false;
    int place = 0;
    // Set once, so the tail is measured from the first frame that saw the race over: 62.0 leads to
    // the handover in the first Update at 63.5 or later. The two results are not used here; Finish
    // asks for them again.
    if (endedAt_ < 0.0 && RaceOver(finished, place)) endedAt_ = engine::Time::time();
    if (endedAt_ >= 0.0 && engine::Time::time() - endedAt_ >= kTailSeconds) Finish();
}

// Looks for the end of the race itself, as Update may not have run since the finish. While the
// race runs nothing is handed on and the answer is false; a repeated call gives the same answer
// without a second handover.
bool ReplayRecorder::KeepNow() {
    bool finished = false;
    int place = 0;
    if (endedAt_ < 0.0 && RaceOver(finished, place)) endedAt_ = engine::Time::time();
    if (endedAt_ >= 0.0) Finish();
    return kept && replayable && !replay.lapFrames.empty();
}

void ReplayRecorder::OnDestroy() {
    // Left at once after the finish (restart, the main menu): the race is still kept.
    if (endedAt_ >= 0.0) Finish();
}

// The number of frames after which the event has happened: an event of this frame's physics
// steps comes before this frame is counted in Update, one of a coroutine after it.
void ReplayRecorder::Mark() {
    const bool counted = lastUpdateFrame_ == engine::Time::frameCount();
    // If 100 frames were counted before this one, an event in this frame gives 101 either way: 100
    // + 1 ahead of Update, 101 + 0 after it.
    const size_t frames = replay.frameTicks.size() + (counted ? 0 : 1);
    replay.lapFrames.push_back(static_cast<int32_t>(frames));
    lapStartTime_ = ModeRaceKit::RaceTime(stadiumController.get());
    currentLap_ = GhostLap{};
    currentLap_.levelID = replay.levelID;
    // The mark is already in the list, so its size is the number of the lap that starts: 1 at the
    // start of the race, 2 at the end of the first lap.
    currentLap_.lap = static_cast<int32_t>(replay.lapFrames.size());
}

void ReplayRecorder::OnLap(BikeController& bike) {
    // `endedAt_` is set in Update, so a last lap reported earlier in that frame still counts,
    // while laps ridden in the tail do not.
    if (&bike != player_.get() || replay.lapFrames.empty() || endedAt_ >= 0.0) return;
    const float now = ModeRaceKit::RaceTime(stadiumController.get());
    currentLap_.lapTime = now - lapStartTime_;
    // The copy must be made before Mark empties the current lap. An equal time does not replace
    // the best, so the earlier lap stays.
    if (currentLap_.lapTime > 0.0f && (bestLap_.Empty() || currentLap_.lapTime < bestLap_.lapTime)) bestLap_ = currentLap_;
    Mark();
}

void ReplayRecorder::OnDisqualified(DisqualificationType) { disqualified_ = true; }

// Asks the mode controllers on this object, the story one first. The two outputs are written only
// when the answer is true, so callers set them beforehand.
bool ReplayRecorder::RaceOver(bool& finished, int& place) const {
    if (const auto* story = GetComponent<StoryModeGameController>(); story && story->raceFinished) {
        finished = !disqualified_;
        place = story->participants.GetPlayerPosition(story->localPlayerIndex);
        return true;
    }
    if (const auto* training = GetComponent<TrainingGameController>(); training && training->raceFinished) {
        finished = !disqualified_;
        place = 1;
        return true;
    }
    return false;
}

void ReplayRecorder::Finish() {
    if (kept) return;
    // Set before the checks below, so a race that cannot be used is closed as well. That is why
    // KeepNow tests `replayable` and the marks besides `kept`.
    kept = true;
    if (!replayable || replay.lapFrames.empty()) return;
    bool finished = false;
    int place = 0;
    // Read at the handover, not at the finish: a disqualification during the tail still makes
    // `finished` false.
    RaceOver(finished, place);
    replay.finished = finished;
    replay.place = place;
    replay.raceTime = ModeRaceKit::RaceTime(stadiumController.get());
    replay.bestLapTime = bestLap_.Empty() ? 0.0f : bestLap_.lapTime;
    replay.riders = Riders(*this, replay.raceTime);
    // Points into this recorder, so a receiver that wants the lap for longer has to copy it. Null
    // means that no lap was timed.
    const GhostLap* lap = bestLap_.Empty() ? nullptr : &bestLap_;
    if (onRecorded)
        onRecorded(replay, lap);
    else
        ReplayFiles::Keep(replay, lap);
}

std::vector<ReplayRider> ReplayRecorder::Riders(const engine::Component& raceObject, float raceTime) {
    std::vector<ReplayRider> riders;
    const auto* story = raceObject.GetComponent<StoryModeGameController>();
    for (BikeController* bike : engine::FindObjectsOfType<BikeController>()) {
        ReplayRider rider;
        rider.slot = bike->ParticipantID();
        const engine::Vector3 p = bike->transform().position();
        rider.x = p.x;
        rider.z = p.z;
        // In a story race a slot without participant data keeps the default place and time of
        // ReplayRider. Without a story controller each rider gets place 1 and the time passed in.
        if (story) {
            if (const RaceParticipantData* data = story->participants.Find(rider.slot)) {
                rider.place = data->Place();
                rider.time = data->TotalRaceTime();
            }
        } else {
            rider.place = 1;
            rider.time = raceTime;
        }
        riders.push_back(rider);
    }
    // Makes the result independent of the order in which the search returns the bikes.
    std::sort(riders.begin(), riders.end(), [](const ReplayRider& a, const ReplayRider& b) { return a.slot < b.slot; });
    return riders;
}
