// The lootbox tables and the player's lootbox slots. Tables are loaded when the manager is
// created; draws and credits of prizes go through it. Five slots hold boxes won in races
// and on level-ups; a box unlocks over real time (one at a time, after a check that the
// game server can be reached), may be skipped or opened for money, and is opened for one
// prize. Shop purchases are opened at once without a slot. The screens that drive this are
// not here: they call these operations and show the results.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/core/Singleton.h"
#include "game/economy/LootBoxInfo.h"
#include "game/economy/LootBoxPrizeManager.h"
#include "game/core/LootBoxesInInventory.h"
#include "game/economy/LootboxOpenResult.h"
#include "game/net/LittleRequest.h"

class LootBoxesManager : public Singleton<LootBoxesManager>, public ILittleReceiver {
public:
    // (reachable, the server's time text when it answered; may be empty)
    using ServerTimeCallback = std::function<void(bool, std::optional<std::string>)>;

    static constexpr std::array<int32_t, 5> slotsId = {1, 2, 3, 4, 0};  // free-slot search order
    static constexpr const char* kShouldOpenChestNotificationKey = "ShouldOpenChestNotification";

    std::vector<LootBoxInfo> lootBoxesInfo;  // the accepted type tables
    LootBoxPrizeManager lootBoxPrizeManager;
    // Waits for the answer of the server-time check; a new check replaces it.
    ServerTimeCallback onMessageReceivedAction;

    // Tables and prizes.

    // The first loaded table of that type, or nullptr. Valid as long as this manager.
    const LootBoxInfo* GetLootBoxInfoOfType(LootBoxType type) const;
    // Draws 0..10000 (both included) and gives that table's prize; nullptr without a table.
    const ItemInfo* GetRandomItemInLootBoxOfType(LootBoxType type) const;
    // Draws and credits one prize per type, in order; one result per box. A type without a
    // table gives no result (logged).
    std::vector<LootboxOpenResult> OpenLootboxes(std::span<const LootBoxType> types);
    std::optional<bool> AddPrizeToPlayer(const ItemInfo& item);
    // Counts one more opening of the type in the player's record (not saved here).
    void IncrementLootBoxTypeOpeningsCounter(LootBoxType type);

    // Slots.

    // The first of slotsId that holds no box; -1 when all are taken.
    int32_t GetFreeSlotId() const;
    bool IsEquipmentFull() const { return GetFreeSlotId() == -1; }
    // Puts a new box of the type in the first free slot and saves; false when every slot is
    // taken (the box is lost). Either way sets "ShouldOpenChestNotification" and raises
    // GameObservers::OnTryAddLootbox(type, added). Race and level-up rewards call this.
    bool AddLootBoxToInventory(LootBoxType lootBoxType);
    // Removes the first box in that slot and saves; false when there is none.
    bool RemoveLootBoxFromInventory(int32_t slotId);
    std::vector<LootBoxInInventory>& GetLootBoxesInInventory();
    // The first box in that slot, or nullptr. Valid until the inventory changes.
    LootBoxInInventory* FindLootBoxAtSlot(int32_t slotId);

    // One box unlocks at a time: while one is TimeUnboxing the other TimeLocked boxes become
    // MoneyUboxing, otherwise MoneyUboxing boxes return to TimeLocked. Not saved by itself.
    // Also restarts from now an unlocking whose start time cannot be read (logged, saved).
    void UpdateSlots();

    // Seconds the box takes to unlock: by the count taken when unlocking started for a
    // TimeUnboxing box, by the player's current count otherwise. 0 without a table.
    int32_t GetTimeToOpenBoxOfType(const LootBoxInInventory& lootBox) const;
    // Money that opens the box at once, by the player's current count. 0 without a table.
    int32_t GetMoneyOpenPriceBoxOfType(const LootBoxInInventory& lootBox) const;
    // The open price scaled by the share of the unlock time still left.
    double GetMoneyOpenPriceBoxOfTypePortion(const LootBoxInInventory& lootBox,
                                             double secondsLeft) const;
    // Seconds of local time since the TimeUnboxing box in that slot started unlocking;
    // nullopt for no box or another state. A start time that cannot be read, or that lies
    // in the future, is set to now (logged, saved) and gives 0: the unlocking restarts, it
    // is neither stuck nor free.
    std::optional<double> GetSecondsOnLootBox(int32_t slotId);

    // Starts unlocking a TimeLocked box once the server check succeeded: takes the opening
    // count, stamps the start time, saves and brings the slots into line. False (nothing
    // changes) for another state.
    bool BeginUnboxing(LootBoxInInventory& lootBox);
    // The unlock button: checks that the game server answers, then BeginUnboxing.
    // `onChecked(true)` after unlocking started; `onChecked(false)` when the server could not
    // be reached (the box stays TimeLocked; the caller shows the server-problem panel) or
    // the slot no longer holds a TimeLocked box.
    void StartUnlockingLootBox(int32_t slotId, std::function<void(bool)> onChecked);

    // Pays remaining x open price / unlock time (truncated) and makes the box ReadyToOpen;
    // false without enough money, nothing changes.
    bool SkipUnlockingLootBox(LootBoxInInventory& lootBox, double secondsLeft);
    // Pays the full open price for a waiting box and makes it ReadyToOpen; false without
    // enough money, nothing changes.
    bool OpenLootBoxWithMoney(LootBoxInInventory& lootBox);
    // The slot holds a ReadyToOpen box whose type has a table.
    bool CanOpenLootBoxToGetPrize(int32_t slotId);
    // Removes the ready box, counts the opening, draws and credits its prize; nullopt when
    // the slot holds no box that can be opened. The caller queues the result in
    // Globals::lootboxesToOpen, clears Globals::openedLootbox and loads "OpenLootboxScene".
    std::optional<std::vector<LootboxOpenResult>> OpenLootboxAtSlot(int32_t slotId);
    // Buys a shop offer (a type table or a bundle) and opens its boxes without a slot or a
    // count: queues the results in Globals::lootboxesToOpen and sets Globals::openedLootbox.
    // False without enough money (nothing is bought).
    static bool OpenLootboxForMoney(const LootBoxInfo& info);

    // Posts the server-time request straight to the game server (no queue, no retry).
    void SendRequestForServerTime(ServerTimeCallback callback);
    void OnMessageReceived(const LittleResponse& response) override;

    // Local date and time now, as written into unboxingBeginTime.
    static std::string NowText();

protected:
    void Awake() override;
};
