// The replays and ghost laps kept in the data folder's "Replays": the last race ridden
// ("LastRace.replay"), the best race of each level in each mode ("Best_Race_<level>.replay",
// "Best_Training_<level>.replay") and the best lap of each level ("Ghost_<level>.json").
// Every write is atomic; a damaged file met on the way is kept as "<name>.bad" and replaced.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "game/core/GameMode.h"
#include "game/replay/GhostLap.h"
#include "game/replay/RaceReplay.h"

struct ReplayFiles {
    static std::filesystem::path Folder();
    static std::filesystem::path LastRace();
    static std::filesystem::path BestRace(int levelID, GameMode mode);
    static std::filesystem::path Ghost(int levelID);

    // Whether `a` is a better race than `b`: ridden to the end beats disqualified, then the
    // better place, then the shorter time.
    static bool IsBetter(const RaceReplay& a, const RaceReplay& b);

    // Writes the race as the last one, as its level's best when it beats the kept one, and
    // its best lap as the level's ghost when it is faster than the kept one.
    static void Keep(const RaceReplay& replay, const GhostLap* bestLap);

    // The replay in that file; a missing, damaged or other-version file gives the reason.
    static ReplayReadResult Read(const std::filesystem::path& path);
    // The level's ghost lap; nullopt when there is none or it cannot be used (logged).
    static std::optional<GhostLap> ReadGhost(int levelID);
};
