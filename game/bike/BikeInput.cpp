/*
 * Passes presses and releases of the two steering actions to the bike as held flags. The mirrored
 * key fields are not read for steering; they just follow the bindings.
 */
#include "game/bike/BikeInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

void BikeInput::Awake() {
    if (!bike) bike = GetComponent<BikeController>();
    MirrorKeys();
}

void BikeInput::MirrorKeys() {
    const engine::ActionBindings& b = engine::Runtime::current().GetSystem<engine::InputSystem>().bindings();
    const auto first = [](const std::vector<engine::KeyCode>& keys) {
        // An action may have no key bound, and front() on an empty vector is undefined, so None
        // stands for that case.
        return keys.empty() ? engine::KeyCode::None : keys.front();
    };
    leftSteerKeyCode = first(b.Keys(leftSteerAction));
    rightSteerKeyCode = first(b.Keys(rightSteerAction));
}

void BikeInput::Update() {
    // Done before the engine check, so the fields stay current on a stopped bike too.
    MirrorKeys();  // the controls page may have rebound them
    BikeController* controller = bike.get();
    if (!controller || !controller->EngineRunning()) return;
    using engine::Input;
    if (Input::GetActionDown(leftSteerAction))
        controller->SetLeftSteer(true);
    else if (Input::GetActionUp(leftSteerAction))
        controller->SetLeftSteer(false);
    if (Input::GetActionDown(rightSteerAction))
        controller->SetRightSteer(true);
    else if (Input::GetActionUp(rightSteerAction))
        controller->SetRightSteer(false);
}
