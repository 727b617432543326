// Stretches a background sprite so it covers the main orthographic camera's whole view,
// keeping its proportions (the longer overflow is cut by the screen edge).
#pragma once
#include "engine/core/Component.h"

class ResizeToScreenSize : public engine::Behaviour {
public:
    void Awake() override;
    void Resize();
};
