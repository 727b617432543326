// Adds the amounts raised through GameplayActions to the save's counters, for the event types
// of its events list only. Lives across scene loads; writes nothing itself (the counters go
// out with the next save).
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/tracking/GameplayEvent.h"
#include "game/tracking/GameplayEventsList.h"
#include "game/core/GameplayEventsProgressTracker.h"

namespace Trackers {

class GameplayTracker : public engine::Behaviour {
public:
    // Set with the scene, before the component wakes.
    std::shared_ptr<const GameplayEventsList> gameplayEventsList;
    // The save's counters (UserPreferences' PlayerData::EventsProgress), taken when the
    // component wakes. Points into the UserPreferences manager, which outlives this
    // component's run; nullptr when there is none, and then nothing is counted.
    GameplayEventsProgressTracker* eventsProgressTracker = nullptr;
    // Event type -> event, from gameplayEventsList.
    std::map<std::string, GameplayEvent, std::less<>> gameplayEvents;

    // The run's tracker: the one already in the loaded scenes, else a new one on its own object
    // that survives scene loads, counting the game's events list (GameplayEventsList's
    // resource). Called once at start, before the first scene, so the counters move in
    // whatever scene the run opens with.
    static GameplayTracker& ForRun();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Counts into other counters from now on (nullptr stops counting).
    void SetEventsProgressTracker(GameplayEventsProgressTracker* tracker) {
        eventsProgressTracker = tracker;
    }

private:
    void OnEventUpdated(const std::string& eventType, float value);
};

}  // namespace Trackers
