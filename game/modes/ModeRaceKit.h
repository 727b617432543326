// What every mode controller does the same way with the race controller: the countdown
// (from the HUD's template, or a plain wait without one), the race clock, and the autopilot
// on the player's bike.
#pragma once
#include <functional>

#include "game/core/GameMode.h"

namespace engine {
class Behaviour;
}
class BikeController;
class StadiumGameController;

namespace ModeRaceKit {

// The rider the autopilot rides as on the player's bike (its racing line and boost chance).
inline constexpr int kAutopilotBotID = 1;
// Without a countdown template, game seconds from the countdown's start to "GO".
inline constexpr float kCountdownSeconds = 4.0f;

// Instantiates the race controller's countdown under the HUD, which calls onGo at "GO" unless
// `owner` is gone by then. False when the HUD has no countdown: the mode then waits
// kCountdownSeconds itself (a member coroutine: clang 14 with the sanitizers cannot emit a
// free coroutine here).
bool SpawnCountdown(engine::Behaviour& owner, StadiumGameController& controller, std::function<void()> onGo);
// The race clock's value in seconds; 0 without a controller or clock.
float RaceTime(const StadiumGameController* controller);
// A rating panel left open holds the prize scene back at most this long (real seconds); then
// it is closed and the game goes on.
inline constexpr float kRatingPanelWaitLimit = 30.0f;
// After a race: "SingleplayerPrizeScene" through the loading screen, at once or, with the
// rating panel open, when it closes — waited for on real time (owner's coroutine), so neither a
// paused game nor a panel the player walked away from holds the prize scene back for ever.
void GoToPrizeScene(engine::Behaviour& owner);
// Has the computer steer the player's bike, as RaceData's PlayerModel::Autopilot asks.
void SteerWithAutopilot(StadiumGameController& controller, BikeController& bike);
// The modes whose races the steering assist may ride in: the career and the training.
constexpr bool SteeringAssistRidesIn(GameMode mode) { return mode == GameMode::StoryMode || mode == GameMode::Training; }
// Called by every mode's set-up, with the player's bike (null when there is none). Puts the
// steering assist on the bike in a mode it rides in when the device's setting asks for it and
// the player steers (not the autopilot); a replay rides as its recording did, whatever the
// setting is now. Notes in the race's record whether it did, so no race inherits the last one's.
void AssistSteeringWhenAsked(StadiumGameController& controller, BikeController* bike);

}  // namespace ModeRaceKit
