// The chest screens, drawn with the procedural art of content/art; every word comes from the
// language files. Object names are stable:
//
//   LootBoxMenu          "LootBoxMenu": "Tabs" ("Tabs/Shop", "Tabs/Equipment") and "Views"
//                        holding "Slots" ("Slots/Grid/Slot<id>" for ids 1..4, 0) and "Shop"
//                        ("Shop/Grid/Offer_<name>")
//   a slot               "Chest" (the chest image), "Empty", "Status/<panel>" where panel is
//                        "TimeLocked", "TimeUnboxing", "ReadyToOpen" or "MoneyUnboxing", each
//                        with "Time" or "Price" where it shows one
//   PreviewPanel(type)   "LootboxPreview": "Window/Title", "Window/Close",
//                        "Window/Prizes/Viewport/Content" (one item view per prize, its
//                        "Chance" under the card), "Window/Actions/<Unlock|Skip|Open|Buy>" with
//                        "Time" and "Price" labels
//   ChestsNotice         "ChestsNotice": "Count"
//   PrizeCard(kind), PrizeDescription(kind)   the opening scene's card and description
//   ChestModel(type)     the 3D chest with its OpenChestModel
#pragma once
#include <vector>

#include "engine/core/Runtime.h"
#include "game/core/LootBoxType.h"
#include "game/frontend/UI_ItemsPreviewList.h"

namespace engine {
class Transform;
}
class UI_ChestsNotifications;

namespace content {

struct LootboxTemplates {
    static engine::Template LootBoxMenu();
    static engine::Template PreviewPanel(LootBoxType type);
    // The item views of a prize list, each with its chance label.
    static std::vector<ItemPreviewTemplate> PreviewItemViews();
    static std::vector<ItemPreviewTemplate> PrizeCards();
    static std::vector<ItemPreviewTemplate> PrizeDescriptions();
    static engine::Template ChestModel(LootBoxType type);
    // The notice on the main menu's chests tab, made under `tab`.
    static UI_ChestsNotifications& ChestsNotice(engine::Transform& tab);
    // The icons the item icon table names ("Icons/Money", ...), for the current runtime.
    static void RegisterItemIcons();
};

}  // namespace content
