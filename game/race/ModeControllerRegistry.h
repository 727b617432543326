// Which controller the race controller adds for each game mode: a table with one entry per
// GameMode, in the enumeration's order, filled once at start by the modes (RegisterGameModes
// in game/modes, called by whatever sets up the race scenes), so that the race needs nothing
// from the layer above it. The table holds no race's choices: those travel in RaceData.
#pragma once
#include <array>
#include <cstddef>

#include "game/core/GameMode.h"

class StadiumGameController;

// Adds the mode's controller to the race controller's object and hands it the controller.
using ModeControllerInstaller = void (*)(StadiumGameController&);

struct ModeControllerEntry {
    GameMode mode;
    ModeControllerInstaller install;  // nullptr: the mode adds nothing
};

using ModeControllerTable = std::array<ModeControllerEntry, kAllGameModes.size()>;

// Every mode once, by number, as kAllGameModes lists them.
constexpr bool ModeControllerTableIsOrdered(const ModeControllerTable& table) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].mode != kAllGameModes[i].mode) return false;
    return true;
}

struct ModeControllerRegistry {
    // Fills the registry for the process. The same table again changes nothing; a different
    // one is logged as an error and ignored (the registry is filled once, not swapped per
    // race).
    static void Fill(const ModeControllerTable& table);
    static bool IsFilled();
    // The mode's installer; nullptr for a mode without a controller, an unknown value, or
    // before Fill.
    static ModeControllerInstaller Find(GameMode mode);
};
