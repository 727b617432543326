#include "game/bike/BikeInput.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

void BikeInput::Awake() {
    if (!bike) bike = GetComponent<BikeController>();
}

void BikeInput::Update() {
    BikeController* controller = bike.get();
    if (!controller || !controller->EngineRunning()) return;
    using engine::Input;
    if (Input::GetKeyDown(leftSteerKeyCode))
        controller->SetLeftSteer(true);
    else if (Input::GetKeyUp(leftSteerKeyCode))
        controller->SetLeftSteer(false);
    if (Input::GetKeyDown(rightSteerKeyCode))
        controller->SetRightSteer(true);
    else if (Input::GetKeyUp(rightSteerKeyCode))
        controller->SetRightSteer(false);
}
