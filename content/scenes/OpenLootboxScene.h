// Scene "OpenLootboxScene": a chest on a floodlit stage in the stadium at night; the chest
// opens, the prize card comes out, and the wear, double, open-next and continue buttons
// (OpenChestSceneController). Object names are stable:
//
//   "OpenLootboxCanvas/SpeedUp" (with "Hint"), "OpenLootboxCanvas/Reveal" (the animated panel:
//   "Title", "CardSpot" holding "PrizeCard", "DescriptionSpot" holding "Description", and
//   "Wear"), "OpenLootboxCanvas/Buttons/<Double|OpenNext|Continue>"; "Stage/ChestSpot/Chest".
#pragma once

namespace content {

inline constexpr const char* kOpenLootboxCanvasName = "OpenLootboxCanvas";

void RegisterOpenLootboxScene();

}  // namespace content
