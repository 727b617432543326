// For a button: TriggerBackAction does what the back key does, through Globals.backManager
// (the same component as the BackManager singleton).
#pragma once
#include "engine/core/Component.h"

class BackActionTrigger : public engine::Behaviour {
public:
    void TriggerBackAction();
};
