/*
 * Draws one slot from the box the manager holds at slotId, looking it up again in each handler
 * instead of storing it. Refresh swaps the status panel to match the box's state and, for an
 * unlocking box, starts the countdown, whose ticks feed both that panel and an open preview. A
 * click either pays and opens at once or builds a preview, whose buttons call back into
 * StartUnlocking, Skip and OpenBox. Paying, skipping and opening all end in OpenBox, which queues
 * the results in Globals before it loads the opening scene.
 */
#include "game/frontend/UI_LootBoxSlot.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/SceneNames.h"
#include "game/economy/LootBoxUnboxingTimer.h"
#include "game/economy/LootBoxesManager.h"
#include "game/frontend/UI_ItemsPreviewPanel.h"
#include "game/frontend/UI_LootBoxSlotStatusPanels.h"
#include "game/services/AudioController.h"
#include "game/services/ErrorsPanelsFactory.h"
#include "game/services/Globals.h"
#include "game/services/LoadingCanvasController.h"

using State = LootBoxInInventoryState;

void UI_LootBoxSlot::Awake() {
    unboxingTimer = GetComponent<LootBoxUnboxingTimer>();
    // An object without a timer component gets one here, so the two handlers below always have
    // something to attach to.
    if (!unboxingTimer) unboxingTimer = &gameObject().AddComponent<LootBoxUnboxingTimer>();
    engine::Ref<UI_LootBoxSlot> self(this);
    unboxingTimer->onTimeChanged += [self](float remaining) {
        if (self) self->OnTimeChanged(remaining);
    };
    unboxingTimer->onUnlocked += [self] {
        if (self) self->OnUnlocked();
    };
}

void UI_LootBoxSlot::OnDestroy() {
    if (unboxingTimer) unboxingTimer->Stop();
}

LootBoxInInventory* UI_LootBoxSlot::lootBoxInInventoryData() const {
    LootBoxesManager* manager = LootBoxesManager::instance();
    return manager ? manager->FindLootBoxAtSlot(slotId) : nullptr;
}

// Replaces the panel on show; an empty template just removes it. unboxingPanel_ points into the
// old panel, so it is cleared too, and BeginCountdown finds the new one.
void UI_LootBoxSlot::ShowStatusPanel(const engine::Template& panel) {
    if (currentStatusPanel) engine::Object::Destroy(*currentStatusPanel);
    currentStatusPanel = nullptr;
    unboxingPanel_ = nullptr;
    if (!panel) return;
    engine::GameObject& made =
        engine::Instantiate(panel, statusPanelParent ? statusPanelParent.get() : &transform());
    currentStatusPanel = made;
}

void UI_LootBoxSlot::Refresh() {
    LootBoxInInventory* box = lootBoxInInventoryData();
    if (emptyLook) emptyLook->SetActive(box == nullptr);
    if (chestImage) chestImage->gameObject().SetActive(box != nullptr);
    if (!box) {
        if (unboxingTimer) unboxingTimer->Stop();
        ShowStatusPanel({});
        return;
    }
    if (chestImage) {
        // Any type other than legendary or epic gets the common chest.
        chestImage->sprite = box->lootBoxType == LootBoxType::LEGENDARY ? legendaryChestSprite
                             : box->lootBoxType == LootBoxType::EPIC    ? epicChestSprite
                                                                        : commonChestSprite;
        chestImage->SetNativeSize();
    }
    LootBoxesManager* manager = LootBoxesManager::instance();
    // The countdown belongs to the TimeUnboxing state alone, so it is stopped as soon as the box
    // is seen in another one.
    if (box->state != State::TimeUnboxing && unboxingTimer) unboxingTimer->Stop();
    switch (box->state) {
        case State::TimeLocked:
            ShowStatusPanel(timeLockedPanelTemplate);
            if (auto* panel = currentStatusPanel ? currentStatusPanel->GetComponent<UI_SlotStatusPanel_TimeLocked>() : nullptr)
                panel->Setup(manager ? manager->GetTimeToOpenBoxOfType(*box) : 0);
            break;
        case State::TimeUnboxing:
            // A countdown under way keeps its count; a new one takes the time since the start.
            if (unboxingTimer && unboxingTimer->counting && unboxingPanel_) break;
            ShowStatusPanel(timeUnboxingPanelTemplate);
            BeginCountdown();
            break;
        case State::ReadyToOpen:
            ShowStatusPanel(readyToOpenPanelTemplate);
            break;
        case State::MoneyUboxing:
            ShowStatusPanel(moneyUnboxingPanelTemplate);
            if (auto* panel = currentStatusPanel ? currentStatusPanel->GetComponent<UI_SlotStatusPanel_MoneyUnboxing>() : nullptr)
                panel->Setup(manager ? manager->GetMoneyOpenPriceBoxOfType(*box) : 0);
            break;
    }
}

