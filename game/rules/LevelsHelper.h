// Per-mode and per-level rules that the race, the pause menu and the prize scene consult.
#pragma once
#include <concepts>

#include "game/career/LevelData.h"
#include "game/core/GameMode.h"

struct LevelsHelper {
    // SEMIBOSS and BOSS levels.
    static bool IsBossLevel(const LevelData& level) {
        return level.levelType == LevelType::SEMIBOSS || level.levelType == LevelType::BOSS;
    }

    // The pause menu's restart button and the prize scene's restart after a lost race.
    static bool IsRestartEnabled(GameMode mode) { return mode != GameMode::LocalMultiplayer; }
    // Whether opening the pause menu stops game time (the rivalry race runs on behind it).
    static bool IsPauseTimeEnabled(GameMode mode) { return mode != GameMode::LocalMultiplayer; }

    // The same for a race record (anything with a `gameMode`).
    template <class Race>
    requires requires(const Race& r) {
        { r.gameMode } -> std::convertible_to<GameMode>;
    }
    static bool IsRestartEnabled(const Race& raceData) {
        return IsRestartEnabled(raceData.gameMode);
    }
    template <class Race>
    requires requires(const Race& r) {
        { r.gameMode } -> std::convertible_to<GameMode>;
    }
    static bool IsPauseTimeEnabled(const Race& raceData) {
        return IsPauseTimeEnabled(raceData.gameMode);
    }

    // Laps of a race: the tutorial 1, local multiplayer 4, otherwise (career, training,
    // testing) 2 on a BASIC level and 4 on any other type, DEFAULT included.
    static int GetLapLimit(GameMode mode, LevelType levelType) {
        if (mode == GameMode::Tutorial) return 1;
        if (mode == GameMode::LocalMultiplayer) return 4;
        return levelType == LevelType::BASIC ? 2 : 4;
    }
};
