// The menu scenes: "MainMenu" and the rivalry lobby "LocalMultiplayerLobby" (built in
// LobbyScene.h). "CharacterScene" is built in CharacterScene.h.
//
// "MainMenu", by path from its canvas "MainMenuCanvas":
//   "TopPanel"                        UI_TopPanelBehaviour
//     "BackButton", "StarsCounter" (with "Value"), "Money/Value", "Gems/Value", "Options"
//   "SubMenu"                         where the controller puts the sub-menu shown
//   "BottomPanel"                     UI_BotPanelBehaviour
//     "Tabs/Character", "Tabs/Career", "Tabs/Rivalry", "Tabs/Chests"   the tabs (Buttons),
//     each with "Active" and "Inactive" looks; "Tabs/Character/Level" the player-level badge
//   "Cover"                           UI_MainMenuCover, on a canvas above the rest
// and "MainMenu", the object with UI_MainMenuController.
#pragma once

namespace content {

inline constexpr const char* kMainMenuCanvasName = "MainMenuCanvas";

void RegisterMenuScenes();

// The managers the menus read, made now (awake) unless they exist: the save, the global
// settings, the language, the career progress, the lootboxes, the connectivity watch, the
// audio controller and the problem panels' factory.
void StartMenuManagers();

}  // namespace content
