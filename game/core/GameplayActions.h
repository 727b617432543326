// The one event through which the lifetime counters are fed. Any part of the game raises it
// with an event type and an amount; the GameplayTracker adds the amount to the counter.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace Trackers {

// The event type keys, as stored in the save and named in the events list.
namespace GameplayEventTypes {
inline constexpr std::string_view WrongDirection = "wrong_direction";
inline constexpr std::string_view TimePlayed = "time_played";
inline constexpr std::string_view RivalsCollision = "rivals_collision";
inline constexpr std::string_view RacesWon = "races_won";
inline constexpr std::string_view PerfectStarts = "perfect_starts";
inline constexpr std::string_view NegotiationGainedMoney = "negotiation_gained_money";
inline constexpr std::string_view MoneySpent = "money_spent";
inline constexpr std::string_view LootboxesOpened = "lootboxes_opened";
inline constexpr std::string_view LapsFinished = "laps_finished";
inline constexpr std::string_view GameRuns = "game_runs";
inline constexpr std::string_view DistanceTraveled = "distance_traveled";
inline constexpr std::string_view BikeOffroad = "bike_offroad";
inline constexpr std::string_view BandsHits = "bands_hits";

// Every type, one per raising operation of GameplayActions.
inline constexpr std::array<std::string_view, 13> All = {
    WrongDirection, TimePlayed,  RivalsCollision, RacesWon,         PerfectStarts,
    NegotiationGainedMoney,      MoneySpent,      LootboxesOpened,  LapsFinished,
    GameRuns,       DistanceTraveled,             BikeOffroad,      BandsHits,
};
}  // namespace GameplayEventTypes

struct GameplayActions {
    // (event type, amount). The event belongs to the current engine::Runtime rather than the
    // process, so every run (and every test World) starts with no handlers. Needs a runtime.
    static engine::Event<const std::string&, float>& OnEventUpdated();

    // Invokes OnEventUpdated when it has handlers; does nothing otherwise, without a runtime
    // or while muted.
    static void RiseEvent(const std::string& eventType, float value);
    // While muted nothing is counted: a replay rides a race again without counting its laps,
    // hits and distance a second time.
    static void SetMuted(bool muted);
    static bool IsMuted();

    static void OnWrongDirection();                 // 1
    static void OnTimePlayed(float seconds);        // one interval of play time
    static void OnRivalsCollision();                // 1
    static void OnRacesWon();                       // 1
    static void OnPerfectStarts();                  // 1
    static void OnNegotiationGained(int money);     // bonus money above the base reward
    static void OnMoneySpent(int money);            // money consumed
    static void OnLootboxesOpened();                // 1 per lootbox
    static void OnLapsFinished();                   // 1
    static void OnGameRuns();                       // 1
    static void OnDistanceTraveled(float distance); // track path length / 1000
    static void OnBikeOffroad();                    // 1
    static void OnBandsHits();                      // 1
};

}  // namespace Trackers
