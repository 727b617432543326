/*
 * Runs the full-slots warning, which is registered for the back key while enabled. Both buttons go
 * through Close, whose single true result lets only one of them act; the back key takes the OK
 * path.
 */
#include "game/frontend/UI_LootboxSlotsFullPanel.h"

#include "engine/core/Runtime.h"
#include "game/frontend/CanvasPanelAnimation.h"
#include "game/frontend/UI_MainMenuController.h"
#include "game/services/BackManager.h"

void UI_LootboxSlotsFullPanel::OnEnable() {
    if (BackManager* manager = BackManager::instance()) manager->RegisterObject(this);
}

void UI_LootboxSlotsFullPanel::OnDisable() {
    if (BackManager* manager = BackManager::instance()) manager->UnregisterObject(this);
}

void UI_LootboxSlotsFullPanel::Start() {
    if (panelAnimation) panelAnimation->FadeIn();
}

bool UI_LootboxSlotsFullPanel::Close() {
    // Refuses after the first success and while the animation is not interactable; without an
    // animation only the flag guards.
    if (closing_ || (panelAnimation && !panelAnimation->Interactable())) return false;
    closing_ = true;
    // Done before the fade, so the back key stops reaching a panel that is on its way out.
    if (BackManager* manager = BackManager::instance()) manager->UnregisterObject(this);
    if (panelAnimation)
        panelAnimation->FadeOut();
    else
        engine::Object::Destroy(gameObject());
    return true;
}

void UI_LootboxSlotsFullPanel::OnOkButtonPressed() {
    if (Close()) okButtonPressed.Invoke();
}

void UI_LootboxSlotsFullPanel::OnLootboxButtonPressed() {
    if (!Close()) return;
    if (auto* menu = engine::FindObjectOfType<UI_MainMenuController>())
        menu->SwitchMenu(UIMenuType::Lootboxes);
}

void UI_LootboxSlotsFullPanel::OnBackAction() {
    OnOkButtonPressed();
}
