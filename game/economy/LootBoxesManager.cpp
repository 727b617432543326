/*
 * Takes a lootbox from being won or bought to its credited prize. A won box waits in a slot of the
 * player's record, where time or money brings it to ReadyToOpen before it is removed and opened; a
 * bought one goes straight to the draw. Both paths end in OpenLootboxes, which draws from the
 * loaded tables and credits the prize at once. The box states live in UserPreferences, so a change
 * must be saved there, and UpdateSlots must follow a change that starts or ends an unlocking.
 */
#include "game/economy/LootBoxesManager.h"

#include "engine/core/DataRead.h"
#include <chrono>
#include <cmath>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "game/core/DateTimeParser.h"
#include "game/core/DateTimeText.h"
#include "game/core/GameObservers.h"
#include "game/core/GameSettings.h"
#include "game/services/UserPreferences.h"
#include "game/economy/ItemsHelper.h"
#include "game/economy/LootBoxesLoader.h"
#include "game/economy/PlayerCurrency.h"
#include "game/services/Globals.h"
#include "game/net/HttpRequestType.h"
#include "game/net/LittleHttpNetworkRequester.h"
#include "game/net/NetworkMessages.h"
#include "game/core/GameplayActions.h"

namespace {

PlayerData* Player() {
    UserPreferences* prefs = UserPreferences::instance();
    return prefs ? &prefs->playerData : nullptr;
}

void SavePlayer() {
    if (UserPreferences* prefs = UserPreferences::instance()) prefs->Save();
}

uint32_t OpeningsOf(LootBoxType type) {
    const PlayerData* player = Player();
    return player ? player->howManyTimesOpenedLootBoxTypes.GetHowManyTimesOpened(type) : 0;
}

// A start time written in another of the game's cultures (the device language changed since)
// still reads: the cultures' forms do not overlap.
std::optional<DateTime> ParseLocalTime(const std::string& text) {
    const DateCulture current = DateTimeText::CurrentCulture();
    if (auto t = DateTimeParser::Parse(text, current)) return t;
    for (DateCulture other : {DateCulture::EnUS, DateCulture::PlPL})
        if (other != current)
            if (auto t = DateTimeParser::Parse(text, other)) return t;
    return std::nullopt;
}

}  // namespace

void LootBoxesManager::Awake() {
    // GetLootBoxInfoOfType and the draws hand out pointers into this vector, so refilling it later
    // would leave them dangling.
    lootBoxesInfo = LootBoxesLoader::LoadInfoAboutBoxes();
}

const LootBoxInfo* LootBoxesManager::GetLootBoxInfoOfType(LootBoxType type) const {
    for (const LootBoxInfo& info : lootBoxesInfo)
        if (info.type == type) return &info;
    return nullptr;
}

const ItemInfo* LootBoxesManager::GetRandomItemInLootBoxOfType(LootBoxType type) const {
    const LootBoxInfo* info = GetLootBoxInfoOfType(type);
    if (!info) return nullptr;
    // The upper bound of Range is exclusive, so the + 1 lets 10000 itself be drawn. With weights
    // 7000 and 3000, numbers up to 7000 give the first item and 7001 to 10000 the second.
    return info->GetRandomItemInLootBox(engine::Random::Range(0, LootBoxInfo::kDrawRange + 1));
}

std::vector<LootboxOpenResult> LootBoxesManager::OpenLootboxes(std::span<const LootBoxType> types) {
    std::vector<LootboxOpenResult> results;
    results.reserve(types.size());
    for (LootBoxType type : types) {
        const ItemInfo* item = GetRandomItemInLootBoxOfType(type);
        if (!item) {
            engine::Debug::LogError("No prize can be drawn from a lootbox " +
                                    std::string(LootBoxTypeToString(type)) +
                                    ": it has no table or no items");
            // The box gives no result, so the returned list can be shorter than `types` and
            // positions need not match.
            continue;
        }
        // The prize is credited here, before the caller can show it. A skin already owned or a
        // prize that cannot be credited still yields a result, with `granted` false or empty.
        const std::optional<bool> granted = AddPrizeToPlayer(*item);
        results.emplace_back(type, *item, std::nullopt, granted);
        Trackers::GameplayActions::OnLootboxesOpened();
    }
    return results;
}

std::optional<bool> LootBoxesManager::AddPrizeToPlayer(const ItemInfo& item) {
    return lootBoxPrizeManager.AddPrizeToPlayer(item);
}

