// For a button: InvokeBackAction does what the back key does, through BackManager.
#pragma once
#include "engine/core/Component.h"

class BackAction : public engine::Behaviour {
public:
    void InvokeBackAction();
};
