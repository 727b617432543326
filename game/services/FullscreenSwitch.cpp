/*
 * Polls the key every frame; DisplaySettings does the switching and storing.
 */
#include "game/services/FullscreenSwitch.h"

#include "engine/input/Input.h"
#include "game/services/DisplaySettings.h"

void FullscreenSwitch::Update() {
    if (engine::Input::GetKeyDown(key)) DisplaySettings::ToggleFullscreen();
}
