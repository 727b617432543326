// Events of the player. They belong to the current engine::Runtime, so every run (and every
// test World) starts with no handlers.
#pragma once
#include "engine/core/Event.h"

struct PlayerEvents {
    static engine::Event<>& OnLevelChanged();      // after each level-up
    static engine::Event<>& OnTutorialFinished();  // the equipment tutorial is done
};
