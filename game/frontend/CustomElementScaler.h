// Scales a UI element by how far the screen's aspect ratio is from the canvas scaler's
// reference resolution, once when it starts, within minScale..maxScale per axis.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

class CustomElementScaler : public engine::Behaviour {
public:
    engine::Vector2 minScale{0.3f, 0.3f};
    engine::Vector2 maxScale{1.0f, 1.0f};
    engine::Vector2 multiplierScale{1.0f, 1.0f};
    bool ignoreMinScale = false;
    bool ignoreMaxScale = false;
    bool inverseScale = false;  // scale by current ratio / reference ratio instead

    void Start() override;
};
