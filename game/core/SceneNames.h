// The names under which the game's scenes are registered and loaded. Stadium scenes are named
// by the level data ("Stadium_001") and are not listed here.
#pragma once
#include <string_view>

namespace SceneNames {
inline constexpr std::string_view LoadingScene = "LoadingScene";  // the start scene
inline constexpr std::string_view SelectAvatarAndNicknameScene = "SelectAvatarAndNicknameScene";
inline constexpr std::string_view StadiumTutorial = "Stadium_Tutorial";  // the drive tutorial
inline constexpr std::string_view MainMenu = "MainMenu";
inline constexpr std::string_view CharacterScene = "CharacterScene";
inline constexpr std::string_view OpenLootboxScene = "OpenLootboxScene";
inline constexpr std::string_view SingleplayerPrizeScene = "SingleplayerPrizeScene";
inline constexpr std::string_view LocalMultiplayerLobby = "LocalMultiplayerLobby";
}  // namespace SceneNames
