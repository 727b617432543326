// Keyboard and pad steering for a bike, through the steering actions (the player's bindings:
// the arrows, the left stick and the d-pad unless remapped). The two key fields mirror the
// first bound key of each side. Changes count only while the bike's engine runs: an input
// held through the start steers from its next press.
#pragma once
#include "engine/core/Component.h"
#include "engine/input/InputAction.h"
#include "engine/input/KeyCode.h"
#include "game/bike/BikeController.h"

class BikeInput : public engine::Behaviour {
public:
    engine::KeyCode leftSteerKeyCode = engine::KeyCode::LeftArrow;
    engine::KeyCode rightSteerKeyCode = engine::KeyCode::RightArrow;
    engine::Ref<BikeController> bike;  // the BikeController on this object when not set
    engine::InputAction leftSteerAction = engine::InputAction::SteerLeft;
    engine::InputAction rightSteerAction = engine::InputAction::SteerRight;

    void Awake() override;
    void Update() override;

private:
    void MirrorKeys();
};
