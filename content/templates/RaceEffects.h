// The race's particle effects: the off-track dirt the stadium's environment names
// ("Effects/OffroadDust", "Effects/OffroadMud"), the sparks of a contact and the flames of a
// boosted start. Effects are presentation only: each system draws one number from
// engine::Random when it is made, so they belong on dressed bikes and scenes, never in the
// headless race simulation.
#pragma once
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"

namespace engine {
class ParticleSystem;
}

namespace content {

struct RaceEffects {
    // Registers the off-track effects under the paths the environment data use (process-wide).
    static void Register();
    // Dirt thrown up in the infield: dust on dry tracks, dark clods on wet ones.
    static engine::Template OffroadDust();
    static engine::Template OffroadMud();
    // A short shower of sparks where a bike touches the band or another bike.
    static engine::Template CollisionSparks();
    // Boost flames on `exhaust`; stopped until the bike calls Play.
    static engine::ParticleSystem& AddBoostFlames(engine::GameObject& exhaust);
    // A steady spray of dirt behind the rear wheel that grows with speed (rate over distance).
    static engine::ParticleSystem& AddWheelRoost(engine::GameObject& wheel, engine::Color dirt);
};

}  // namespace content
