/*
 * Gives the whole game one shared set of race events. Each accessor looks up the current Runtime's
 * state and returns a reference to an event in it, so the code that raises an event and the code
 * that listens meet at the same object without knowing each other.
 */
#include "game/core/GameObservers.h"

#include "engine/core/Runtime.h"

namespace {

// Holds the handlers of one run. A new event needs a field here and an accessor below.
// BikeController is only forward-declared, which is enough because the events pass it by
// reference.
struct GameObserversState {
    engine::Event<BikeController&, float> onBikeCollision;
    engine::Event<BikeController&> onLapFinishedByLocalPlayer;
    engine::Event<BikeController&> onLapFinishedByPlayer;
    engine::Event<> onRaceStart;
    engine::Event<engine::Transform&, DisqualificationType> onPlayerDisqualified;
    engine::Event<DisqualificationType> onLocalPlayerDisqualified;
    engine::Event<bool> onGamePaused;
    engine::Event<LootBoxType, bool> onTryAddLootbox;

    // Events for the on-screen display, reached through GameObservers::UIEvents.
    engine::Event<int, int> finishedLapsChanged;
    engine::Event<float> raceTimeChanged;
    engine::Event<int> onPlayerPlaceChanged;
    engine::Event<int> onPlayerFinishedRace;
    engine::Event<> onPlayerLastLap;
};

// Looked up on each call, not cached in a static: a kept reference would still point at the old
// run's events after the Runtime changes.
GameObserversState& State() { return engine::Runtime::current().RunState<GameObserversState>(); }

}  // namespace

engine::Event<BikeController&, float>& GameObservers::OnBikeCollision() { return State().onBikeCollision; }
engine::Event<BikeController&>& GameObservers::OnLapFinishedByLocalPlayer() {
    return State().onLapFinishedByLocalPlayer;
}
engine::Event<BikeController&>& GameObservers::OnLapFinishedByPlayer() { return State().onLapFinishedByPlayer; }
engine::Event<>& GameObservers::OnRaceStart() { return State().onRaceStart; }
engine::Event<engine::Transform&, DisqualificationType>& GameObservers::OnPlayerDisqualified() {
    return State().onPlayerDisqualified;
}
engine::Event<DisqualificationType>& GameObservers::OnLocalPlayerDisqualified() {
    return State().onLocalPlayerDisqualified;
}
engine::Event<bool>& GameObservers::OnGamePaused() { return State().onGamePaused; }
engine::Event<LootBoxType, bool>& GameObservers::OnTryAddLootbox() { return State().onTryAddLootbox; }

engine::Event<int, int>& GameObservers::UIEvents::FinishedLapsChanged() { return State().finishedLapsChanged; }
engine::Event<float>& GameObservers::UIEvents::RaceTimeChanged() { return State().raceTimeChanged; }
engine::Event<int>& GameObservers::UIEvents::OnPlayerPlaceChanged() { return State().onPlayerPlaceChanged; }
engine::Event<int>& GameObservers::UIEvents::OnPlayerFinishedRace() { return State().onPlayerFinishedRace; }
engine::Event<>& GameObservers::UIEvents::OnPlayerLastLap() { return State().onPlayerLastLap; }
