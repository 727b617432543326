// Templates of a race bike: the body with its collider on layer "Moto", the bike controller,
// the track sensors and every track rule; the computer rider's template adds its steering.
// The race controller (StadiumGameController) takes them through its template fields.
//
// The plain templates carry no model, sound or effect: the headless race simulation uses them
// and its results depend on nothing else. The dressed ones add what a player sees and hears:
// the rider on the bike ("Model" with "Bike" (its "FrontWheel", "RearWheel"), "Body", "Head"),
// skins, the rider's lean and rolling wheels, the engine sound, dirt, sparks and boost flames;
// the player's also steers with the arrow keys.
#pragma once
#include "engine/core/Runtime.h"

namespace content {

struct BikeTemplates {
    static constexpr float kBodyLength = 1.8f;  // world units along +z
    static constexpr float kBodyWidth = 0.7f;
    static constexpr float kBodyHeight = 1.2f;
    static constexpr float kMass = 150.0f;  // kg, bike and rider

    // A bike steered on this device: disqualification warnings shown.
    static engine::Template PlayerBike();
    // A computer rider: a BikeAI steers it; no warnings.
    static engine::Template AIBike();

    // The same bikes for the game's window.
    static engine::Template DressedPlayerBike();
    static engine::Template DressedAIBike();
};

}  // namespace content
