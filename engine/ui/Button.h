// A pressable control: raises onClick when a press and release land on it while it is
// interactable.
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& e) override;
    // Clicks it from code, with the same checks as a pointer click.
    void Press();
};

}  // namespace engine
