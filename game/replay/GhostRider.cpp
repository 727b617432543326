/*
 * Moves a recorded lap's bike in step with the player's laps and measures the gap at the bends.
 * The race start and the local player's finished laps both lead to StartLap, which rewinds the
 * step, the bend count and the lap clock. FixedUpdate then places the ghost, counts the step and
 * looks for a bend entry; before the first StartLap it does nothing.
 */
#include "game/replay/GhostRider.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "game/bike/BikeController.h"
#include "game/core/GameObservers.h"
#include "game/core/StadiumEquation.h"
#include "game/modes/ModeRaceKit.h"
#include "game/race/StadiumGameController.h"
#include "game/replay/UI_GhostSplit.h"

bool GhostRider::RidesIn(GameMode mode) {
    if (mode == GameMode::Training) return true;
    // The setting counts as off on a device that has never stored it.
    return mode == GameMode::StoryMode && engine::PlayerPrefs::GetInt(kGhostInCareerSetting, 0) != 0;
}

void GhostRider::SetGhostInCareerRaces(bool on) { engine::PlayerPrefs::SetInt(kGhostInCareerSetting, on ? 1 : 0); }

void GhostRider::Initialize(StadiumGameController& controller, GhostLap bestLap) {
    stadiumController = controller;
    lap = std::move(bestLap);
    // Both templates are optional. Without the bike, Place returns at once but the splits are
    // still measured.
    if (const engine::Template* look = engine::Templates::Find(kTemplatePath); look && *look) {
        engine::GameObject& bike = engine::Instantiate(*look);
        ghost = &bike.transform();
        bike.SetActive(false);  // until the player's first lap starts
    }
    if (const engine::Template* split = engine::Templates::Find(UI_GhostSplit::kTemplatePath); split && *split)
        if (auto* view = engine::Instantiate(*split, controller._gameRoomUI.get()).GetComponent<UI_GhostSplit>())
            view->rider = this;
}

void GhostRider::OnEnable() {
    // The delegates are kept as members so that OnDisable can remove the same ones.
    startHandler_ = engine::Delegate<void()>::Bind<&GhostRider::StartLap>(this);
    lapHandler_ = engine::Delegate<void(BikeController&)>::Bind<&GhostRider::OnLap>(this);
    GameObservers::OnRaceStart() += startHandler_;
    GameObservers::OnLapFinishedByLocalPlayer() += lapHandler_;
    listening_ = true;
}

void GhostRider::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    GameObservers::OnRaceStart().Remove(startHandler_);
    GameObservers::OnLapFinishedByLocalPlayer().Remove(lapHandler_);
}

void GhostRider::StartLap() {
    riding = true;
    step = 0;
    bendsEntered_ = 0;
    // A player already in a bend when the lap starts is counted as entering it at the next step.
    inBend_ = false;
    lapStartTime_ = ModeRaceKit::RaceTime(stadiumController.get());
    if (engine::Transform* bike = ghost.get()) bike->gameObject().SetActive(true);
}

void GhostRider::OnLap(BikeController& bike) {
    if (!bike.IsLocalPlayer()) return;
    StartLap();
}

// Runs first in the step, as the recorder does: the ghost stands where the lap's bike stood
// at the same step of its lap.
void GhostRider::FixedUpdate() {
    if (!riding) return;
    if (!player_)
        for (BikeController* bike : engine::FindObjectsOfType<BikeController>())
            if (bike->IsLocalPlayer()) player_ = bike;
    Place();
    ++step;
    const StadiumGameController* controller = stadiumController.get();
    const StadiumEquation* oval = controller ? controller->insideStadiumEquation.get() : nullptr;
    const BikeController* bike = player_.get();
    if (!oval || !bike) return;
    const StadiumPart part = oval->GetStadiumPart(bike->transform().position());
    const bool inBend = part == StadiumPart::LeftBend || part == StadiumPart::RightBend;
    // Only the change into a bend counts. Entering at 5.2 s against the ghost's 5.0 s gives +0.2,
    // behind. Bends beyond the recorded ones give no split.
    if (inBend && !inBend_ && bendsEntered_ < lap.bendTimes.size()) {
        const float split = (ModeRaceKit::RaceTime(controller) - lapStartTime_) - lap.bendTimes[bendsEntered_];
        ++bendsEntered_;
        // Stored before the event, so a listener calling LastSplit already reads the new value.
        lastSplit_ = split;
        OnSplit.Invoke(split);
    }
    inBend_ = inBend;
}

// Where the lap's bike stood at the end of this step: the ghost and a bike riding the same
// line are drawn side by side.
void GhostRider::Place() {
    engine::Transform* bike = ghost.get();
    if (!bike) return;
    // The lap's first step shows pose 1, as pose 0 is its start. Past the end the last pose stays
    // until the next lap starts.
    const GhostPose pose = lap.PoseAt(step + 1);
    // Poses hold no height, so the player's is used, or the ghost's own until the player is found.
    const float y = player_ ? player_->transform().position().y : bike->position().y;
    bike->SetPosition({pose.x, y, pose.z});
    bike->SetEulerAngles({0.0f, pose.yaw, 0.0f});
}
