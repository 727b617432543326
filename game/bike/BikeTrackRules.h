// The connections a bike template makes between its track-rule components: the off-track
// sensor to the penalty, the disqualification controller and the off-track effects; the
// direction tracker to the disqualification controller; each collision controller (on the
// bike's collider children) to the spark effects. Components the bike lacks are skipped.
#pragma once
#include "engine/core/GameObject.h"

struct BikeTrackRules {
    // Call once, when the bike's components are in place (its template builder).
    static void Connect(engine::GameObject& bike);
};
