// Scene "CharacterScene": the player's rider on a turntable beside the pages of the character
// screens. By path from its canvas "CharacterCanvas":
//   "TopPanel"          "BackButton", "Title" (UI_SetMenuTitle), "Money/Value", "Gems/Value"
//   "Stage"             where the pages stand (right of the rider in landscape, under it in
//                       portrait):
//     "StatsPanel"      UI_CharacterPanelBehaviour's panel: "Title", "Statistics/Content"
//                       (UI_GameplayStatisticsPanel's rows), "Buttons/Skills", "Buttons/Equipment",
//                       "Buttons/Skins"
//     "SkillsPage", "EquipmentPage"   "Grid/<Skill type>/Panel" (UI_SkillBehaviour)
//     "SkinsHub"        UI_CharacterSkinsBehaviour: "SetsPanel/Sets", "ElementsPanel/Helmets",
//                       ".../Outfits", ".../Bikes", ".../Traces"; the lists open as "SkinsList"
//   "RiderArea/Buy"     SkinsShop's buy button
//   "Tutorial"          UI_EquipmentTutorial: "Cover" with "Stage/EquipmentButton" and
//                       "Stage/EnginePanel/Slot/Panel"
// and the 3D objects "Turntable" (UI_ModelCylinderBehaviour) with "Rider" and "BikeStand".
#pragma once

namespace content {

inline constexpr const char* kCharacterCanvasName = "CharacterCanvas";

void RegisterCharacterScene();

}  // namespace content
