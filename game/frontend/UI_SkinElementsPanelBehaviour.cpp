/*
 * Builds a list of skin or set buttons and runs its life from entrance to removal. Awake places
 * the panel at rest, transparent, and registers it for the back key; Start slides and fades it in.
 * Initialize fills the rows through AddButton, which picks template and row by rarity.
 * OnBackAction undoes all this: it stops listening, plays the exit, reopens the hub at once and
 * destroys the object when the slide ends.
 */
#include "game/frontend/UI_SkinElementsPanelBehaviour.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/economy/SkinsManager.h"
#include "game/economy/SkinsShop.h"
#include "game/frontend/UI_CharacterSkinsBehaviour.h"
#include "game/frontend/UI_SkinButton.h"
#include "game/services/BackManager.h"

void UI_SkinElementsPanelBehaviour::Awake() {
    if (!panelTransform) panelTransform = gameObject().GetComponent<engine::RectTransform>();
    if (!canvasGroup) canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
    if (panelTransform) panelTransform->SetAnchoredPosition(restingPosition);
    if (canvasGroup) canvasGroup->alpha = 0.0f;
    if (BackManager* back = BackManager::instance()) back->RegisterObject(this);
}

void UI_SkinElementsPanelBehaviour::Start() {
    if (panelTransform)
        engine::Tween::AnchoredPosition(*panelTransform, {targetX, restingPosition.y}, 0.75f)
            .SetEase(engine::Ease::InOutQuint);
    // The delay of 0.25 s plus 0.5 s of fading ends together with the 0.75 s slide.
    if (canvasGroup) engine::Tween::Alpha(*canvasGroup, 1.0f, 0.5f).SetDelay(0.25f);
}

// Also covers a panel destroyed without a back action, so that the manager is not left holding a
// pointer to it.
void UI_SkinElementsPanelBehaviour::OnDestroy() {
    if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
}

UI_SkinButton* UI_SkinElementsPanelBehaviour::AddButton(SkinRarity rarity) {
    // Any rarity other than Legendary or Special falls to the normal template and row.
    const engine::Template& button = rarity == SkinRarity::Legendary ? legendaryButtonTemplate
                                     : rarity == SkinRarity::Special ? specialButtonTemplate
                                                                      : normalButtonTemplate;
    engine::Transform* row = rarity == SkinRarity::Legendary ? legendaryRow.get()
                             : rarity == SkinRarity::Special ? specialRow.get()
                                                              : normalRow.get();
    // An unset template or row gives null, and Initialize then leaves that item out of the list.
    if (!button || !row) return nullptr;
    return engine::Instantiate(button, row).GetComponent<UI_SkinButton>();
}

void UI_SkinElementsPanelBehaviour::Initialize(std::optional<SkinType> kind) {
    const SkinsManager* manager = SkinsManager::instance();
    if (!manager) return;
    if (kind) {
        std::vector<std::shared_ptr<SkinData>> skins = manager->GetSkinsListByType(*kind);
        // Sorting once by cost is enough, because the passes below pick one rarity at a time in
        // this order. Normal skins at 300, 100 and 200 fill their row as 100, 200, 300.
        std::stable_sort(skins.begin(), skins.end(), [](const auto& a, const auto& b) { return a->cost < b->cost; });
        for (const SkinRarity rarity : {SkinRarity::Normal, SkinRarity::Special, SkinRarity::Legendary})
            for (const auto& skin : skins)
                if (skin->skinRarity == rarity)
                    if (UI_SkinButton* button = AddButton(rarity)) {
                        button->gameObject().name = skin->name;
                        button->Initialize(skin);
                    }
        return;
    }
    if (!manager->skinsLibrary) return;
    // A local copy without null entries: the comparison below dereferences each set, and the
    // library's own order stays untouched.
    std::vector<std::shared_ptr<SkinsSet>> sets;
    for (const auto& set : manager->skinsLibrary->skinSets)
        if (set) sets.push_back(set);
    std::stable_sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) { return a->GetPrice() < b->GetPrice(); });
    for (const SkinRarity rarity : {SkinRarity::Normal, SkinRarity::Special, SkinRarity::Legendary})
        for (const auto& set : sets)
            if (set->setRarity == rarity)
                if (UI_SkinButton* button = AddButton(rarity)) {
                    button->gameObject().name = set->name;
                    button->Initialize(set);
                }
}

void UI_SkinElementsPanelBehaviour::OnBackAction() {
    // A second back action during the half-second exit would restart the tweens and reopen the hub
    // again.
    if (closing_) return;
    closing_ = true;
    // Done now rather than at destruction, so the back key stops reaching this panel while it
    // slides out.
    if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
    if (canvasGroup) {
        canvasGroup->interactable = false;
        // A back press during the entrance finds its fade still running; both tweens would
        // otherwise write alpha.
        engine::Tween::Kill(*canvasGroup);
        engine::Tween::Alpha(*canvasGroup, 0.0f, 0.25f);
    }
    // The callback holds this reference instead of `this`, so it finds null if the object was
    // destroyed before the slide ended.
    engine::Ref<engine::GameObject> self(&gameObject());
    if (panelTransform) {
        engine::Tween::Kill(*panelTransform);
        engine::Tween::AnchoredPosition(*panelTransform, restingPosition, 0.5f).OnComplete([self] {
            if (self) engine::Object::Destroy(self.get());
        });
    } else {
        // With no rectangle there is no slide to wait for.
        engine::Object::Destroy(&gameObject());
    }
    if (CharacterSkins) CharacterSkins->Initialize();
    if (SkinsShop* shop = SkinsShop::Instance()) {
        shop->ResetPlaySkin();
        shop->HideBuyButton();
        // Both selections are cleared, so the shop does not keep an item picked from the closed
        // list.
        shop->currentSkin = nullptr;
        shop->currentSet = nullptr;
    }
}
