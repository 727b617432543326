/*
 * Counts one slot's unlocking box down and finishes it when the time runs out. Begin works out the
 * remaining seconds from the stored start time and registers with GlobalTimer, which then drives
 * TimeElapsed until Stop unregisters. The box is looked up again by slot at the end, since no
 * pointer to it is kept.
 */
#include "game/economy/LootBoxUnboxingTimer.h"

#include "game/services/GlobalTimer.h"
#include "game/services/UserPreferences.h"
#include "game/economy/LootBoxesManager.h"

bool LootBoxUnboxingTimer::Begin(int32_t slot) {
    Stop();
    slotId = slot;
    LootBoxesManager* manager = LootBoxesManager::instance();
    if (!manager) return false;
    const std::optional<double> secondsOn = manager->GetSecondsOnLootBox(slot);
    LootBoxInInventory* box = manager->FindLootBoxAtSlot(slot);
    if (!secondsOn || !box) return false;
    // With 3600 seconds to unlock and 600 gone, 3000 remain. If more time has passed than needed,
    // the result is negative and the first report finishes the box.
    remaining = static_cast<float>(manager->GetTimeToOpenBoxOfType(*box) - *secondsOn);
    GlobalTimer* timer = GlobalTimer::instance();
    if (!timer) return false;
    timer->RegisterTimer(this);
    counting = true;
    return true;
}

void LootBoxUnboxingTimer::Stop() {
    if (!counting) return;
    counting = false;
    if (GlobalTimer* timer = GlobalTimer::instance()) timer->UnregisterTimer(this);
}

void LootBoxUnboxingTimer::TimeElapsed(double seconds) {
    if (!counting) return;
    remaining = static_cast<float>(remaining - seconds);
    if (remaining >= 0.0f) {
        onTimeChanged.Invoke(remaining);
        return;
    }
    Stop();
    remaining = 0.0f;
    LootBoxesManager* manager = LootBoxesManager::instance();
    LootBoxInInventory* box = manager ? manager->FindLootBoxAtSlot(slotId) : nullptr;
    // A box skipped or opened meanwhile is left as it is.
    if (box && box->state == LootBoxInInventoryState::TimeUnboxing) {
        box->state = LootBoxInInventoryState::ReadyToOpen;
        if (UserPreferences* prefs = UserPreferences::instance()) prefs->Save();
    }
    onTimeChanged.Invoke(0.0f);
    onUnlocked.Invoke();
    if (manager) manager->UpdateSlots();
}
