// Keeps a root canvas' scaler fitting the window's shape: the landscape reference (1920 x
// 1080) in a landscape window, the portrait one (1080 x 1920) in a portrait window, scaled so
// the whole reference lies inside the screen. A panel no wider than 1080 units and no taller
// than 1080 then fits every window, at a readable size in both orientations. Follows resizes.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

class OrientationCanvasScaler : public engine::Behaviour {
public:
    engine::Vector2 landscapeReference{1920.0f, 1080.0f};
    engine::Vector2 portraitReference{1080.0f, 1920.0f};

    void Awake() override;
    void Update() override;

    // Sets the scaler for the current screen now.
    void Apply();

private:
    int width_ = -1, height_ = -1;  // the screen last applied
};
