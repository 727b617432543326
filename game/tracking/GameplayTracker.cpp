/*
 * Passes raised gameplay events on to the save's counters. Waking fetches the counters and copies
 * the events list into a map keyed by type. Enabling subscribes to the update event and disabling
 * unsubscribes, so amounts raised while the component is disabled are not counted.
 */
#include "game/tracking/GameplayTracker.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/services/UserPreferences.h"
#include "game/core/GameplayActions.h"

namespace Trackers {

namespace {
using Handler = engine::Event<const std::string&, float>::Handler;
}

GameplayTracker& GameplayTracker::ForRun() {
    if (GameplayTracker* existing = engine::FindObjectOfType<GameplayTracker>(true)) return *existing;
    engine::GameObject& go = engine::GameObject::Create("GameplayTracker");
    go.SetActive(false);  // the list is set before the tracker wakes
    GameplayTracker& tracker = go.AddComponent<GameplayTracker>();
    tracker.gameplayEventsList = GameplayEventsList::Load();
    go.SetActive(true);
    return tracker;
}

void GameplayTracker::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    if (UserPreferences* prefs = UserPreferences::instance())
        eventsProgressTracker = &prefs->playerData.EventsProgress();
    if (!gameplayEventsList) return;
    for (const GameplayEvent& e : gameplayEventsList->GameplayEvents) {
        // emplace leaves an entry already in the map untouched, so a repeated type changes nothing
        // and is only logged.
        if (!gameplayEvents.emplace(e.type, e).second)
            engine::Debug::LogError("GameplayTracker: the events list holds \"" + e.type +
                                    "\" twice; the first one is used");
    }
}

void GameplayTracker::OnEnable() {
    GameplayActions::OnEventUpdated().Add(Handler::Bind<&GameplayTracker::OnEventUpdated>(this));
}

void GameplayTracker::OnDisable() {
    // The handler is built anew here, so it must bind the same method and object as in OnEnable to
    // match the one added there.
    GameplayActions::OnEventUpdated().Remove(Handler::Bind<&GameplayTracker::OnEventUpdated>(this));
}

void GameplayTracker::OnEventUpdated(const std::string& eventType, float value) {
    if (!eventsProgressTracker) return;
    if (gameplayEvents.find(eventType) == gameplayEvents.end()) return;
    eventsProgressTracker->UpdateEventProgress(eventType, value);
}

}  // namespace Trackers
