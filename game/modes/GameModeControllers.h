// The mode controllers of the game, one entry per GameMode, and the one call that hands them
// to the race (ModeControllerRegistry). Called once at start by whatever sets up the race
// scenes, not from a static initialiser, which a static library may drop.
#pragma once
#include "game/race/ModeControllerRegistry.h"
#include "game/race/RaceData.h"

// The table the race controller dispatches on; modes without a controller yet add nothing.
const ModeControllerTable& GameModeControllers();
// Fills ModeControllerRegistry with GameModeControllers(); again changes nothing.
void RegisterGameModes();

// Fills the run's RaceData for a race on a career level, as choosing it on the map does: the
// mode, the level's world and the level, the player model, and for a career race
// (StoryMode) three bots dealt by the roster; a training rides alone. False (logged,
// RaceData untouched) for a level no world holds.
bool SetUpLevelRace(int levelID, GameMode mode, PlayerModel playerModel = PlayerModel::Device);
