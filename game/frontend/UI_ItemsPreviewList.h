// A list of item views made from a list of items: one view per item, in order, from the
// template of the item's kind, under the content rectangle. Kinds without a template are
// left out with a warning.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/economy/ItemInfo.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine
class UI_Item;

// The view template of one item kind.
struct ItemPreviewTemplate {
    ItemType itemType = ItemType::XP;
    engine::Template itemTemplate;  // its root carries a UI_Item
};

class UI_ItemsPreviewList : public engine::Behaviour {
public:
    std::vector<ItemPreviewTemplate> itemsTemplates;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::ScrollRect> scrollRect;  // may be absent
    std::vector<engine::Ref<UI_Item>> panelItems;  // the views made, in item order

    // Removes the views made before, then makes one per item, initialised with it, and
    // scrolls back to the start.
    void ShowItemsList(const std::vector<ItemInfo>& items);
    // Initialises again every view of that kind with the item it holds.
    void UpdateItemType(ItemType kind);
    // The same with new values: view i (made from items[i]) takes items[i].
    void UpdateItemType(ItemType kind, const std::vector<ItemInfo>& items);

    // The template of that kind; nullptr when there is none.
    const engine::Template* TemplateOf(ItemType kind) const;

protected:
    // Removes every view made.
    void ClearItems();
    // The view of one item under `parent`; nullptr (and a warning) for a kind without a
    // template.
    UI_Item* MakeItemView(const ItemInfo& item, engine::Transform& parent);
    void ScrollToStart();

    // Placeholders or views made, in item order (what ClearItems removes).
    std::vector<engine::Ref<engine::GameObject>> madeObjects_;
};
