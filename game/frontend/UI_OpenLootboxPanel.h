// The prize view of the opening scene: the chest model of the box's type on its spot, the
// prize card that comes out of it and the prize's description (its kind and amount), each
// made from the template of the item's kind; and the wear and open-next buttons.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/core/LootBoxType.h"
#include "game/frontend/UI_ItemsPreviewList.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine
class OpenChestModel;
class UI_Item;

class UI_OpenLootboxPanel : public engine::Behaviour {
public:
    engine::Template commonChestTemplate;
    engine::Template epicChestTemplate;
    engine::Template legendaryChestTemplate;
    engine::Ref<engine::Transform> chestSpawnPoint;
    std::vector<ItemPreviewTemplate> cardTemplates;         // by item kind
    std::vector<ItemPreviewTemplate> descriptionTemplates;  // by item kind
    engine::Ref<engine::Transform> cardParent;
    engine::Ref<engine::Transform> prizeDescription;  // the description area
    engine::Ref<engine::Button> wearButton;
    engine::Ref<engine::Button> openNextButton;

    engine::Ref<OpenChestModel> chest;
    engine::Ref<UI_Item> card;
    engine::Ref<UI_Item> description;

    // The chest of that type on the spot; nullptr without a template.
    OpenChestModel* SpawnChest(LootBoxType type);
    UI_Item* ShowCard(const ItemInfo& item);
    UI_Item* ShowDescription(const ItemInfo& item);
    // The card and the description show the item again (a doubled value).
    void RefreshItem(const ItemInfo& item);

private:
    static UI_Item* Make(const std::vector<ItemPreviewTemplate>& templates, const ItemInfo& item,
                         engine::Transform* parent, engine::Ref<UI_Item>& slot);
};
