// The on-screen steering control: a set of steering buttons that all tell the same
// receivers (the player's bike, a game mode watching the inputs).
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/bike/ControllDirection.h"
#include "game/bike/IInputReceiver.h"
#include "game/race/UI_InputButton.h"

class UI_Input : public engine::Behaviour {
public:
    std::vector<engine::Ref<UI_InputButton>> inputs;

    // What resetting the component in an editor does: when `inputs` is empty, it takes the
    // buttons found in this object's children (inactive ones too). Templates call it.
    void FillFromChildren();

    // Adds the receiver to every button; a button that already has it keeps one entry.
    void RegisterInputReceiver(IInputReceiver& receiver);
    void RemoveInputReceiver(IInputReceiver& receiver);
    // The first button steering that way, or nullptr.
    UI_InputButton* GetInputButton(ControllDirection direction) const;
};
