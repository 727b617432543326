/*
 * Links a shop offer to its preview panel and purchase. A press on the button opens the panel for
 * lootboxInfo, the panel's buy callback leads to Buy, and a successful purchase loads the opening
 * scene.
 */
#include "game/frontend/UI_OpenLootboxPreview.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SceneNames.h"
#include "game/economy/LootBoxesManager.h"
#include "game/frontend/UI_ItemsPreviewPanel.h"
#include "game/services/AudioController.h"
#include "game/services/LoadingCanvasController.h"

void UI_OpenLootboxPreview::Awake() {
    // Without a button nothing is hooked up, and only a direct OnPressed call opens the preview.
    if (!button) return;
    engine::Ref<UI_OpenLootboxPreview> self(this);
    button->onClick += [self] {
        if (self) self->OnPressed();
    };
}

void UI_OpenLootboxPreview::Start() {
    if (priceText) priceText->text = std::to_string(lootboxInfo.moneyBuyPrice);
}

void UI_OpenLootboxPreview::OnPressed() {
    if (AudioController* audio = AudioController::Instance()) audio->PlayButtonSound();
    // A preview that is open and not yet closing blocks a second one; once it is closing, a new
    // press may open another.
    if (!previewPanelTemplate || (openPreviewPanel && !openPreviewPanel->IsClosing())) return;
    engine::GameObject& made =
        engine::Instantiate(previewPanelTemplate, previewPanelParent ? previewPanelParent.get() : PreviewPanelParentFor(transform()));
    UI_ItemsPreviewPanel* panel = made.GetComponentInChildren<UI_ItemsPreviewPanel>(true);
    if (!panel) return;
    openPreviewPanel = panel;
    panel->ShowLootboxPreview(lootboxInfo);
    panel->ShowBuyButton(lootboxInfo.moneyBuyPrice);
    engine::Ref<UI_OpenLootboxPreview> self(this);
    panel->onBuy = [self] {
        if (self) self->Buy();
    };
}

bool UI_OpenLootboxPreview::Buy() {
    // The scene loads only after the purchase succeeds; a refused one leaves the player where they
    // are.
    if (!LootBoxesManager::OpenLootboxForMoney(lootboxInfo)) return false;
    LoadingCanvasController::LoadScene(std::string(SceneNames::OpenLootboxScene));
    return true;
}
