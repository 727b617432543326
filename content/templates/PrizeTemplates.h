// The pieces of the career prize scene ("SingleplayerPrizeScene"), drawn with the procedural
// art of content/art; every word comes from the language files. Object names are stable:
//
//   PlaceBanner(place), DisqualificationBanner(type)   "PlaceBanner": "Ribbon/Title",
//                       "Medal" (or "Emblem"); a panel animation the view fades in
//   PrizeList(podium)   "PrizeList" ("LostPrizeList" after a lost race): "Panel/Title", "Panel/Viewport/Content" holding one
//                       "Item_Placeholder" per prize with its item view inside
//   ItemView(kind)      "Item": "Card", "Icon", "Value" (the amount), "Name" (the kind's word)
//   PodiumRider(place)  "Place<place>": the rider on the bike under "Model" (skins applied by
//                       its DriverSkinsController), "FirstCup" and "OtherCup", the Animator
//                       whose triggers "1st" … "4th" the PodiumAnimationController fires
#pragma once
#include <vector>

#include "engine/core/Runtime.h"
#include "game/core/DisqualificationType.h"
#include "game/frontend/UI_ItemsPreviewList.h"

namespace content {

struct PrizeTemplates {
    static engine::Template PlaceBanner(int place);
    static engine::Template DisqualificationBanner(DisqualificationType type);
    // The list of a podium place (gold frame) or of a lost race (plain frame).
    static engine::Template PrizeList(bool podium);
    static engine::Template ItemView(ItemType kind);
    // The item views of every kind a race, a level or a lootbox may give.
    static std::vector<ItemPreviewTemplate> ItemViews();
    static engine::Template PodiumRider(int place);
};

}  // namespace content
