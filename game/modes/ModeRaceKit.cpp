/*
 * Holds the steps that mode controllers share around a race: starting the countdown, reading the
 * clock, choosing who or what helps steer the player's bike, and moving on to the prize scene. The
 * functions keep no state of their own; they work on the race controller, its race record and the
 * owner behaviour passed in. GoToPrizeScene loads at once or hands over to a polling coroutine
 * while the rating panel is open.
 */
#include "game/modes/ModeRaceKit.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/bike/BikeController.h"
#include "game/bike/SteeringAssist.h"
#include "game/core/AccessibilitySettings.h"
#include "game/opponents/AIGameplayData.h"
#include "game/opponents/BikeAI.h"
#include "game/race/CountDownTimer.h"
#include "game/race/RaceData.h"
#include "game/race/StadiumGameController.h"
#include "game/race/Timer.h"
#include "game/rules/GameEndPermissions.h"
#include "game/core/SceneNames.h"
#include "game/services/LoadingCanvasController.h"

namespace ModeRaceKit {

// Also returns false when the template has no CountDownTimer in it. onGo is moved away only on the
// path that returns true, and the Ref check lets callers capture a bare this in it.
bool SpawnCountdown(engine::Behaviour& owner, StadiumGameController& controller, std::function<void()> onGo) {
    if (controller.countdownTimerTemplate) {
        engine::GameObject& go = engine::Instantiate(controller.countdownTimerTemplate, controller._gameRoomUI.get());
        if (auto* countdown = go.GetComponentInChildren<CountDownTimer>(true)) {
            engine::Ref<engine::Behaviour> alive = &owner;
            countdown->Initialize([alive, onGo = std::move(onGo)] {
                if (alive) onGo();
            });
            return true;
        }
    }
    return false;
}

float RaceTime(const StadiumGameController* controller) {
    const Timer* clock = controller ? controller->timer.get() : nullptr;
    return clock ? clock->Time() : 0.0f;
}

void SteerWithAutopilot(StadiumGameController& controller, BikeController& bike) {
    AIGameplayData autopilot;
    autopilot.aiData.aiID = kAutopilotBotID;
    autopilot.aiName = "AUTOPILOT";
    BikeAI::SteerAsComputer(bike, controller.insideStadiumEquation.get(), controller.outsideStadiumEquation.get(),
                            controller.pathCreator.get(), autopilot);
}

void AssistSteeringWhenAsked(StadiumGameController& controller, BikeController* bike) {
    RaceData& race = controller.Race();
    // A replay's record holds the recording's state (ReplaySession fills it).
    const bool asked = race.replay ? race.steeringAssisted : AccessibilitySettings::SteeringAssist();
    // Assigned before the early return, so a null bike, an unsuitable mode or the autopilot clears
    // the flag. For a replay the old value was read into asked first, since this line overwrites
    // the same field.
    race.steeringAssisted = bike && asked && SteeringAssistRidesIn(race.gameMode) && race.playerModel == PlayerModel::Device;
    if (!race.steeringAssisted) return;
    // Reuses a component already on the bike, so a repeated call does not stack a second one.
    SteeringAssist* assist = bike->GetComponent<SteeringAssist>();
    if (!assist) assist = &bike->gameObject().AddComponent<SteeringAssist>();
    assist->insideEquation = controller.insideStadiumEquation.get();
    bike->steeringAssist = assist;
}

engine::Coroutine WaitOutRatingPanelThenPrizeScene() {
    float waited = 0.0f;
    // Polls every half second, at most 30 / 0.5 = 60 times, so the scene follows within about half
    // a second of the panel closing.
    while (GameEndPermissions::IsRateAppPanelOpen() && waited < kRatingPanelWaitLimit) {
        co_await engine::WaitForSecondsRealtime(0.5f);
        waited += 0.5f;
    }
    // The loop ends for either reason; only a panel still open here has reached the limit.
    if (GameEndPermissions::IsRateAppPanelOpen()) {
        engine::Debug::LogWarning("The rating panel stayed open; going on to the prize scene");
        GameEndPermissions::CloseRateAppPanel();
    }
    LoadingCanvasController::LoadScene(std::string(SceneNames::SingleplayerPrizeScene));
}

void GoToPrizeScene(engine::Behaviour& owner) {
    if (GameEndPermissions::IsRateAppPanelOpen()) {
        owner.StartCoroutine(WaitOutRatingPanelThenPrizeScene());
        return;
    }
    LoadingCanvasController::LoadScene(std::string(SceneNames::SingleplayerPrizeScene));
}

}  // namespace ModeRaceKit
