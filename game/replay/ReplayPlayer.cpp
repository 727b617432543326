/*
 * Drives the player's bike from the recorded input bytes, one for each physics step. Initialize
 * sets the clocks and joins the session, TakeOverPlayer finds the bike and its shifter and cuts
 * off their usual controls, and FixedUpdate then writes steering and throttle from the byte that
 * `step` points at. Once the session says the recorded frames have ended, the standings are
 * compared a single time. What Awake switches off for the whole game, OnDestroy switches on again.
 */
#include "game/replay/ReplayPlayer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "game/bike/BikeController.h"
#include "game/bike/BikeInput.h"
#include "game/bike/Shifter.h"
#include "game/core/GameplayActions.h"
#include "game/economy/DriverSkinsController.h"
#include "game/modes/ModeRaceKit.h"
#include "game/race/StadiumGameController.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplaySession.h"
#include "game/replay/ReplaySkins.h"

// The recording must not be null. The parameter is empty after the move, so the clocks are read
// through the member.
void ReplayPlayer::Initialize(StadiumGameController& controller, std::shared_ptr<const RaceReplay> recording) {
    stadiumController = controller;
    replay = std::move(recording);
    // The race starts on the clocks it started on when it was recorded.
    engine::TimeState& clock = engine::Runtime::current().time();
    clock.time = replay->clock.time;
    clock.fixedTime = replay->clock.fixedTime;
    clock.accumulator = replay->clock.accumulator;
    clock.realtime = clock.unscaledTime = replay->clock.realtime;
    ReplaySession::Current().Attach(*this);
}

void ReplayPlayer::Awake() {
    Trackers::GameplayActions::SetMuted(true);
    // The keys and pads ride nothing while a replay runs (the viewer reads its own keys); the
    // menus still answer, so the back key opens the pause menu.
    engine::InputSystem& input = engine::Runtime::current().GetSystem<engine::InputSystem>();
    // Clears just the riding bit and leaves the other contexts as they are; OnDestroy sets that
    // bit again.
    input.SetLiveContexts(static_cast<uint8_t>(input.liveContexts() & ~engine::kRidingContext));
}

void ReplayPlayer::OnDestroy() {
    Trackers::GameplayActions::SetMuted(false);
    engine::InputSystem& input = engine::Runtime::current().GetSystem<engine::InputSystem>();
    input.SetLiveContexts(static_cast<uint8_t>(input.liveContexts() | engine::kRidingContext));
    ReplaySession::Current().Detach(*this);
}

// Called from Start and again from every physics step, so a bike that is not there at Start is
// still picked up later. Once the bike is found, further calls return at once.
void ReplayPlayer::TakeOverPlayer() {
    if (player_) return;
    for (BikeController* bike : engine::FindObjectsOfType<BikeController>())
        if (bike->IsLocalPlayer()) player_ = bike;
    BikeController* bike = player_.get();
    if (!bike || !replay) return;
    if (auto* keys = bike->GetComponent<BikeInput>()) keys->SetEnabled(false);
    PlayerSkills skills = replay->playerSkills;
    // The recorded skills go in before anything reads them: the field of view and the tachometer
    // below are both set from the bike's statistics.
    bike->SetPlayerStatistics(skills);
    if (engine::Camera* camera = engine::Camera::main()) camera->fieldOfView = bike->GetPlayerStatistics().ViewRange.Value();
    if (auto* skins = bike->GetComponentInChildren<DriverSkinsController>(true)) {
        // The recorded outfit is put on after the race's set-up drew its numbers: whatever
        // dressing draws (a new model's effects) must not move the race's draws on.
        const engine::Random::State draws = engine::Random::GetState();
        skins->EquipParticipantSkin(ReplaySkins::FromNames(replay->playerSkins));
        engine::Random::SetState(draws);
    }
    if (StadiumGameController* controller = stadiumController.get()) {
        controller->InitializeTachometer(bike->GetPlayerStatistics());
        // There may be several shifters in the scene; the one wanted is the one tied to the race's
        // own tachometer.
        if (Tachometer* tachometer = controller->tachometer.get())
            for (Shifter* shifter : engine::FindObjectsOfType<Shifter>())
                if (shifter->tachometer.get() == tachometer) shifter_ = shifter;
    }
    // The throttle goes by the recording: whatever else works it (the keys) is switched off.
    if (Shifter* shifter = shifter_.get())
        for (auto& component : shifter->gameObject().components())
            if (auto* behaviour = component->AsBehaviour(); behaviour && behaviour != shifter) behaviour->SetEnabled(false);
}

void ReplayPlayer::Start() { TakeOverPlayer(); }

void ReplayPlayer::FixedUpdate() {
    TakeOverPlayer();
    // Past the last recorded step the byte is 0, so the bike neither steers nor gets throttle. A
    // byte of 5 is left (1) plus throttle (4): leftSteer and isPressed become true, rightSteer
    // false.
    const uint8_t bits = replay && step < replay->inputs.size() ? replay->inputs[step] : 0;
    // Counted even when no bike has been found yet, so that each byte stays with the physics step
    // it was recorded for.
    ++step;
    if (BikeController* bike = player_.get()) {
        bike->leftSteer = (bits & RaceReplay::kLeft) != 0;
        bike->rightSteer = (bits & RaceReplay::kRight) != 0;
    }
    // Written on every step, not just on a change, so a cleared bit lets go of the throttle.
    if (Shifter* shifter = shifter_.get()) shifter->isPressed = (bits & RaceReplay::kThrottle) != 0;
}

void ReplayPlayer::Update() {
    // RunFrames makes the same check right after the last recorded frame; whichever comes first
    // sets `checked`, and the other does nothing.
    if (ReplaySession::Current().Ended()) CheckAgainstRecording();
}

void ReplayPlayer::CheckAgainstRecording() {
    if (checked || !replay) return;
    checked = true;
    const std::vector<ReplayRider> now = Riders();
    // An exact comparison of the whole list: the number of riders, their order, slots, places,
    // times and positions. Floats get no tolerance, so the smallest drift in one rider's position
    // counts as a different race.
    sameAsRecorded = now == replay->riders;
    if (sameAsRecorded)
        engine::Debug::Log("Replay: the race ran as it was recorded");
    else
        engine::Debug::LogWarning("Replay: the race ran differently from the recording");
}

std::vector<ReplayRider> ReplayPlayer::Riders() const {
    // Uses the recorder's own function, so both lists are built in the same way and can be
    // compared directly.
    return ReplayRecorder::Riders(*this, ModeRaceKit::RaceTime(stadiumController.get()));
}
