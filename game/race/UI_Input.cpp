/*
 * Makes several steering buttons act as one control by passing registrations on to them. It keeps
 * no receiver list itself, so the buttons must be in inputs before a receiver registers.
 */
#include "game/race/UI_Input.h"

#include "engine/core/GameObject.h"

void UI_Input::FillFromChildren() {
    // A filled list is left alone, so calling this again adds no duplicates.
    if (!inputs.empty()) return;
    for (UI_InputButton* button : GetComponentsInChildren<UI_InputButton>(true))
        inputs.emplace_back(button);
}

void UI_Input::RegisterInputReceiver(IInputReceiver& receiver) {
    for (const engine::Ref<UI_InputButton>& button : inputs)
        if (button) button->AddReceiver(receiver);
}

void UI_Input::RemoveInputReceiver(IInputReceiver& receiver) {
    for (const engine::Ref<UI_InputButton>& button : inputs)
        if (button) button->RemoveReceiver(receiver);
}

UI_InputButton* UI_Input::GetInputButton(ControllDirection direction) const {
    for (const engine::Ref<UI_InputButton>& button : inputs)
        if (button && button->Direction() == direction) return button.get();
    return nullptr;
}
