// The mode controllers of the game, one entry per GameMode, and the one call that hands them
// to the race (ModeControllerRegistry). Called once at start by whatever sets up the race
// scenes, not from a static initialiser, which a static library may drop.
#pragma once
#include "game/race/ModeControllerRegistry.h"

// The table the race controller dispatches on; modes without a controller yet add nothing.
const ModeControllerTable& GameModeControllers();
// Fills ModeControllerRegistry with GameModeControllers(); again changes nothing.
void RegisterGameModes();
