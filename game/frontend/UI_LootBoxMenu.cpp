/*
 * Builds the views and the tab bar in Awake, picks the first view in Start, and from then on
 * switches views as the bar reports a chosen tab. OpenTab changes only the views, not the marks on
 * the bar. made_ keeps the root of each instantiated template, while the typed references point to
 * components somewhere inside them.
 */
#include "game/frontend/UI_LootBoxMenu.h"

#include "engine/core/GameObject.h"
#include "game/economy/LootBoxesManager.h"
#include "game/frontend/UI_LootBoxEquipmentMenu.h"
#include "game/frontend/UI_LootboxShop.h"

void UI_LootBoxMenu::Awake() {
    engine::Transform* views = viewsParent ? viewsParent.get() : &transform();
    engine::Transform* bar = tabsParent ? tabsParent.get() : &transform();
    if (equipmentMenuTemplate) {
        engine::GameObject& made = engine::Instantiate(equipmentMenuTemplate, views);
        made_[0] = made;
        equipmentMenu = made.GetComponentInChildren<UI_LootBoxEquipmentMenu>(true);
    }
    if (shopTemplate) {
        engine::GameObject& made = engine::Instantiate(shopTemplate, views);
        made_[1] = made;
        shop = made.GetComponentInChildren<UI_LootboxShop>(true);
    }
    if (tabsTemplate) {
        engine::GameObject& made = engine::Instantiate(tabsTemplate, bar);
        made_[2] = made;
        tabs = made.GetComponentInChildren<UI_LootBoxMenuTabs>(true);
    }
    if (tabs) {
        engine::Ref<UI_LootBoxMenu> self(this);
        tabs->onTabChosen += [self](Tab tab) {
            if (self) self->OpenTab(tab);
        };
    }
}

void UI_LootBoxMenu::Start() {
    LootBoxesManager* manager = LootBoxesManager::instance();
    // Without a manager the player counts as holding no box, so the shop opens.
    const bool anyBox = manager && !manager->GetLootBoxesInInventory().empty();
    const Tab first = anyBox ? Tab::Equipment : Tab::Shop;
    OpenTab(first);
    // MarkSelected raises no event, so the view has to be opened by the separate call above.
    if (tabs) tabs->MarkSelected(first);
}

void UI_LootBoxMenu::OpenTab(Tab tab) {
    current_ = tab;
    if (equipmentMenu) equipmentMenu->gameObject().SetActive(tab == Tab::Equipment);
    if (shop) {
        if (tab == Tab::Shop)
            shop->Show();
        else
            shop->Hide();
    }
}

void UI_LootBoxMenu::OnDestroy() {
    // The roots are destroyed one by one because they may hang under parents outside this object.
    for (engine::Ref<engine::GameObject>& made : made_) {
        if (made) engine::Object::Destroy(*made);
        made = nullptr;
    }
}
