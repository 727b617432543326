// Money, diamonds (gems) and skin cards: the one way the game reads, adds and spends them.
// They live in the save's PlayerData. Money and gem operations do not save: callers save
// (or rely on the next save); AddCards saves. Without a save manager (the run is quitting)
// reads give 0 (cards -1) and changes do nothing.
#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "game/core/SkinType.h"

struct PlayerCurrency {
    // The new balance. The events belong to the current engine::Runtime, so every run (and
    // every test World) starts with no handlers.
    static engine::Event<int32_t>& OnMoneyValueChanged();
    static engine::Event<int32_t>& OnGemsValueChanged();

    static int32_t Money();
    static void SetMoney(int32_t value);  // no event
    static int32_t Gems();
    static void SetGems(int32_t value);  // no event

    static bool HaveMoney(int32_t value) { return Money() >= value; }
    static bool HaveGems(int32_t value) { return Gems() >= value; }

    // A negative value lowers the balance without a check. Unless silence, raises the event.
    static void AddMoney(int32_t value, bool silence = false);
    static void AddGems(int32_t value, bool silence = false);
    // False, and nothing changes, when the balance is below value. Otherwise spends it,
    // raises the event unless silence, and (money only, silent or not) reports the amount
    // spent to the gameplay statistics.
    static bool ConsumeMoney(int32_t value, bool silence = false);
    static bool ConsumeGems(int32_t value, bool silence = false);

    // Adds to the counter of that rarity and saves; another rarity number changes nothing
    // (the save happens all the same).
    static void AddCards(SkinRarity rarity, int32_t count);
    // The counter of that rarity; -1 for a number that is no rarity.
    static int32_t GetCardsCount(SkinRarity rarity);
    static bool HaveCards(SkinRarity rarity, int32_t number) {
        return GetCardsCount(rarity) >= number;
    }
    // Spends number cards when the counter holds them; false otherwise and for a number that
    // is no rarity. No save, no event.
    static bool TryConsumeCards(SkinRarity rarity, int32_t number);
};
