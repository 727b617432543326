/*
 * Builds the prize view from templates. SpawnChest places the chest, while ShowCard and
 * ShowDescription share Make, which picks a template by item type and keeps the result in the
 * reference it is given. A new chest or view replaces the one held before, and RefreshItem refills
 * the views now held.
 */
#include "game/frontend/UI_OpenLootboxPanel.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/frontend/OpenChestModel.h"
#include "game/frontend/UI_Item.h"

OpenChestModel* UI_OpenLootboxPanel::SpawnChest(LootBoxType type) {
    // Any type other than LEGENDARY or EPIC gets the common chest.
    const engine::Template& model = type == LootBoxType::LEGENDARY ? legendaryChestTemplate
                                    : type == LootBoxType::EPIC    ? epicChestTemplate
                                                                   : commonChestTemplate;
    // Tested before the old chest is destroyed, so a missing template leaves it standing.
    if (!model) return nullptr;
    if (chest) engine::Object::Destroy(chest->gameObject());
    engine::GameObject& made = engine::Instantiate(model, chestSpawnPoint ? chestSpawnPoint.get() : &transform());
    chest = made.GetComponentInChildren<OpenChestModel>(true);
    // A model without the component gets one on its root, so the caller still receives a chest.
    if (!chest) chest = &made.AddComponent<OpenChestModel>();
    return chest.get();
}

UI_Item* UI_OpenLootboxPanel::Make(const std::vector<ItemPreviewTemplate>& templates, const ItemInfo& item,
                                   engine::Transform* parent, engine::Ref<UI_Item>& slot) {
    const engine::Template* found = nullptr;
    // The first entry of the type with a usable template wins; entries with an empty template are
    // passed over.
    for (const ItemPreviewTemplate& entry : templates)
        if (entry.itemType == item.itemType && entry.itemTemplate) found = found ? found : &entry.itemTemplate;
    // Leaves before the old view is destroyed, so an item type without a template keeps the
    // previous one on screen.
    if (!found) {
        engine::Debug::LogWarning("No prize view for item type " + ItemTypeName(item.itemType));
        return nullptr;
    }
    if (slot) engine::Object::Destroy(slot->gameObject());
    engine::GameObject& made = engine::Instantiate(*found, parent);
    UI_Item* view = made.GetComponentInChildren<UI_Item>(true);
    if (!view) view = &made.AddComponent<UI_Item>();
    view->InitializeItem(item);
    // This is the caller's card or description member, which RefreshItem and the next Make call
    // rely on.
    slot = view;
    return view;
}

UI_Item* UI_OpenLootboxPanel::ShowCard(const ItemInfo& item) {
    return Make(cardTemplates, item, cardParent ? cardParent.get() : &transform(), card);
}

UI_Item* UI_OpenLootboxPanel::ShowDescription(const ItemInfo& item) {
    return Make(descriptionTemplates, item, prizeDescription ? prizeDescription.get() : &transform(), description);
}

void UI_OpenLootboxPanel::RefreshItem(const ItemInfo& item) {
    if (card) card->InitializeItem(item);
    if (description) description->InitializeItem(item);
}
