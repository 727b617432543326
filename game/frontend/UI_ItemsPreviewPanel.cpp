/*
 * Runs the loot box preview: its contents with their chances, one offer button at a time, and the
 * way out. ShowLootboxPreview fills the list, and one of the Show...Button methods then picks the
 * offer, as Awake hides all four. Presses go through Press, which runs the callback set by the
 * opener, and closing goes through Close. Both refuse while closing_ is set or the animation is
 * not interactable, so one press cannot act twice during a fade.
 */
#include "game/frontend/UI_ItemsPreviewPanel.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/LanguageController.h"
#include "game/core/StringFormater.h"
#include "game/core/TextIdentifiers.h"
#include "game/frontend/CanvasPanelAnimation.h"
#include "game/frontend/UI_Item.h"
#include "game/frontend/UI_ItemsPreviewList.h"
#include "game/frontend/UI_LootBoxSlotStatusPanels.h"
#include "game/services/BackManager.h"

engine::Transform* PreviewPanelParentFor(engine::Transform& opener) {
    engine::Transform* root = nullptr;
    // The walk goes on to the top, so the outermost canvas wins over nested ones; with no canvas
    // at all the opener itself is the parent.
    for (engine::Transform* t = &opener; t; t = t->parent())
        if (t->gameObject().GetComponent<engine::Canvas>()) root = t;
    return root ? root : &opener;
}

void UI_ItemsPreviewPanel::Awake() {
    // The handlers hold a Ref and test it, so a click after the panel is gone does nothing.
    engine::Ref<UI_ItemsPreviewPanel> self(this);
    // The action is a pointer to a member, read at the press and not here, so callbacks assigned
    // after Awake still work.
    auto wire = [self](engine::Ref<engine::Button>& button, std::function<void()> UI_ItemsPreviewPanel::*action,
                       bool closes) {
        if (!button) return;
        button->onClick += [self, action, closes] {
            if (self) self->Press(self.get()->*action, closes);
        };
    };
    wire(unlockButton, &UI_ItemsPreviewPanel::onUnlock, true);
    wire(skipButton, &UI_ItemsPreviewPanel::onSkip, true);
    wire(openButton, &UI_ItemsPreviewPanel::onOpen, true);
    // A refused purchase leaves the offer open.
    wire(buyButton, &UI_ItemsPreviewPanel::onBuy, false);
    if (closeButton)
        closeButton->onClick += [self] {
            if (self) self->Close();
        };
    ShowOnly(nullptr);
}

void UI_ItemsPreviewPanel::Start() {
    if (panelAnimation) panelAnimation->FadeIn();
}

void UI_ItemsPreviewPanel::OnEnable() {
    if (BackManager* manager = BackManager::instance()) manager->RegisterObject(this);
}

void UI_ItemsPreviewPanel::OnDisable() {
    if (BackManager* manager = BackManager::instance()) manager->UnregisterObject(this);
}

void UI_ItemsPreviewPanel::OnBackAction() {
    Close();
}

void UI_ItemsPreviewPanel::Press(const std::function<void()>& action, bool closes) {
    if (closing_ || (panelAnimation && !panelAnimation->Interactable())) return;
    // The action may load another scene or open another panel: the copy outlives this one.
    const std::function<void()> run = action;
    // The panel starts closing before the action runs, so anything the action opens registers for
    // the back key after this panel has let go of it.
    if (closes) Close();
    if (run) run();
}

bool UI_ItemsPreviewPanel::Close() {
    if (closing_ || (panelAnimation && !panelAnimation->Interactable())) return false;
    closing_ = true;
    // Done now and not left to OnDisable, so the back key is free during the fade-out.
    if (BackManager* manager = BackManager::instance()) manager->UnregisterObject(this);
    if (panelAnimation) {
        // The animation destroys the panel once hidden; without an animation it is destroyed at
        // once.
        panelAnimation->destroyOnHide = true;
        panelAnimation->FadeOut();
    } else {
        engine::Object::Destroy(gameObject());
    }
    return true;
}

