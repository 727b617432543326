// The pieces a replay adds to the race HUD: the replay controls (UI_ReplayControls) with
// the state, speed and lap at the top and a row of buttons at the bottom (slower, pause,
// faster, the lap before and after, the camera). Registered by resource path, where the
// race's set-up finds them.
//
//   ReplayControls         full-screen holder, UI_ReplayControls
//     Banner               top centre: State, Speed, Lap labels
//     Buttons              bottom centre: Slower, Pause, Faster, PreviousLap, NextLap, Camera
//
// The ghost of the best lap: a see-through bike and rider (no collider, no effects) and the
// split on the HUD (UI_GhostSplit), under the laps, time and place:
//
//   GhostSplit             full-screen holder, UI_GhostSplit
//     Panel                top centre, shown for two seconds at each bend
//       Split              the split's label
#pragma once
#include "engine/core/Runtime.h"

namespace content::ReplayTemplates {

engine::Template ReplayControls();
engine::Template GhostBike();
engine::Template GhostSplit();
// Registers the templates (process-wide, idempotent).
void Register();

}  // namespace content::ReplayTemplates
