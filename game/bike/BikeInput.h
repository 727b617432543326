// Keyboard steering for a bike. Key changes count only while the bike's engine runs: a key
// held through the start steers from its next press.
#pragma once
#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"
#include "game/bike/BikeController.h"

class BikeInput : public engine::Behaviour {
public:
    engine::KeyCode leftSteerKeyCode = engine::KeyCode::LeftArrow;
    engine::KeyCode rightSteerKeyCode = engine::KeyCode::RightArrow;
    engine::Ref<BikeController> bike;  // the BikeController on this object when not set

    void Awake() override;
    void Update() override;
};
