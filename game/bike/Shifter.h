// The on-screen throttle: while held it drives the tachometer once per physics step.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "game/bike/Tachometer.h"

class Shifter : public engine::Behaviour,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public engine::IPointerExitHandler {
public:
    // Raised on every press of any shifter (the tutorial listens). Per engine run.
    static engine::Event<>& OnShifterPressed();

    engine::Ref<Tachometer> tachometer;
    bool isPressed = false;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    // Released or left the button: the throttle is let go.
    void OnPointerLeft(const engine::PointerEventData& eventData);
    void OnPointerUp(const engine::PointerEventData& eventData) override {
        OnPointerLeft(eventData);
    }
    void OnPointerExit(const engine::PointerEventData& eventData) override {
        OnPointerLeft(eventData);
    }

    void FixedUpdate() override;
};