void LootBoxesManager::IncrementLootBoxTypeOpeningsCounter(LootBoxType type) {
    if (PlayerData* player = Player())
        player->howManyTimesOpenedLootBoxTypes.AddOpenedTimesCounter(type, 1);
}

int32_t LootBoxesManager::GetFreeSlotId() const {
    const PlayerData* player = Player();
    if (!player) return -1;
    // With boxes in slots 1 and 3 the answer is 2; slot 0 is used only once 1 to 4 are taken.
    for (int32_t slot : slotsId) {
        bool taken = false;
        for (const LootBoxInInventory& box : player->lootBoxesInInventory.lootBoxes)
            taken = taken || box.slotId == slot;
        if (!taken) return slot;
    }
    return -1;
}

bool LootBoxesManager::AddLootBoxToInventory(LootBoxType lootBoxType) {
    engine::PlayerPrefs::SetInt(kShouldOpenChestNotificationKey, 1);
    engine::PlayerPrefs::Save();
    const int32_t slot = GetFreeSlotId();
    PlayerData* player = Player();
    if (slot == -1 || !player) {
        GameObservers::OnTryAddLootbox().Invoke(lootBoxType, false);
        return false;
    }
    player->lootBoxesInInventory.AddLootBoxToInventory(LootBoxInInventory(slot, lootBoxType));
    SavePlayer();
    GameObservers::OnTryAddLootbox().Invoke(lootBoxType, true);
    return true;
}

bool LootBoxesManager::RemoveLootBoxFromInventory(int32_t slotId) {
    PlayerData* player = Player();
    if (!player) return false;
    std::vector<LootBoxInInventory>& boxes = player->lootBoxesInInventory.lootBoxes;
    for (auto it = boxes.begin(); it != boxes.end(); ++it) {
        if (it->slotId == slotId) {
            // Erasing invalidates the iterator and pointers to this and later boxes, so the loop
            // is left at once and callers must look boxes up again.
            boxes.erase(it);
            SavePlayer();
            return true;
        }
    }
    return false;
}

std::vector<LootBoxInInventory>& LootBoxesManager::GetLootBoxesInInventory() {
    if (PlayerData* player = Player()) return player->lootBoxesInInventory.lootBoxes;
    static std::vector<LootBoxInInventory> none;  // the run is quitting
    none.clear();
    return none;
}

LootBoxInInventory* LootBoxesManager::FindLootBoxAtSlot(int32_t slotId) {
    PlayerData* player = Player();
    return player ? player->lootBoxesInInventory.GetLootBoxInSlot(slotId) : nullptr;
}

// Two passes are needed because the unlocking box may come after the locked ones in the list. If
// slot 1 is TimeLocked and slot 2 TimeUnboxing, slot 1 becomes MoneyUboxing; once slot 2 is
// ReadyToOpen, the next call turns slot 1 back to TimeLocked. ReadyToOpen boxes are left alone.
void LootBoxesManager::UpdateSlots() {
    std::vector<LootBoxInInventory>& boxes = GetLootBoxesInInventory();
    bool unboxing = false;
    for (LootBoxInInventory& box : boxes) {
        if (box.state != LootBoxInInventoryState::TimeUnboxing) continue;
        unboxing = true;
        GetSecondsOnLootBox(box.slotId);  // repairs a start time that cannot be read
    }
    for (LootBoxInInventory& box : boxes) {
        if (unboxing && box.state == LootBoxInInventoryState::TimeLocked)
            box.state = LootBoxInInventoryState::MoneyUboxing;
        else if (!unboxing && box.state == LootBoxInInventoryState::MoneyUboxing)
            box.state = LootBoxInInventoryState::TimeLocked;
    }
}

int32_t LootBoxesManager::GetTimeToOpenBoxOfType(const LootBoxInInventory& lootBox) const {
    const LootBoxInfo* info = GetLootBoxInfoOfType(lootBox.lootBoxType);
    if (!info) return 0;
    // The count is frozen when unlocking starts, so opening other boxes of the type meanwhile does
    // not change a running countdown. A box started at count 3 keeps the row for 3 even when the
    // player reaches 4.
    const uint32_t openings = lootBox.state == LootBoxInInventoryState::TimeUnboxing
                                  ? lootBox.openingsCountWhenClickedToUnbox
                                  : OpeningsOf(lootBox.lootBoxType);
    return info->GetTimeToOpenBox(openings);
}

