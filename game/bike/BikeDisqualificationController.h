// Disqualifies a bike that stays off the track or rides the wrong way too long. Each
// condition runs its own countdown in game time (a paused race does not count down); a bike
// with showUIPanels shows one warning panel with the time left, shared by both countdowns.
// Disqualification is final for the race: it raises GameObservers::OnPlayerDisqualified with
// the bike's transform, and the game modes act on it for the player's bike.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "game/core/InterfaceRef.h"
#include "game/core/DisqualificationType.h"
#include "game/core/IWarningPanel.h"

class BikeDisqualificationController : public engine::Behaviour {
public:
    float offroadDisqualificationTime = 3.0f;         // seconds of game time off the track
    float wrongDirectionDisqualificationTime = 3.0f;  // seconds of game time riding the wrong way
    bool showUIPanels = false;                        // the player's bikes show warnings
    bool isDisqualified = false;
    engine::CoroutineHandle offroadDisqualificationCountdown;
    engine::CoroutineHandle wrongDirectionDisqualificationCountdown;
    InterfaceRef<IWarningPanel> warningPanel;  // the panel shown, if any
    // Where panels come from; found in the scene when a countdown starts and this is empty.
    InterfaceRef<IWarningPanelsFactory> warningsPanelsFactory;

    void OnBikeOffroad();
    void OnBikeBackOnTrack();
    void OnBikeRideWrongDirection();
    void OnBikeBackToCorrectDirection();
    void HideWarningPanel();
    // Makes the panel for that type, shows timeLeft and shows it.
    void SpawnWarningPanel(float timeLeft, DisqualificationType disqualificationType);

private:
    engine::CoroutineHandle StartCountdown(float time, DisqualificationType type);
    engine::Coroutine DisqualificationCountdown(float time, DisqualificationType type);
    void EndCountdown(engine::CoroutineHandle& countdown, DisqualificationType type);
};
