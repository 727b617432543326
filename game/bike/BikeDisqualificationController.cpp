/*
 * Turns off-track and wrong-way events into timed disqualification. Each start event launches a
 * coroutine whose handle is kept per condition, and the matching return event stops it through
 * EndCountdown. Both coroutines share one warning panel and the isDisqualified flag; the first to
 * run out stops the other and raises the observer event.
 */
#include "game/bike/BikeDisqualificationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/core/GameObservers.h"

void BikeDisqualificationController::OnBikeOffroad() {
    if (isDisqualified) return;
    // A repeated event restarts the count: 2 s into a 3 s limit, the bike has the full 3 s again.
    if (offroadDisqualificationCountdown) StopCoroutine(offroadDisqualificationCountdown);
    offroadDisqualificationCountdown =
        StartCountdown(offroadDisqualificationTime, DisqualificationType::Offroad);
}

void BikeDisqualificationController::OnBikeRideWrongDirection() {
    if (isDisqualified) return;
    if (wrongDirectionDisqualificationCountdown)
        StopCoroutine(wrongDirectionDisqualificationCountdown);
    wrongDirectionDisqualificationCountdown =
        StartCountdown(wrongDirectionDisqualificationTime, DisqualificationType::WrongDirection);
}

void BikeDisqualificationController::OnBikeBackOnTrack() {
    EndCountdown(offroadDisqualificationCountdown, DisqualificationType::Offroad);
}

void BikeDisqualificationController::OnBikeBackToCorrectDirection() {
    EndCountdown(wrongDirectionDisqualificationCountdown, DisqualificationType::WrongDirection);
}

void BikeDisqualificationController::EndCountdown(engine::CoroutineHandle& countdown,
                                                  DisqualificationType type) {
    if (countdown) StopCoroutine(countdown);
    countdown = {};
    // The other countdown may still run: it spawns its own panel in its next frame.
    if (warningPanel && warningPanel->DisqualificationType() == type) HideWarningPanel();
}

void BikeDisqualificationController::HideWarningPanel() {
    if (IWarningPanel* panel = warningPanel.get()) panel->Hide();
    warningPanel = {};
}

void BikeDisqualificationController::SpawnWarningPanel(float timeLeft,
                                                       DisqualificationType disqualificationType) {
    IWarningPanelsFactory* factory = warningsPanelsFactory.get();
    // Without a factory or a panel there is no warning, but the countdown goes on and still
    // disqualifies.
    if (!factory) return;
    IWarningPanel* panel = factory->InstantiatePanel(disqualificationType);
    if (!panel) return;
    warningPanel = panel;
    panel->UpdateTime(timeLeft);
    panel->ShowPanel();
}

engine::CoroutineHandle BikeDisqualificationController::StartCountdown(float time,
                                                                       DisqualificationType type) {
    if (showUIPanels && !warningsPanelsFactory)
        warningsPanelsFactory = engine::FindObjectOfType<IWarningPanelsFactory>();
    return StartCoroutine(DisqualificationCountdown(time, type));
}

engine::Coroutine BikeDisqualificationController::DisqualificationCountdown(
    float time, DisqualificationType type) {
    // If the other countdown's panel is already up, none is made here. The same check in the loop
    // tries again each frame, which also covers a panel that could not be made earlier.
    if (showUIPanels && !warningPanel) SpawnWarningPanel(time, type);
    // Counted from the next rendered frame on, in scaled game time.
    float elapsed = 0.0f;
    while (elapsed < time) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        if (showUIPanels && !warningPanel) SpawnWarningPanel(time, type);
        if (IWarningPanel* panel = warningPanel.get()) panel->UpdateTime(time - elapsed);
    }

    // Set before the event is raised: from here on both start methods return early, so a listener
    // or a late sensor event cannot begin another countdown.
    isDisqualified = true;
    if (offroadDisqualificationCountdown) StopCoroutine(offroadDisqualificationCountdown);
    if (wrongDirectionDisqualificationCountdown)
        StopCoroutine(wrongDirectionDisqualificationCountdown);
    offroadDisqualificationCountdown = {};
    wrongDirectionDisqualificationCountdown = {};
    HideWarningPanel();
    GameObservers::OnPlayerDisqualified().Invoke(transform(), type);
}
