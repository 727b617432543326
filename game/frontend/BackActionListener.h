// Answers the back key while enabled: registers with BackManager when enabled, unregisters
// when disabled, and runs onBackAction when it is the newest registration.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/services/IBackAction.h"

class BackActionListener : public engine::Behaviour, public IBackAction {
public:
    engine::Event<> onBackAction;  // set by the panel's builder

    void OnBackAction() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
