// Completes a stadium scene for racing: the race controller with its clock, the starting line
// with its two checkpoints, and the bike templates. Installed as a stadium scene hook, so every
// stadium built afterwards holds a race that starts when the scene starts.
#pragma once

namespace engine {
class Scene;
}

namespace content {

struct StadiumDescription;

inline constexpr const char* kRaceControllerName = "RACE_CONTROLLER";

// What the hook does to a freshly built stadium scene.
void AddRaceToStadium(engine::Scene& scene, const StadiumDescription& description);
// Registers the game's mode controllers, the stadium scenes (once) and the hook that adds the
// race to them.
void InstallRaceScenes();

}  // namespace content
