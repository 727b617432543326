/*
 * Forwards race events to the HUD view. OnEnable subscribes four handlers to static events and
 * OnDisable removes the same four, so the two lists must stay in step. Each handler passes its
 * values straight on and keeps no state.
 */
#include "game/frontend/RaceInfo.h"

#include "engine/core/Delegate.h"
#include "game/core/GameObservers.h"
#include "game/frontend/UI_RaceInfo.h"

namespace {

using Laps = engine::Delegate<void(int, int)>;
using Seconds = engine::Delegate<void(float)>;
using Place = engine::Delegate<void(int)>;
using Plain = engine::Delegate<void()>;

}  // namespace

void RaceInfo::OnEnable() {
    GameObservers::UIEvents::FinishedLapsChanged() += Laps::Bind<&RaceInfo::OnLapsChanged>(this);
    GameObservers::UIEvents::RaceTimeChanged() += Seconds::Bind<&RaceInfo::OnRaceTimeChanged>(this);
    GameObservers::UIEvents::OnPlayerPlaceChanged() += Place::Bind<&RaceInfo::OnPlaceChanged>(this);
    GameObservers::OnRaceStart() += Plain::Bind<&RaceInfo::OnRaceStart>(this);
}

void RaceInfo::OnDisable() {
    // Each delegate is built again from the same method and object, which is how the event finds
    // the entry to remove. One left behind would keep calling this component after it is disabled.
    GameObservers::UIEvents::FinishedLapsChanged() -= Laps::Bind<&RaceInfo::OnLapsChanged>(this);
    GameObservers::UIEvents::RaceTimeChanged() -= Seconds::Bind<&RaceInfo::OnRaceTimeChanged>(this);
    GameObservers::UIEvents::OnPlayerPlaceChanged() -= Place::Bind<&RaceInfo::OnPlaceChanged>(this);
    GameObservers::OnRaceStart() -= Plain::Bind<&RaceInfo::OnRaceStart>(this);
}

void RaceInfo::OnLapsChanged(int lap, int maxLaps) {
    // Without a view the event is dropped, but the subscription stays, so a view set later gets
    // the next change.
    if (raceInfoUI) raceInfoUI->UpdateLaps(lap, maxLaps);
}

void RaceInfo::OnRaceTimeChanged(float time) {
    if (raceInfoUI) raceInfoUI->UpdateRaceTime(time);
}

void RaceInfo::OnPlaceChanged(int place) {
    if (raceInfoUI) raceInfoUI->UpdateCurrentPlace(place);
}

void RaceInfo::OnRaceStart() {
    if (raceInfoUI) raceInfoUI->ShowPlacePanel();
}
