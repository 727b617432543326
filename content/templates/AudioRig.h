// The run's AudioController with its music players and click sound, built once: the menu
// music, the race play list and the click of content/sound. Kept for the whole run.
#pragma once

namespace content {

// Builds the controller unless one exists; call outside a scene build or first in one, so
// that it is awake before anything asks it for the switches.
void StartAudioController();

}  // namespace content
