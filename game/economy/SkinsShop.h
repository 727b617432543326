// The rules of the skins screen: previewing a skin or set on the screen's model, wearing it
// when owned, and buying it with cards of its rarity. At most one exists: a second one
// destroys itself when created. The screen itself (buttons, lists) is built elsewhere.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/economy/DriverSkinsController.h"
#include "game/economy/SkinsSet.h"

class SkinsShop : public engine::Behaviour {
public:
    engine::Ref<DriverSkinsController> skinsController;  // the preview model
    engine::Ref<engine::GameObject> buyButton;           // shown while a locked skin is previewed
    // Instantiated when a purchase lacks cards; its root carries an INotEnoughCardsPanel.
    engine::Template notEnoughCardsPanelTemplate;
    std::shared_ptr<SkinData> currentSkin;  // being previewed, or null
    std::shared_ptr<SkinsSet> currentSet;   // being previewed, or null

    // The live shop, or nullptr.
    static SkinsShop* Instance();

    // The events belong to the current engine::Runtime.
    static engine::Event<SkinData&>& OnSkinUnlocked();
    static engine::Event<SkinsSet&>& OnSetUnlocked();
    static engine::Event<SkinData&>& OnSkinChanged();
    static engine::Event<SkinsSet&>& OnSkinSetChanged();

    // Dresses the preview model in the worn skins with this one on top. A locked one shows
    // the buy button; an owned one hides it and is worn at once (saved).
    void EquipPreview(const std::shared_ptr<SkinData>& skin);
    void EquipPreview(const std::shared_ptr<SkinsSet>& set);

    // Wear and save, then raise OnSkinChanged / OnSkinSetChanged.
    static void EquipSkin(const std::shared_ptr<SkinData>& skin);
    static void EquipSet(const std::shared_ptr<SkinsSet>& set);

    // Buys what is previewed with cards of its rarity: a set costs only its locked members.
    // Too few cards open the not-enough-cards panel with the missing count and spend
    // nothing. Either way the preview is cleared and the buy button hidden.
    void BuyCurrentSkin();
    // Dresses the preview model in the worn skins again (leaving the screen).
    void ResetPlaySkin();
    void HideBuyButton();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowBuyButton(bool shown);
    void ShowNotEnoughCards(SkinRarity rarity, int32_t missing);
};
