// Makes the canvas scaler follow the height on screens wider than 16:9 and the width on
// narrower ones, so the layout never runs off the screen's short side.
#pragma once
#include "engine/core/Component.h"

class CanvasScalerMatchToAspectRation : public engine::Behaviour {
public:
    static constexpr float kReferenceAspect = 16.0f / 9.0f;

    bool inverseScale = false;  // swaps the two results

    void Awake() override;
    // Follows a window resized or turned while the canvas is up.
    void LateUpdate() override;
    void CalculateAndSetAspectRatio();

private:
    int width_ = 0, height_ = 0;  // the screen last matched
};
