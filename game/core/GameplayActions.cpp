/*
 * Turns calls from the game into pairs of event key and amount on one shared event. Each raising
 * operation goes through Rise, which swaps its key for a ready-made string, and then RiseEvent,
 * which drops the pair when there is no runtime, when muted or when nobody listens. The handlers
 * and the mute flag sit in one state object of the current runtime, so a new runtime starts
 * unmuted.
 */
#include "game/core/GameplayActions.h"

#include <array>
#include <string>

#include "engine/core/Runtime.h"

namespace Trackers {

namespace {

struct GameplayActionsState {
    engine::Event<const std::string&, float> onEventUpdated;
    bool muted = false;
};

// The keys as strings made once: raising from a physics step (a rear-end hit) must not
// allocate, and "rivals_collision" is too long for the small-string buffer.
const std::string& KeyString(std::string_view eventType) {
    static const auto keys = [] {
        std::array<std::string, GameplayEventTypes::All.size()> k;
        for (size_t i = 0; i < k.size(); ++i) k[i] = std::string(GameplayEventTypes::All[i]);
        return k;
    }();
    // A match returns a reference into the static array, which stays valid and unchanged for later
    // raises.
    for (const std::string& k : keys)
        if (k == eventType) return k;
    // Reached only by a key that is not in GameplayEventTypes::All. The next such key on the same
    // thread overwrites this string, so the reference must not be kept.
    static thread_local std::string other;
    other = std::string(eventType);
    return other;
}

void Rise(std::string_view eventType, float value) {
    GameplayActions::RiseEvent(KeyString(eventType), value);
}

}  // namespace

engine::Event<const std::string&, float>& GameplayActions::OnEventUpdated() {
    return engine::Runtime::current().RunState<GameplayActionsState>().onEventUpdated;
}

void GameplayActions::RiseEvent(const std::string& eventType, float value) {
    engine::Runtime* runtime = engine::Runtime::currentOrNull();
    if (!runtime) return;
    GameplayActionsState& state = runtime->RunState<GameplayActionsState>();
    if (state.muted) return;
    if (state.onEventUpdated.HasHandlers()) state.onEventUpdated.Invoke(eventType, value);
}

// Without a runtime the request is dropped, not remembered for the next one.
void GameplayActions::SetMuted(bool muted) {
    if (engine::Runtime* runtime = engine::Runtime::currentOrNull())
        runtime->RunState<GameplayActionsState>().muted = muted;
}

bool GameplayActions::IsMuted() {
    engine::Runtime* runtime = engine::Runtime::currentOrNull();
    return runtime && runtime->RunState<GameplayActionsState>().muted;
}

void GameplayActions::OnWrongDirection() { Rise(GameplayEventTypes::WrongDirection, 1.0f); }
void GameplayActions::OnTimePlayed(float seconds) { Rise(GameplayEventTypes::TimePlayed, seconds); }
void GameplayActions::OnRivalsCollision() { Rise(GameplayEventTypes::RivalsCollision, 1.0f); }
void GameplayActions::OnRacesWon() { Rise(GameplayEventTypes::RacesWon, 1.0f); }
void GameplayActions::OnPerfectStarts() { Rise(GameplayEventTypes::PerfectStarts, 1.0f); }
// The event carries a float, which holds whole amounts exactly up to 16777216; 16777217 would
// arrive as 16777216.
void GameplayActions::OnNegotiationGained(int money) {
    Rise(GameplayEventTypes::NegotiationGainedMoney, static_cast<float>(money));
}
void GameplayActions::OnMoneySpent(int money) {
    Rise(GameplayEventTypes::MoneySpent, static_cast<float>(money));
}
void GameplayActions::OnLootboxesOpened() { Rise(GameplayEventTypes::LootboxesOpened, 1.0f); }
void GameplayActions::OnLapsFinished() { Rise(GameplayEventTypes::LapsFinished, 1.0f); }
void GameplayActions::OnGameRuns() { Rise(GameplayEventTypes::GameRuns, 1.0f); }
void GameplayActions::OnDistanceTraveled(float distance) {
    Rise(GameplayEventTypes::DistanceTraveled, distance);
}
void GameplayActions::OnBikeOffroad() { Rise(GameplayEventTypes::BikeOffroad, 1.0f); }
void GameplayActions::OnBandsHits() { Rise(GameplayEventTypes::BandsHits, 1.0f); }

}  // namespace Trackers
