// The race HUD of every stadium scene and the panels it opens, drawn with the procedural art
// of content/art; every word comes from the language files. Object names are stable (tests
// and scenes find them by path).
//
// The HUD canvas "GAME_ROOM_UI" (scaled from 1920 x 1080, matching width on screens narrower
// than 16:9, height on wider ones) carries UI_GameRoomController, and under it:
//   "RaceInfo"                    UI_RaceInfo and RaceInfo
//     "LapTime"                   the laps-and-time display (its CanvasGroup)
//       "LapLabel", "Laps", "TimeLabel", "Time"
//     "Place"                     the place display (its CanvasGroup, faded in at the start)
//       "PlaceLabel", "Place1" … "Place4" (each "Medal" and "Text")
//   "PauseButton"                 opens the pause menu (as the back key does)
//   "Warnings"                    the off-track and wrong-way warnings' factory
//   "ResultPanels"                RaceResultPanelsFactory
//   "LastLap"                     the last-lap banner while it shows ("Content/Title")
// The race controller adds its tachometer, countdown and steering pieces under it too.
//
// Panels made at the top level of the scene, each with its own canvas:
//   "LevelTypeBanner"   before the countdown: "Panel/Emblem", "Panel/Ribbon/Title",
//                       "Panel/Text", "Panel/Laps"
//   "RaceResultPanel"   (tag "RaceResultPanel") the place ("Panel/Ribbon/Title",
//                       "Panel/Medal", "Panel/Stars/Star1…3") or the disqualification
//                       ("Panel/Ribbon/Title", "Panel/Emblem", "Panel/Reason/Text")
//   "PauseMenu"         "Shadow", and "OptionsPanel" with "Title", "Buttons/Resume",
//                       "Buttons/Restart", "Buttons/Menu", "Music", "Sound"
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/core/DisqualificationType.h"
#include "game/core/LevelType.h"

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kGameRoomUIName = "GAME_ROOM_UI";
inline constexpr const char* kRaceResultPanelTag = "RaceResultPanel";

struct GameRoomHud {
    // The HUD canvas with its controller, readouts, pause button, warnings and the result
    // panels' factory, every template set.
    static engine::GameObject& Build();

    static engine::Template PauseMenu();
    static engine::Template LastLapBanner();
    // The banner of a level type (BASIC, SEMIBOSS, BOSS; DEFAULT shows as BASIC).
    static engine::Template LevelTypeBanner(LevelType type);
    static engine::Template PlacePanel(int place);
    static engine::Template DisqualificationPanel(DisqualificationType type);
    // The training's finish panel: "TrainingFinishPanel" with "Window/Title",
    // "Window/YourTime", "Window/Time", "Window/Restart" and "Window/Menu".
    static engine::Template TrainingFinishPanel();

    // Names of every sprite the HUD and its panels draw.
    static const std::vector<std::string_view>& SpriteNames();
    // Paints them now (while a scene loads) rather than on the frame a panel first shows; their
    // pixels wait in the cache until then.
    static void WarmArt();
};

}  // namespace content