// Must follow ShowStatusPanel, which makes the panel searched here. The panel is first set up with
// the full unlock time and then moved to the time left: with a full time of 3600 seconds and 3000
// remaining in the timer, Setup gets 3600 and UpdateTime gets 3000.
void UI_LootBoxSlot::BeginCountdown() {
    LootBoxesManager* manager = LootBoxesManager::instance();
    LootBoxInInventory* box = lootBoxInInventoryData();
    if (!manager || !box || !unboxingTimer) return;
    const float initial = static_cast<float>(manager->GetTimeToOpenBoxOfType(*box));
    unboxingPanel_ = currentStatusPanel ? currentStatusPanel->GetComponent<UI_SlotStatusPanel_TimeUnboxing>() : nullptr;
    if (unboxingPanel_) unboxingPanel_->Setup(initial);
    timer = initial;
    // When the timer does not start, its remaining time is not read.
    if (!unboxingTimer->Begin(slotId)) return;
    timer = unboxingTimer->remaining;
    if (unboxingPanel_) unboxingPanel_->UpdateTime(timer);
}

void UI_LootBoxSlot::OnTimeChanged(float remaining) {
    timer = remaining;
    if (unboxingPanel_) unboxingPanel_->UpdateTime(remaining);
    // A preview that is fading out is left as it is. The price for the time left is worked out on
    // every tick, and the preview decides when to rewrite it.
    if (openPreviewPanel && !openPreviewPanel->IsClosing()) {
        LootBoxesManager* manager = LootBoxesManager::instance();
        LootBoxInInventory* box = lootBoxInInventoryData();
        if (manager && box && box->state == State::TimeUnboxing)
            openPreviewPanel->UpdateSkipButton(
                remaining, static_cast<int>(manager->GetMoneyOpenPriceBoxOfTypePortion(*box, remaining)));
    }
}

void UI_LootBoxSlot::OnUnlocked() {
    timer = 0.0f;
    // A preview left open during the countdown swaps its skip button for the open button, so the
    // player need not reopen it.
    if (openPreviewPanel && !openPreviewPanel->IsClosing()) openPreviewPanel->ShowOpenButton();
    // The timer brought the slots into line: the waiting boxes are TimeLocked again.
    onSlotsChanged.Invoke();
}

// The graphics are looked up on each call because a Refresh between press and release may have
// replaced the panel.
void UI_LootBoxSlot::SetPressedLook(bool pressed) {
    if (!currentStatusPanel) return;
    if (auto* graphics = currentStatusPanel->GetComponentInChildren<UI_SlotStatusPanelGraphics>())
        graphics->SetPressed(pressed);
}

void UI_LootBoxSlot::OnPointerDown(const engine::PointerEventData&) {
    SetPressedLook(true);
}

void UI_LootBoxSlot::OnPointerUp(const engine::PointerEventData&) {
    SetPressedLook(false);
}

void UI_LootBoxSlot::OnPointerClick(const engine::PointerEventData&) {
    LootBoxInInventory* box = lootBoxInInventoryData();
    if (!box) return;
    if (AudioController* audio = AudioController::Instance()) audio->PlayButtonSound();
    // This state has no preview: the box opens only if the manager accepts the payment, and a
    // refusal ends the click here.
    if (box->state == State::MoneyUboxing) {
        LootBoxesManager* manager = LootBoxesManager::instance();
        if (manager && manager->OpenLootBoxWithMoney(*box)) OpenBox();
        return;
    }
    OpenPreview(*box);
}

