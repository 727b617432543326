// Race-wide events. Handlers run in the order they were added; a handler that throws stops
// the rest of that raise. A listener adds its handler when enabled and removes it when
// disabled:
//
//   GameObservers::OnRaceStart() += engine::Delegate<void()>::Bind<&AIController::OnRaceStart>(this);
//   GameObservers::OnRaceStart().Invoke();
//
// The events belong to the current engine::Runtime (they would be statics elsewhere), so they
// live for the whole run and every new Runtime (each test World) starts with no handlers.
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "game/core/LootBoxType.h"
#include "game/core/DisqualificationType.h"

class BikeController;

struct GameObservers {
    // (bike, strength: magnitude of the contact's relative velocity)
    static engine::Event<BikeController&, float>& OnBikeCollision();
    static engine::Event<BikeController&>& OnLapFinishedByLocalPlayer();
    static engine::Event<BikeController&>& OnLapFinishedByPlayer();
    static engine::Event<>& OnRaceStart();
    // (transform of the disqualified bike, why)
    static engine::Event<engine::Transform&, DisqualificationType>& OnPlayerDisqualified();
    static engine::Event<DisqualificationType>& OnLocalPlayerDisqualified();
    // true when the pause panel opens, false when it closes
    static engine::Event<bool>& OnGamePaused();
    // (type, added): false when no slot was free, true after the box was stored
    static engine::Event<LootBoxType, bool>& OnTryAddLootbox();

    // The race's on-screen information.
    struct UIEvents {
        // (lap, lap limit)
        static engine::Event<int, int>& FinishedLapsChanged();
        // race time in seconds
        static engine::Event<float>& RaceTimeChanged();
        static engine::Event<int>& OnPlayerPlaceChanged();
        static engine::Event<int>& OnPlayerFinishedRace();
        static engine::Event<>& OnPlayerLastLap();
    };
};
