/*
 * Hands out the player's events from one state object of the current runtime, so subscribers and
 * raisers in a run meet there.
 */
#include "game/career/PlayerEvents.h"

#include "engine/core/Runtime.h"

namespace {

struct PlayerEventsState {
    engine::Event<> onLevelChanged;
    engine::Event<> onTutorialFinished;
};

PlayerEventsState& State() {
    return engine::Runtime::current().RunState<PlayerEventsState>();
}

}  // namespace

engine::Event<>& PlayerEvents::OnLevelChanged() {
    return State().onLevelChanged;
}
engine::Event<>& PlayerEvents::OnTutorialFinished() {
    return State().onTutorialFinished;
}
