// Rebuilds its rectangle's layout one frame after every enable, when children that were
// switched on together with it have had their first update.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

class UpdateLayoutOnEnable : public engine::Behaviour {
public:
    void OnEnable() override;

private:
    engine::Coroutine RebuildNextFrame();
};
