// F11 switches between fullscreen and a window, in every scene (it lives on the Globals object).
#pragma once
#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

class FullscreenSwitch : public engine::Behaviour {
public:
    engine::KeyCode key = engine::KeyCode::F11;

protected:
    void Update() override;
};
