/*
 * Pointer events only set or clear isPressed; the physics step turns the held state into throttle.
 */
#include "game/bike/Shifter.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {
struct ShifterEvents {
    engine::Event<> pressed;
};
}  // namespace

engine::Event<>& Shifter::OnShifterPressed() {
    return engine::Runtime::current().RunState<ShifterEvents>().pressed;
}

void Shifter::OnPointerDown(const engine::PointerEventData&) {
    isPressed = true;
    OnShifterPressed().Invoke();
}

void Shifter::OnPointerLeft(const engine::PointerEventData&) {
    // One press may end in both an up and an exit event; clearing the flag twice does no harm.
    isPressed = false;
}

void Shifter::FixedUpdate() {
    if (tachometer && isPressed) tachometer->ApplyRotationSpeed(engine::Time::fixedDeltaTime());
}
