// Where replays meet the race: every career race and training gets a ReplayRecorder, a
// replay's race gets its ReplayPlayer. Install once per engine run, before the first race
// scene (the game at start, tests in their World).
#pragma once
#include <optional>
#include <string>

#include "game/core/GameMode.h"
#include "game/replay/ReplaySession.h"

class StadiumGameController;

namespace engine {
class Runtime;
}

namespace RaceReplays {

void Install();
bool IsInstalled();
// What Install hands the race controller's set-up; public for the tests' own set-ups.
void OnRaceSetUp(StadiumGameController& controller);
// Watches the last race ridden (the one of this scene, kept now if it has just ended). False,
// with the reason in `why`, when there is none that can be played. With `back`, the watching
// goes back there when the replay has ended.
bool WatchLastRace(std::string* why = nullptr, std::optional<ReplayReturn> back = std::nullopt);
// Whether the race ridden last in this run was kept, and was one of that mode and level: the
// last race's file is then that race (a race that could not be kept leaves an older one there).
bool LastRaceKept(GameMode mode, int levelID);
// Runs the frames of `realSeconds` of the viewer's time: the replay's recorded frames while
// one is watched (drawn only the last of a run ahead), otherwise one frame of that time.
void RunFrames(engine::Runtime& runtime, double realSeconds);

}  // namespace RaceReplays
