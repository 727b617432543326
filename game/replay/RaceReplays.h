// Where replays meet the race: every career race and training gets a ReplayRecorder, a
// replay's race gets its ReplayPlayer. Install once per engine run, before the first race
// scene (the game at start, tests in their World).
#pragma once
#include <string>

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
// with the reason in `why`, when there is none that can be played.
bool WatchLastRace(std::string* why = nullptr);
// Runs the frames of `realSeconds` of the viewer's time: the replay's recorded frames while
// one is watched (drawn only the last of a run ahead), otherwise one frame of that time.
void RunFrames(engine::Runtime& runtime, double realSeconds);

}  // namespace RaceReplays
