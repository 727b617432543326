// The main menu's lootbox menu: the slots view, the shop view and the tab bar between them,
// made from templates when the menu is created and removed with it. It opens on the shop
// while the player holds no box, else on the slots.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/frontend/UI_LootBoxMenuTabs.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class UI_LootBoxEquipmentMenu;
class UI_LootboxShop;

class UI_LootBoxMenu : public engine::Behaviour {
public:
    using Tab = LootBoxMenuTab;

    engine::Template equipmentMenuTemplate;
    engine::Template shopTemplate;
    engine::Template tabsTemplate;
    engine::Ref<engine::Transform> viewsParent;  // where the two views go
    engine::Ref<engine::Transform> tabsParent;   // where the tab bar goes

    engine::Ref<UI_LootBoxEquipmentMenu> equipmentMenu;
    engine::Ref<UI_LootboxShop> shop;
    engine::Ref<UI_LootBoxMenuTabs> tabs;

    // Shows that tab's view and hides the other.
    void OpenTab(Tab tab);
    Tab CurrentTab() const { return current_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> made_[3];
    Tab current_ = Tab::Shop;
};
