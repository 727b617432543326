// Bound to buttons in the scenes: the click sound, when an AudioController exists.
#pragma once
#include "engine/core/Component.h"

class PlayButtonSound : public engine::Behaviour {
public:
    void Play();
};
