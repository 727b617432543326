/*
 * Builds item views from templates and refreshes them in place. ShowItemsList clears the old views
 * and makes new ones through MakeItemView; the UpdateItemType overloads then work on panelItems
 * without making anything. Because kinds without a template get no view, view and item indexes can
 * differ, and code pairing them must skip the same items.
 */
#include "game/frontend/UI_ItemsPreviewList.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/frontend/UI_Item.h"

const engine::Template* UI_ItemsPreviewList::TemplateOf(ItemType kind) const {
    // An entry of the right kind with an empty template is passed over, so a later one can still
    // match. The pointer leads into itemsTemplates and lasts only while that list is unchanged.
    for (const ItemPreviewTemplate& entry : itemsTemplates)
        if (entry.itemType == kind && entry.itemTemplate) return &entry.itemTemplate;
    return nullptr;
}

void UI_ItemsPreviewList::ClearItems() {
    for (const engine::Ref<engine::GameObject>& made : madeObjects_)
        if (made) engine::Object::Destroy(made.get());
    madeObjects_.clear();
    panelItems.clear();
}

UI_Item* UI_ItemsPreviewList::MakeItemView(const ItemInfo& item, engine::Transform& parent) {
    const engine::Template* t = TemplateOf(item.itemType);
    if (!t) {
        engine::Debug::LogWarning("No item view for item type " + ItemTypeName(item.itemType));
        return nullptr;
    }
    engine::GameObject& made = engine::Instantiate(*t, &parent);
    UI_Item* view = made.GetComponentInChildren<UI_Item>(true);
    // A template without a UI_Item gets a bare one on its root, so the item is still held and
    // counted.
    if (!view) view = &made.AddComponent<UI_Item>();
    view->InitializeItem(item);
    // Only panelItems is filled here; the caller must add the object to madeObjects_, or
    // ClearItems will not destroy it.
    panelItems.emplace_back(view);
    return view;
}

void UI_ItemsPreviewList::ScrollToStart() {
    if (scrollRect) scrollRect->SetNormalizedPosition({0.0f, 1.0f});
}

void UI_ItemsPreviewList::ShowItemsList(const std::vector<ItemInfo>& items) {
    ClearItems();
    if (!content) return;
    for (const ItemInfo& item : items)
        if (UI_Item* view = MakeItemView(item, content->transform())) madeObjects_.emplace_back(&view->gameObject());
    ScrollToStart();
}

void UI_ItemsPreviewList::UpdateItemType(ItemType kind) {
    for (const engine::Ref<UI_Item>& view : panelItems)
        if (view && view->item.itemType == kind) view->InitializeItem(view->item);
}

void UI_ItemsPreviewList::UpdateItemType(ItemType kind, const std::vector<ItemInfo>& items) {
    // Views are made in item order, skipping kinds without a template; match them up again.
    size_t viewIndex = 0;
    for (const ItemInfo& item : items) {
        // For items A, B, C where B has no template, the views are A and C: B must not advance
        // viewIndex, or C would be paired wrongly.
        if (!TemplateOf(item.itemType)) continue;
        if (viewIndex >= panelItems.size()) break;
        UI_Item* view = panelItems[viewIndex++].get();
        if (view && item.itemType == kind) view->InitializeItem(item);
    }
}