int32_t LootBoxesManager::GetMoneyOpenPriceBoxOfType(const LootBoxInInventory& lootBox) const {
    const LootBoxInfo* info = GetLootBoxInfoOfType(lootBox.lootBoxType);
    // The price follows the current count even while the box is unlocking, so it can come from
    // another row than the unlock time.
    return info ? info->GetMoneyOpenPrice(OpeningsOf(lootBox.lootBoxType)) : 0;
}

double LootBoxesManager::GetMoneyOpenPriceBoxOfTypePortion(const LootBoxInInventory& lootBox,
                                                           double secondsLeft) const {
    // An open price of 600 with 900 of 3600 seconds left gives 150. The check below also keeps a
    // zero time out of the division.
    const int32_t time = GetTimeToOpenBoxOfType(lootBox);
    if (time <= 0) return 0.0;  // nothing left to wait for
    return static_cast<double>(GetMoneyOpenPriceBoxOfType(lootBox)) * secondsLeft / time;
}

std::string LootBoxesManager::NowText() {
    return DateTimeText::Local(std::chrono::system_clock::now());
}

std::optional<double> LootBoxesManager::GetSecondsOnLootBox(int32_t slotId) {
    LootBoxInInventory* box = FindLootBoxAtSlot(slotId);
    if (!box || box->state != LootBoxInInventoryState::TimeUnboxing) return std::nullopt;
    const std::string nowText = NowText();
    const std::optional<DateTime> now = ParseLocalTime(nowText);
    const std::optional<DateTime> begin = ParseLocalTime(box->unboxingBeginTime);
    if (now && begin && *begin <= *now) return std::chrono::duration<double>(*now - *begin).count();

    // Unreadable (a damaged save) or later than now (the device clock went back): counting
    // from it would keep the box locked for ever or for an unknown time, and treating it as
    // long past would open it for free. The unlocking starts again from now.
    engine::Debug::LogWarning("Lootbox in slot " + std::to_string(slotId) +
                              ": unboxing start time '" + box->unboxingBeginTime + "' " +
                              (begin ? "lies in the future" : "cannot be read") +
                              "; unlocking starts again from now");
    box->unboxingBeginTime = nowText;
    SavePlayer();
    return 0.0;
}

// `lootBox` must be a box in the player's inventory, since SavePlayer and UpdateSlots work on that
// list. The count and start time are filled in before the state changes, because
// GetTimeToOpenBoxOfType and GetSecondsOnLootBox rely on them as soon as the state is
// TimeUnboxing.
bool LootBoxesManager::BeginUnboxing(LootBoxInInventory& lootBox) {
    if (lootBox.state != LootBoxInInventoryState::TimeLocked) return false;
    lootBox.openingsCountWhenClickedToUnbox = OpeningsOf(lootBox.lootBoxType);
    lootBox.unboxingBeginTime = NowText();
    lootBox.state = LootBoxInInventoryState::TimeUnboxing;
    SavePlayer();
    UpdateSlots();
    return true;
}

void LootBoxesManager::StartUnlockingLootBox(int32_t slotId, std::function<void(bool)> onChecked) {
    // The slot number is captured instead of a pointer to the box, because the inventory may
    // change before the answer arrives. The box is looked up then, and BeginUnboxing checks its
    // state again.
    SendRequestForServerTime(
        [this, slotId, onChecked = std::move(onChecked)](bool reached, std::optional<std::string>) {
            // The request only proves that the server can be reached; its time is not used.
            if (reached)
                if (LootBoxInInventory* box = FindLootBoxAtSlot(slotId)) BeginUnboxing(*box);
            if (onChecked) onChecked(reached);
        });
}

bool LootBoxesManager::SkipUnlockingLootBox(LootBoxInInventory& lootBox, double secondsLeft) {
    if (lootBox.state != LootBoxInInventoryState::TimeUnboxing) return false;
    const double portion = GetMoneyOpenPriceBoxOfTypePortion(lootBox, secondsLeft);
    // An open price of 500 with 1000 of 3600 seconds left gives 138.9, so 138 is paid. No time
    // left, or a negative rest, costs 0.
    const int32_t price =
        portion > 0.0 ? engine::DataRead::ClampToInt<int32_t>(std::trunc(portion)) : 0;
    if (!PlayerCurrency::ConsumeMoney(price, false)) return false;
    // The other boxes stay MoneyUboxing until UpdateSlots runs, which is not called here.
    lootBox.state = LootBoxInInventoryState::ReadyToOpen;
    SavePlayer();
    return true;
}

