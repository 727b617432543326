// The drive tutorial's stadium, "Stadium_Tutorial": whatever race record was left before it
// (a career race, a practice, none), the scene carries its own, in mode Tutorial, so the race
// controller adds TutorialGameController, and its HUD gets the lesson's tips
// (DriveTutorialHud). The start-up flow, the nickname scene and the options' tutorial button
// all load it by name.
#pragma once
#include <string_view>

#include "game/race/RaceData.h"

namespace content {

bool IsDriveTutorialScene(std::string_view sceneName);

// The tutorial's race record in RaceData::Shared(): mode Tutorial, the tutorial world
// ("Levels/TutorialWorld") and its one level, no bots, the given player model. Without the
// world's data the level is a plain one in this stadium.
void FillDriveTutorialRace(PlayerModel playerModel);

}  // namespace content
