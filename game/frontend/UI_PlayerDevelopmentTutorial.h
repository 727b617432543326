// The main menu's lesson after the first career level: while level 1 is completed and the
// Engine skill is still at level 0, a cover over the menu that leaves only the character
// button free, and that button bouncing, so the player goes to spend the first prize on the
// rider. While shown it takes the back key and does nothing with it; the step ends with the
// first engine upgrade, bought in the character scene.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/services/IBackAction.h"

namespace engine {
class GameObject;
}

class PanelBounce;

class UI_PlayerDevelopmentTutorial : public engine::Behaviour, public IBackAction {
public:
    engine::Ref<engine::GameObject> coverObject;   // the overlay
    engine::Ref<PanelBounce> playerButtonBounce;   // on the button that opens the character scene

    void OnBackAction() override {}

    bool IsShown() const { return shown_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool shown_ = false;
    bool registered_ = false;
};
