/*
 * Presents one skin or one set, with `haveSkinData` choosing which of the two pointers every
 * method reads. Initialize stores the item and calls Refresh, which draws either the locked look
 * with its card count or the owned look with its worn state. A press only hands the item to
 * SkinsShop; the button's own look changes when the shop's events come back. Those handlers
 * compare the event's item by address and use `isSkinEquiped`, the worn state remembered from the
 * last Refresh.
 */
#include "game/frontend/UI_SkinButton.h"

#include "engine/core/GameObject.h"
#include "game/core/LanguageController.h"
#include "game/core/StringFormater.h"
#include "game/core/TextIdentifiers.h"
#include "game/economy/ArtLibrary.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/SkinsManager.h"
#include "game/economy/SkinsShop.h"

void UI_SkinButton::Initialize(const std::shared_ptr<SkinData>& skin) {
    skinData = skin;
    // Dropping the other pointer keeps a reused button from holding on to the set it showed
    // before.
    setData = nullptr;
    haveSkinData = true;
    Refresh();
}

void UI_SkinButton::Initialize(const std::shared_ptr<SkinsSet>& set) {
    setData = set;
    skinData = nullptr;
    haveSkinData = false;
    Refresh();
}

// A button without its item counts as not owned.
bool UI_SkinButton::IsOwned() const {
    return haveSkinData ? skinData && skinData->isUnlocked : setData && setData->IsUnlocked();
}

void UI_SkinButton::Refresh() {
    // Nothing is drawn until the pointer picked by haveSkinData is set, as when the button is
    // enabled before Initialize.
    if (haveSkinData ? !skinData : !setData) return;
    if (previewImage) {
        previewImage->sprite = ArtLibrary::FindSprite(haveSkinData ? skinData->previewImage : setData->previewImage);
        previewImage->preserveAspect = true;
    }
    const SkinsManager* manager = SkinsManager::instance();
    if (!IsOwned()) {
        // Must be cleared here too, because the event handlers read it to decide whether this
        // button needs a full redraw.
        isSkinEquiped = false;
        RefreshCost();
        if (skinMark) skinMark->SetVisible(false);
        if (skinLabel) skinLabel->SetWorn(false);
        if (skinBackground) skinBackground->SetWorn(false);
        if (lockedImage) lockedImage->SetActive(true);
        if (costPanel) costPanel->SetActive(true);
        if (stateText) stateText->gameObject().SetActive(false);
        return;
    }
    // Without a manager an owned item is drawn as not worn.
    isSkinEquiped = manager && (haveSkinData ? manager->IsSkinEquipped(*skinData) : manager->IsSetEquipped(*setData));
    if (skinMark) {
        skinMark->SetVisible(true);
        skinMark->SetWorn(isSkinEquiped);
    }
    if (skinLabel) skinLabel->SetWorn(isSkinEquiped);
    if (skinBackground) skinBackground->SetWorn(isSkinEquiped);
    if (lockedImage) lockedImage->SetActive(false);
    if (costPanel) costPanel->SetActive(false);
    if (stateText) {
        stateText->gameObject().SetActive(true);
        if (const LanguageController* language = LanguageController::instance())
            stateText->text = language->GetStringWithNewLinesAndSpaces(
                isSkinEquiped ? TextIdentifiers::Id("Skins_Worn") : TextIdentifiers::Id("Skins_Wear"));
    }
}

void UI_SkinButton::RefreshCost() {
    if (!costText || IsOwned()) return;
    const SkinRarity rarity = haveSkinData ? skinData->skinRarity : setData->setRarity;
    const int32_t price = haveSkinData ? skinData->cost : setData->GetPrice();
    // Cards are counted per rarity: 12 cards of the item's rarity against a price of 20 show
    // "12/20".
    costText->text = StringFormater::Format("{0}/{1}", PlayerCurrency::GetCardsCount(rarity), price);
}

// Owned and locked items take the same path; the pointer's type picks the skin or the set
// overload.
void UI_SkinButton::OnPressed() {
    SkinsShop* shop = SkinsShop::Instance();
    if (!shop) return;
    if (haveSkinData)
        shop->EquipPreview(skinData);
    else
        shop->EquipPreview(setData);
}

void UI_SkinButton::OnEnable() {
    // The flag keeps the four handlers from being added twice, which would run each of them twice
    // per event.
    if (listening_) return;
    listening_ = true;
    SkinsShop::OnSkinUnlocked() += engine::Delegate<void(SkinData&)>::Bind<&UI_SkinButton::OnSkinUnlocked>(this);
    SkinsShop::OnSetUnlocked() += engine::Delegate<void(SkinsSet&)>::Bind<&UI_SkinButton::OnSetUnlocked>(this);
    SkinsShop::OnSkinChanged() += engine::Delegate<void(SkinData&)>::Bind<&UI_SkinButton::OnSkinChanged>(this);
    SkinsShop::OnSkinSetChanged() +=
        engine::Delegate<void(SkinsSet&)>::Bind<&UI_SkinButton::OnSkinSetChanged>(this);
    // Catches up with unlocks and changes that happened while the button was not listening.
    Refresh();
}

void UI_SkinButton::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    SkinsShop::OnSkinUnlocked() -= engine::Delegate<void(SkinData&)>::Bind<&UI_SkinButton::OnSkinUnlocked>(this);
    SkinsShop::OnSetUnlocked() -= engine::Delegate<void(SkinsSet&)>::Bind<&UI_SkinButton::OnSetUnlocked>(this);
    SkinsShop::OnSkinChanged() -= engine::Delegate<void(SkinData&)>::Bind<&UI_SkinButton::OnSkinChanged>(this);
    SkinsShop::OnSkinSetChanged() -=
        engine::Delegate<void(SkinsSet&)>::Bind<&UI_SkinButton::OnSkinSetChanged>(this);
}

// The button of the unlocked skin, or one last drawn as worn, is rebuilt. The others only rewrite
// their card count, which an unlock can change for items of the same rarity.
void UI_SkinButton::OnSkinUnlocked(SkinData& skin) {
    if ((haveSkinData && skinData.get() == &skin) || isSkinEquiped)
        Refresh();
    else
        RefreshCost();
}

void UI_SkinButton::OnSetUnlocked(SkinsSet& set) {
    if ((!haveSkinData && setData.get() == &set) || isSkinEquiped)
        Refresh();
    else
        RefreshCost();
}

// If helmet A was worn and B is put on, B's button matches by address and A's passes through
// isSkinEquiped, so both ask the manager again. A button that is neither skips the work.
void UI_SkinButton::OnSkinChanged(SkinData& skin) {
    if ((haveSkinData && skinData.get() == &skin) || isSkinEquiped) Refresh();
}

void UI_SkinButton::OnSkinSetChanged(SkinsSet& set) {
    if ((!haveSkinData && setData.get() == &set) || isSkinEquiped) Refresh();
}
