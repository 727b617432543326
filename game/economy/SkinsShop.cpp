/*
 * Runs the shop's preview, purchase and equip flow and announces the results through events.
 * Previewing an owned skin or set wears and saves it at once; a locked one is remembered as the
 * current choice and the buy button appears. BuyCurrentSkin then pays in cards, unlocks and equips
 * that choice, or opens a panel with the shortfall. The shop instance and its four events are kept
 * in the runtime's state, so listeners can subscribe without holding a shop object.
 */
#include "game/economy/SkinsShop.h"

#include "engine/core/Debug.h"
#include "game/economy/INotEnoughCardsPanel.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/SkinsManager.h"

namespace {

struct ShopState {
    engine::Ref<SkinsShop> instance;
    engine::Event<SkinData&> onSkinUnlocked;
    engine::Event<SkinsSet&> onSetUnlocked;
    engine::Event<SkinData&> onSkinChanged;
    engine::Event<SkinsSet&> onSkinSetChanged;
};

ShopState& State() {
    return engine::Runtime::current().RunState<ShopState>();
}

}  // namespace

SkinsShop* SkinsShop::Instance() {
    return State().instance.get();
}
engine::Event<SkinData&>& SkinsShop::OnSkinUnlocked() {
    return State().onSkinUnlocked;
}
engine::Event<SkinsSet&>& SkinsShop::OnSetUnlocked() {
    return State().onSetUnlocked;
}
engine::Event<SkinData&>& SkinsShop::OnSkinChanged() {
    return State().onSkinChanged;
}
engine::Event<SkinsSet&>& SkinsShop::OnSkinSetChanged() {
    return State().onSkinSetChanged;
}

void SkinsShop::Awake() {
    ShopState& state = State();
    // The first live shop stays registered, and a later one destroys itself without touching the
    // state.
    if (state.instance && state.instance.get() != this) {
        engine::Object::Destroy(this);
        return;
    }
    state.instance = this;
}

void SkinsShop::OnDestroy() {
    ShopState& state = State();
    // The test matters for a duplicate destroyed by Awake: it must not clear the registration of
    // the shop that remains.
    if (state.instance.get() == this) state.instance.Reset();
}

void SkinsShop::EquipPreview(const std::shared_ptr<SkinData>& skin) {
    if (!skin) return;
    // The player's own look is applied before the previewed skin, so the preview goes on last and
    // is not overwritten by it.
    if (skinsController) {
        skinsController->EquipPlayerSkinSet();
        skinsController->EquipSkin(skin);
    }
    // At most one of currentSkin and currentSet is set. BuyCurrentSkin tests the skin first, so a
    // skin left over here would be bought in place of a set previewed later.
    currentSkin = skin;
    currentSet = nullptr;
    if (!skin->isUnlocked) {
        ShowBuyButton(true);
        return;
    }
    HideBuyButton();
    EquipSkin(skin);
}

void SkinsShop::EquipPreview(const std::shared_ptr<SkinsSet>& set) {
    if (!set) return;
    if (skinsController) {
        skinsController->EquipPlayerSkinSet();
        skinsController->EquipSkinSet(*set);
    }
    currentSet = set;
    currentSkin = nullptr;
    // A set with one member still locked is offered for sale; it is worn at once only when all its
    // present members are owned.
    if (!set->IsUnlocked()) {
        ShowBuyButton(true);
        return;
    }
    HideBuyButton();
    EquipSet(set);
}

void SkinsShop::EquipSkin(const std::shared_ptr<SkinData>& skin) {
    if (!skin) return;
    if (SkinsManager* manager = SkinsManager::instance()) manager->EquipSkinAndSave(skin);
    // Sent after the manager has stored the change, so listeners that ask it for the worn skin get
    // the new one. Without a manager the event is still sent.
    OnSkinChanged().Invoke(*skin);
}

void SkinsShop::EquipSet(const std::shared_ptr<SkinsSet>& set) {
    if (!set) return;
    if (SkinsManager* manager = SkinsManager::instance()) {
        manager->EquipSet(*set);
        manager->SaveEquippedSkins();
    }
    OnSkinSetChanged().Invoke(*set);
}

void SkinsShop::BuyCurrentSkin() {
    // Taken first: the events below may preview something else.
    const std::shared_ptr<SkinData> skin = currentSkin;
    const std::shared_ptr<SkinsSet> set = currentSet;
    SkinsManager* manager = SkinsManager::instance();
    if (skin && manager) {
        const int32_t have = PlayerCurrency::GetCardsCount(skin->skinRarity);
        const int32_t price = skin->cost;
        // An exact balance is enough. With 3 cards and a price of 5, the panel is told that 2 are
        // missing and nothing is spent or unlocked.
        if (have < price) {
            ShowNotEnoughCards(skin->skinRarity, price - have);
        } else {
            PlayerCurrency::TryConsumeCards(skin->skinRarity, price);
            manager->UnlockSkin(*skin);
            // Listeners run when the skin is already owned and saved but before it is worn;
            // OnSkinChanged follows from EquipSkin.
            OnSkinUnlocked().Invoke(*skin);
            EquipSkin(skin);
        }
    } else if (set && manager) {
        const int32_t have = PlayerCurrency::GetCardsCount(set->setRarity);
        // Covers only the members still locked, yet is paid in cards of the set's rarity, whatever
        // the rarity of each member.
        const int32_t price = set->GetPrice();
        if (have < price) {
            ShowNotEnoughCards(set->setRarity, price - have);
        } else {
            PlayerCurrency::TryConsumeCards(set->setRarity, price);
            manager->UnlockSet(*set);
            OnSetUnlocked().Invoke(*set);
            EquipSet(set);
        }
    }
    // Reached on every path, also after a shortage, so another attempt to buy needs a new preview
    // first.
    currentSkin = nullptr;
    currentSet = nullptr;
    HideBuyButton();
}

void SkinsShop::ResetPlaySkin() {
    if (skinsController) skinsController->EquipPlayerSkinSet();
}

void SkinsShop::HideBuyButton() {
    ShowBuyButton(false);
}

void SkinsShop::ShowBuyButton(bool shown) {
    if (buyButton) buyButton->SetActive(shown);
}

void SkinsShop::ShowNotEnoughCards(SkinRarity rarity, int32_t missing) {
    if (!notEnoughCardsPanelTemplate) {
        engine::Debug::LogError("SkinsShop: no not-enough-cards panel template");
        return;
    }
    // The panel is created under the shop's parent, which makes it a sibling of the shop and not
    // its child.
    engine::GameObject& panel =
        engine::Instantiate(notEnoughCardsPanelTemplate, transform().parent());
    if (INotEnoughCardsPanel* view = panel.GetComponent<INotEnoughCardsPanel>())
        view->Show(rarity, missing);
    else
        engine::Debug::LogError(
            "SkinsShop: the not-enough-cards panel template has no INotEnoughCardsPanel");
}