void UI_LootBoxSlot::OpenPreview(const LootBoxInInventory& box) {
    LootBoxesManager* manager = LootBoxesManager::instance();
    const LootBoxInfo* info = manager ? manager->GetLootBoxInfoOfType(box.lootBoxType) : nullptr;
    const engine::Template& panelTemplate = box.lootBoxType == LootBoxType::LEGENDARY ? legendaryPreviewPanelTemplate
                                            : box.lootBoxType == LootBoxType::EPIC    ? epicPreviewPanelTemplate
                                                                                      : commonPreviewPanelTemplate;
    // Without prize data or a panel for the type, the click shows nothing.
    if (!info || !panelTemplate) return;
    if (openPreviewPanel && !openPreviewPanel->IsClosing()) return;  // one at a time
    engine::GameObject& made =
        engine::Instantiate(panelTemplate, previewPanelParent ? previewPanelParent.get() : PreviewPanelParentFor(transform()));
    UI_ItemsPreviewPanel* panel = made.GetComponentInChildren<UI_ItemsPreviewPanel>(true);
    if (!panel) return;
    openPreviewPanel = panel;
    panel->ShowLootboxPreview(*info);

    engine::Ref<UI_LootBoxSlot> self(this);
    // Wraps a member function in a callback that does nothing once the slot is gone, since the
    // panel hangs under another parent and may outlive it.
    auto call = [self](void (UI_LootBoxSlot::*action)()) {
        return [self, action] {
            if (self) (self.get()->*action)();
        };
    };
    panel->onUnlock = call(&UI_LootBoxSlot::StartUnlocking);
    panel->onSkip = call(&UI_LootBoxSlot::Skip);
    panel->onOpen = call(&UI_LootBoxSlot::OpenBox);
    // The button is chosen once, from the state at the click; if the countdown ends later,
    // OnUnlocked changes it.
    switch (box.state) {
        case State::TimeLocked:
            panel->ShowUnlockButton(manager->GetTimeToOpenBoxOfType(box));
            break;
        case State::TimeUnboxing:
            // timer holds the count from the last tick or from BeginCountdown, so the time and the
            // price shown agree.
            panel->ShowSkipButton(timer, static_cast<int>(manager->GetMoneyOpenPriceBoxOfTypePortion(box, timer)));
            break;
        default:
            panel->ShowOpenButton();
            break;
    }
}

void UI_LootBoxSlot::StartUnlocking() {
    LootBoxesManager* manager = LootBoxesManager::instance();
    if (!manager) return;
    engine::Ref<UI_LootBoxSlot> self(this);
    // The slot may be gone when the answer comes. The error panel does not need it and is shown
    // anyway; the redraw is skipped.
    manager->StartUnlockingLootBox(slotId, [self](bool started) {
        if (!started) {
            ErrorsPanelsFactory::SpawnProblemPanel(ErrorType::ServerProblem);
            return;
        }
        if (!self) return;
        // Starts this slot's countdown first. The event then makes the menu refresh every slot,
        // and the second Refresh of this one finds the countdown running and keeps it.
        self->Refresh();
        self->onSlotsChanged.Invoke();
    });
}

void UI_LootBoxSlot::Skip() {
    LootBoxesManager* manager = LootBoxesManager::instance();
    LootBoxInInventory* box = lootBoxInInventoryData();
    if (!manager || !box) return;
    // Reads the timer directly, so the manager is given the time left now and not the copy from
    // the last tick.
    if (unboxingTimer && unboxingTimer->counting) timer = unboxingTimer->remaining;
    if (!manager->SkipUnlockingLootBox(*box, timer)) return;  // not enough money: nothing changes
    if (unboxingTimer) unboxingTimer->Stop();
    OpenBox();
}

void UI_LootBoxSlot::OpenBox() {
    LootBoxesManager* manager = LootBoxesManager::instance();
    Globals* globals = Globals::instance();
    if (!manager || !globals) return;
    std::optional<std::vector<LootboxOpenResult>> results = manager->OpenLootboxAtSlot(slotId);
    // No value means nothing was opened, so nothing is queued and the scene stays.
    if (!results) return;
    // One opening can give several results; each is moved to the end of the queue, in order.
    for (LootboxOpenResult& result : *results)
        globals->lootboxesToOpen.push_back(std::make_shared<LootboxOpenResult>(std::move(result)));
    // Cleared before the load, so the next scene does not start with an earlier box still set.
    globals->openedLootbox = nullptr;
    if (unboxingTimer) unboxingTimer->Stop();
    LoadingCanvasController::LoadScene(std::string(SceneNames::OpenLootboxScene));
}
