/*
 * Reads and changes the player's balances without keeping a copy: the calls reach the PlayerData
 * inside the UserPreferences singleton and work on it in place. Adding and spending are built from
 * the plain getter and setter, then the event carries the new balance. Cards go through a pointer
 * to the counter of their rarity instead, and raise no event.
 */
#include "game/economy/PlayerCurrency.h"

#include "engine/core/DataRead.h"
#include "engine/core/Runtime.h"
#include "game/services/UserPreferences.h"
#include "game/core/GameplayActions.h"

namespace {

struct CurrencyEvents {
    engine::Event<int32_t> onMoneyValueChanged;
    engine::Event<int32_t> onGemsValueChanged;
};

CurrencyEvents& Events() {
    return engine::Runtime::current().RunState<CurrencyEvents>();
}

PlayerData* Data() {
    UserPreferences* prefs = UserPreferences::instance();
    return prefs ? &prefs->playerData : nullptr;
}

int32_t* CardsCounter(PlayerData& data, SkinRarity rarity) {
    switch (rarity) {
        case SkinRarity::Normal:
            return &data.cardsSkinNormal;
        case SkinRarity::Special:
            return &data.cardsSkinSpecial;
        case SkinRarity::Legendary:
            return &data.cardsSkinLegendary;
    }
    // Reached by a number outside the enumeration, which a cast can produce. Callers must test for
    // null before using the counter.
    return nullptr;
}

}  // namespace

engine::Event<int32_t>& PlayerCurrency::OnMoneyValueChanged() {
    return Events().onMoneyValueChanged;
}
engine::Event<int32_t>& PlayerCurrency::OnGemsValueChanged() {
    return Events().onGemsValueChanged;
}

int32_t PlayerCurrency::Money() {
    const PlayerData* data = Data();
    return data ? data->money : 0;
}

void PlayerCurrency::SetMoney(int32_t value) {
    if (PlayerData* data = Data()) data->money = value;
}

int32_t PlayerCurrency::Gems() {
    const PlayerData* data = Data();
    return data ? data->gems : 0;
}

void PlayerCurrency::SetGems(int32_t value) {
    if (PlayerData* data = Data()) data->gems = value;
}

void PlayerCurrency::AddMoney(int32_t value, bool silence) {
    SetMoney(engine::DataRead::SaturatingAdd(Money(), value));
    // The balance is read back after the write, so handlers get the stored total and not the
    // amount added.
    if (!silence) OnMoneyValueChanged().Invoke(Money());
}

void PlayerCurrency::AddGems(int32_t value, bool silence) {
    SetGems(engine::DataRead::SaturatingAdd(Gems(), value));
    if (!silence) OnGemsValueChanged().Invoke(Gems());
}

bool PlayerCurrency::ConsumeMoney(int32_t value, bool silence) {
    // The Data() test matters for a price of 0: without a save manager Money() gives 0, and 0 < 0
    // would let the purchase through.
    if (!Data() || Money() < value) return false;
    SetMoney(engine::DataRead::SaturatingSub(Money(), value));
    if (!silence) OnMoneyValueChanged().Invoke(Money());
    Trackers::GameplayActions::OnMoneySpent(value);
    return true;
}

bool PlayerCurrency::ConsumeGems(int32_t value, bool silence) {
    if (!Data() || Gems() < value) return false;
    SetGems(engine::DataRead::SaturatingSub(Gems(), value));
    if (!silence) OnGemsValueChanged().Invoke(Gems());
    return true;
}

void PlayerCurrency::AddCards(SkinRarity rarity, int32_t count) {
    // Takes the manager itself and not just Data(), because Save() is needed below.
    UserPreferences* prefs = UserPreferences::instance();
    if (!prefs) return;
    if (int32_t* counter = CardsCounter(prefs->playerData, rarity))
        *counter = engine::DataRead::SaturatingAdd(*counter, count);
    prefs->Save();
}

int32_t PlayerCurrency::GetCardsCount(SkinRarity rarity) {
    PlayerData* data = Data();
    const int32_t* counter = data ? CardsCounter(*data, rarity) : nullptr;
    // With -1, HaveCards(rarity, 0) is false for an unknown rarity, while a real but empty counter
    // makes it true.
    return counter ? *counter : -1;
}

bool PlayerCurrency::TryConsumeCards(SkinRarity rarity, int32_t number) {
    PlayerData* data = Data();
    int32_t* counter = data ? CardsCounter(*data, rarity) : nullptr;
    if (!counter || *counter < number) return false;
    *counter = engine::DataRead::SaturatingSub(*counter, number);
    return true;
}
