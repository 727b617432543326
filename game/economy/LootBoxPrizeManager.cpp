/*
 * Pays out one prize by its kind and tells the caller how it went. Amounts go straight to the
 * player's record or through PlayerCurrency, while a named skin goes through SkinsManager, or
 * turns into money when it is owned already. The three outcomes let the caller tell apart a
 * credited prize, a replaced one and one that gave nothing.
 */
#include "game/economy/LootBoxPrizeManager.h"

#include "engine/core/Debug.h"
#include "game/services/UserPreferences.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/SkinData.h"
#include "game/economy/SkinsManager.h"

namespace {

void SavePlayer() {
    if (UserPreferences* prefs = UserPreferences::instance()) prefs->Save();
}

}  // namespace

std::optional<bool> LootBoxPrizeManager::AddPrizeToPlayer(const ItemInfo& item) const {
    switch (item.itemType) {
        case ItemType::XP:
            // Experience only; level-ups are paid when the main menu opens.
            if (UserPreferences* prefs = UserPreferences::instance()) prefs->playerData.AddExp(item.value);
            SavePlayer();
            return true;
        case ItemType::MONEY:
            PlayerCurrency::AddMoney(item.value, true);
            SavePlayer();
            return true;
        case ItemType::DIAMONDS:
            PlayerCurrency::AddGems(item.value, false);
            SavePlayer();
            return true;
        case ItemType::CARD_NORMAL:
            PlayerCurrency::AddCards(SkinRarity::Normal, item.value);
            return true;
        case ItemType::CARD_SPECIAL:
            PlayerCurrency::AddCards(SkinRarity::Special, item.value);
            return true;
        case ItemType::CARD_LEGENDARY:
            PlayerCurrency::AddCards(SkinRarity::Legendary, item.value);
            return true;
        case ItemType::CONST_SKIN: {
            // Without a skin there is no ownership to test, so the replacement money is not paid
            // either.
            if (!item.skin) return std::nullopt;
            // The manager marks the saved skins owned when it is created: ask it first.
            SkinsManager* skins = SkinsManager::instance();
            // Tested before the manager check, so an owned skin is paid out even when no
            // SkinsManager is left. With alternativePrize 250 the player gets 250 money and the
            // caller gets false.
            if (item.skin->isUnlocked) {
                PlayerCurrency::AddMoney(item.alternativePrize, true);
                SavePlayer();
                return false;
            }
            if (!skins) return std::nullopt;  // the run is quitting
            skins->UnlockSkin(*item.skin);
            return true;
        }
        default:
            engine::Debug::LogError(
                "Not supported type of ItemType = " + ItemTypeName(item.itemType) +
                "in LootBoxPrizeManager.AddPrizeToPlayer");
            return std::nullopt;
    }
}
