// What turns a laid-out stadium into one worth looking at in the window: the art's dirt, grass
// and board textures on the environment's materials, the sky of the lighting preset,
// grandstands along both straights and behind the far bend, floodlights at the corners and the
// start gate with its tapes, which fly up at the start. Presentation only: nothing here
// collides or changes a race.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Scene;
}

namespace content {

struct StadiumDescription;

inline constexpr const char* kStandsName = "STANDS";
inline constexpr const char* kStartGateName = "START_GATE";

// Lifts the start tapes when the race starts.
class StartTapes : public engine::Behaviour {
public:
    float liftHeight = 3.0f;  // world units
    float liftSeconds = 0.35f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnRaceStart() { lifting = true; }

    bool lifting = false;

private:
    float lifted_ = 0.0f;
};

// Dresses the scene for the look of `lightingPreset` and `environmentData` (resource paths;
// empty for the description's own).
void DressStadium(const StadiumDescription& description, const std::string& lightingPreset,
                  const std::string& environmentData);

}  // namespace content
