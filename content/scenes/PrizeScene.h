// The career prize scene "SingleplayerPrizeScene": the riders of the last race on a podium in
// a floodlit stadium, in their finishing order and skins, the player's place banner, the
// prizes the race gave, and the buttons that lead on (continue, double the money through the
// rewarded video, try again after a lost race).
//
// By path: "PrizeScene" (StoryModePrizeSceneController, UI_PrizeSceneView), "Podium/Place1"
// … "Podium/Place4" (the riders), and under the canvas "PrizeCanvas": "PlaceBanner" (the
// banner made there), "Prizes" (the prize list made there, "Prizes/PrizeList"), "Buttons/Continue",
// "Buttons/Double", "Buttons/Restart".
#pragma once

namespace content {

inline constexpr const char* kPrizeCanvasName = "PrizeCanvas";

// Registers the scene (process-wide; again is harmless).
void RegisterPrizeScene();

}  // namespace content