bool LootBoxesManager::OpenLootBoxWithMoney(LootBoxInInventory& lootBox) {
    // States other than ReadyToOpen are accepted, so a box already unlocking can be opened too, at
    // the full price rather than the share that is left.
    if (lootBox.state == LootBoxInInventoryState::ReadyToOpen) return false;
    if (!PlayerCurrency::ConsumeMoney(GetMoneyOpenPriceBoxOfType(lootBox), false)) return false;
    lootBox.state = LootBoxInInventoryState::ReadyToOpen;
    SavePlayer();
    return true;
}

bool LootBoxesManager::CanOpenLootBoxToGetPrize(int32_t slotId) {
    const LootBoxInInventory* box = FindLootBoxAtSlot(slotId);
    if (!box || box->state != LootBoxInInventoryState::ReadyToOpen) return false;
    const LootBoxInfo* info = GetLootBoxInfoOfType(box->lootBoxType);
    // Without a table the box is kept: it opens once the table is back.
    return info && !info->itemsInfo.empty();
}

std::optional<std::vector<LootboxOpenResult>> LootBoxesManager::OpenLootboxAtSlot(int32_t slotId) {
    // This also makes sure that the table has items, so the box is not removed ahead of a draw
    // that cannot give a prize.
    if (!CanOpenLootBoxToGetPrize(slotId)) return std::nullopt;
    // The box leaves its slot and its prize arrives in one write: a kill in between must not
    // lose both.
    UserPreferences::SaveBatch batch;
    // Copied out first, because the pointer is no longer valid once the box is removed.
    const LootBoxType type = FindLootBoxAtSlot(slotId)->lootBoxType;
    RemoveLootBoxFromInventory(slotId);
    IncrementLootBoxTypeOpeningsCounter(type);
    const LootBoxType types[] = {type};
    return OpenLootboxes(types);
}

bool LootBoxesManager::OpenLootboxForMoney(const LootBoxInfo& info) {
    LootBoxesManager* manager = instance();
    Globals* globals = Globals::instance();
    if (!manager || !globals) return false;

    std::vector<LootBoxType> types;
    if (info.package) {
        // Every entry is checked before anything is paid.
        try {
            // One entry gives one box, so a bundle that lists the same type twice opens two. An
            // entry that is no lootbox throws, and the whole purchase is refused.
            for (const ItemInfo& entry : info.itemsInfo)
                types.push_back(ItemsHelper::ItemTypeToLootboxType(entry.itemType));
        } catch (const InvalidItemTypeConversion& e) {
            engine::Debug::LogError(std::string("Lootbox bundle cannot be bought: ") + e.what());
            return false;
        }
    } else {
        types.push_back(info.type);
    }
    if (info.moneyBuyPrice < 0) {
        engine::Debug::LogError("Lootbox offer without a price cannot be bought");
        return false;
    }
    if (!PlayerCurrency::ConsumeMoney(info.moneyBuyPrice, false)) return false;
    UserPreferences::SaveBatch batch;  // the price and every prize in one write

    for (LootboxOpenResult& result : manager->OpenLootboxes(types))
        globals->lootboxesToOpen.push_back(std::make_shared<LootboxOpenResult>(std::move(result)));
    // A copy, so the offer stays readable after the caller's `info` is gone.
    globals->openedLootbox = std::make_shared<const LootBoxInfo>(info);
    engine::Debug::Log("Lootboxes TO Open: " + std::to_string(globals->lootboxesToOpen.size()));
    return true;
}

void LootBoxesManager::SendRequestForServerTime(ServerTimeCallback callback) {
    // Stored before sending, so the callback is in place however soon the answer arrives.
    onMessageReceivedAction = std::move(callback);
    LittleHttpNetworkRequester* requester = LittleHttpNetworkRequester::instance();
    if (!requester) return;  // quitting
    LittleRequest request;
    request.address =
        GameSettings::ServerUrl() + std::string(HttpEndpointPath(HttpRequestType::GetServerTime));
    request.sender = this;
    requester->SendRequest(request);
}

void LootBoxesManager::OnMessageReceived(const LittleResponse& response) {
    if (!onMessageReceivedAction) return;
    // An empty body, or one that gives no NetworkServerTime, is reported as not reached even
    // though a response came.
    std::optional<NetworkServerTime> answer;
    if (response.data && !response.data->empty())
        answer = NetworkServerTime::FromJson(*response.data);
    // A copy: the callback may send the next request, which replaces the stored one.
    const ServerTimeCallback callback = onMessageReceivedAction;
    if (answer)
        callback(true, answer->server_time);
    else
        callback(false, std::nullopt);
}
