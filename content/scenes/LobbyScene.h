// The rivalry lobby scene "LocalMultiplayerLobby": the riders ride in to their spots in
// front of the stands, a name plate over each, the player's on a gold ring.
//
// By path from its canvas "LobbyCanvas":
//   "TopPanel/BackButton", "TopPanel/Title"     the way back, "RIVALRY"
//   "Status/Searching", "Status/Found"          "Looking for rivals", then "RIVALS FOUND!"
//                                               (the "match_players_found" tweens swap them)
//   "Waiting/Spinner<i>" (i = 1 … 3)           the spinner on rival i's spot, faded by
//                                               the "fade_spinner_<i>" tweens
//   "NamePlates/NamePlate"                      one plate per rider shown, over its head
// and "LocalMultiplayerLobby", the object with the lobby's controller; the riders
// "LobbyRider" (the player's with "LocalPlate" shown).
#pragma once

namespace content {

inline constexpr const char* kLobbyCanvasName = "LobbyCanvas";

void RegisterLobbyScene();

}  // namespace content
