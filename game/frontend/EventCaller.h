// Re-raises an event list set up with the scene, for animation events and buttons.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class EventCaller : public engine::Behaviour {
public:
    engine::Event<> callEvent;

    void Rise() { callEvent.Invoke(); }
};