std::vector<double> UI_ItemsPreviewPanel::ChancePercentages(const LootBoxInfo& info) {
    double sum = 0.0;
    // Chances are weights, not percentages: 1 and 3 give 25 and 75. Negative weights count as 0,
    // and when the sum is 0 every item gets 0 instead of a division by zero.
    for (const ItemInfo& item : info.itemsInfo) sum += std::max(0, item.chanceToDrop);
    std::vector<double> percentages;
    percentages.reserve(info.itemsInfo.size());
    for (const ItemInfo& item : info.itemsInfo)
        percentages.push_back(sum > 0.0 ? 100.0 * std::max(0, item.chanceToDrop) / sum : 0.0);
    return percentages;
}

std::string UI_ItemsPreviewPanel::ChanceText(double percent) {
    // Working in whole tenths keeps the two parts consistent: 12.96 becomes 130 tenths and shows
    // 13.0, not 12.10. Rounded chances need not add up to 100: three equal items show 33.3 each.
    const long tenths = std::lround(percent * 10.0);  // half away from zero
    const std::string whole = std::to_string(tenths / 10);
    const std::string tenth = std::to_string(tenths % 10);
    LanguageController* language = LanguageController::instance();
    if (!language) return whole + "." + tenth + "%";
    return language->GetFormatedString(TextIdentifiers::Id("Lootbox_Chance"), whole, tenth);
}

void UI_ItemsPreviewPanel::ShowLootboxPreview(const LootBoxInfo& info) {
    lootbox = info;
    if (!itemsList) return;
    itemsList->ShowItemsList(info.itemsInfo);
    const std::vector<double> chances = ChancePercentages(info);
    // The views skip kinds without a template; match them to their items again.
    size_t view = 0;
    for (size_t i = 0; i < info.itemsInfo.size(); ++i) {
        // chances is indexed by item and panelItems by view, so a skipped item advances i but not
        // view.
        if (!itemsList->TemplateOf(info.itemsInfo[i].itemType)) continue;
        if (view >= itemsList->panelItems.size()) break;
        UI_Item* item = itemsList->panelItems[view++].get();
        // The label is found by its name in the template; a view without that child shows no
        // chance.
        engine::Transform* chance = item ? item->transform().Find("Chance") : nullptr;
        if (!chance) continue;
        // Every box of a bundle comes with it: no chance to show.
        chance->gameObject().SetActive(!info.package);
        if (auto* text = chance->gameObject().GetComponentInChildren<engine::Text>(true))
            text->text = info.package ? "" : ChanceText(chances[i]);
    }
}

// Passing nullptr hides every offer button; buttons that are not set are skipped.
void UI_ItemsPreviewPanel::ShowOnly(engine::Button* shown) {
    for (engine::Button* button : {unlockButton.get(), skipButton.get(), openButton.get(), buyButton.get()})
        if (button) button->gameObject().SetActive(button == shown);
}

void UI_ItemsPreviewPanel::ShowUnlockButton(int secondsToOpen) {
    ShowOnly(unlockButton.get());
    if (unlockTimeText) unlockTimeText->text = StringFormater::FormatSeconds(secondsToOpen);
}

void UI_ItemsPreviewPanel::ShowSkipButton(float remainingSeconds, int price) {
    ShowOnly(skipButton.get());
    // INT_MAX marks that no price has been shown yet, so the call below always writes it.
    previousSeconds = INT_MAX;
    UpdateSkipButton(remainingSeconds, price);
}

void UI_ItemsPreviewPanel::UpdateSkipButton(float remainingSeconds, int price) {
    const int shown = ShownSeconds(remainingSeconds);
    if (skipTimeText) skipTimeText->text = StringFormater::FormatSeconds(shown);
    // The time is refreshed on every call, the price only after the time has moved by
    // secondsInterval. With an interval of 60 and a last price at 600, 541 keeps the price and 540
    // updates it. The subtraction is done in long long so it cannot overflow an int.
    if (previousSeconds != INT_MAX &&
        std::llabs(static_cast<long long>(previousSeconds) - shown) < secondsInterval)
        return;
    previousSeconds = shown;
    if (skipPriceText) skipPriceText->text = std::to_string(price);
}

void UI_ItemsPreviewPanel::ShowOpenButton() {
    ShowOnly(openButton.get());
}

void UI_ItemsPreviewPanel::ShowBuyButton(int price) {
    ShowOnly(buyButton.get());
    if (buyPriceText) buyPriceText->text = std::to_string(price);
}
