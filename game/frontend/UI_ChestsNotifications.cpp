/*
 * Slides a notice with a box count into view and hides it once the chests menu is opened. Two
 * events drive it: an offered box shows the notice and refreshes the count, and a change to the
 * chests menu hides it and clears the stored setting. Start reads that setting to restore a notice
 * from earlier. The visible amount sets both position and fade, while sliding_ keeps a slide from
 * being started twice.
 */
#include "game/frontend/UI_ChestsNotifications.h"

#include <algorithm>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameObservers.h"
#include "game/economy/LootBoxesManager.h"
#include "game/frontend/UI_MainMenuController.h"

namespace {
using AddHandler = engine::Delegate<void(LootBoxType, bool)>;
using MenuHandler = engine::Delegate<void(UIMenuType)>;
}  // namespace

void UI_ChestsNotifications::Awake() {
    if (!notice) notice = GetComponent<engine::RectTransform>();
}

void UI_ChestsNotifications::OnEnable() {
    GameObservers::OnTryAddLootbox() += AddHandler::Bind<&UI_ChestsNotifications::OnTryAddLootbox>(this);
    UI_MainMenuController::OnMenuChanged() += MenuHandler::Bind<&UI_ChestsNotifications::OnMenuChanged>(this);
}

void UI_ChestsNotifications::OnDisable() {
    // Removal binds the same method to the same object as OnEnable did, which is how the handler
    // to remove is identified.
    GameObservers::OnTryAddLootbox() -= AddHandler::Bind<&UI_ChestsNotifications::OnTryAddLootbox>(this);
    UI_MainMenuController::OnMenuChanged() -= MenuHandler::Bind<&UI_ChestsNotifications::OnMenuChanged>(this);
}

void UI_ChestsNotifications::Start() {
    RefreshCount();
    // The menu may have opened on the chests already (and cleared the setting).
    if (engine::PlayerPrefs::GetInt(LootBoxesManager::kShouldOpenChestNotificationKey) == 1 && !sliding_)
        Show();
    else if (!sliding_)
        SetVisibleAmount(0.0f);
}

void UI_ChestsNotifications::RefreshCount() {
    LootBoxesManager* manager = LootBoxesManager::instance();
    const size_t count = manager ? manager->GetLootBoxesInInventory().size() : 0;
    if (countText) countText->text = std::to_string(count);
}

void UI_ChestsNotifications::SetVisibleAmount(float amount) {
    visibleAmount = std::clamp(amount, 0.0f, 1.0f);
    // With hidden y = -80 and visible y = 20, an amount of 0.5 places the notice at y = -30.
    if (notice) notice->SetAnchoredPosition(hiddenOffset + (visibleOffset - hiddenOffset) * visibleAmount);
    if (group) group->alpha = visibleAmount;
}

void UI_ChestsNotifications::Show() {
    engine::Tween::Kill(*this);
    // The flag stays set until Hide, also after the slide has ended. It covers the time before the
    // first tween step, when the amount is still 0 and IsShown is false.
    sliding_ = true;
    engine::Ref<UI_ChestsNotifications> self(this);
    // The slide ignores the time scale, so it also runs while game time is stopped.
    engine::Tween::Value(visibleAmount, 1.0f, kSlideSeconds,
                         [self](float v) {
                             if (self) self->SetVisibleAmount(v);
                         })
        .SetTarget(*this)
        .SetIgnoreTimeScale(true);
}

void UI_ChestsNotifications::Hide() {
    // A slide left running would raise the amount again after it is set to 0.
    engine::Tween::Kill(*this);
    sliding_ = false;
    SetVisibleAmount(0.0f);
}

void UI_ChestsNotifications::OnTryAddLootbox(LootBoxType, bool) {
    if (!IsShown() && !sliding_) Show();
    // The count is refreshed even when the notice is already up, since it may have changed.
    RefreshCount();
}

void UI_ChestsNotifications::OnMenuChanged(UIMenuType menu) {
    if (menu != UIMenuType::Lootboxes) return;
    Hide();
    engine::PlayerPrefs::SetInt(LootBoxesManager::kShouldOpenChestNotificationKey, 0);
    engine::PlayerPrefs::Save();
}
