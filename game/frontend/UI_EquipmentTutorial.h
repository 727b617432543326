// The equipment tutorial of the character scene, shown while the career's first level is
// completed and the Engine skill is still at level 0: a cover points at the equipment button;
// on the equipment page it points at the engine panel instead, and buying that first engine
// level ends the tutorial for good. While it shows, the back key does nothing.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/core/UIMenuType.h"
#include "game/frontend/UI_SkillAnimationController.h"
#include "game/services/IBackAction.h"

class UI_EquipmentTutorial : public engine::Behaviour, public IBackAction {
public:
    engine::Ref<engine::GameObject> equipmentTutorialPanel;
    engine::Ref<engine::GameObject> equipmentButton;
    engine::Ref<engine::GameObject> engineTutorialPanel;
    engine::Ref<UI_SkillAnimationController> tutorialEngineButton;
    engine::Ref<engine::Image> panelImage;  // the cover, faded in again on the equipment page
    float panelFadeSeconds = 0.4f;

    // Bound to the tutorial's engine upgrade: a level bought.
    void OnSkillUpgraded();
    // The same upgrade refused for lack of money: the cover steps aside so the player is not
    // held on a screen they cannot leave; it shows again on the next visit.
    void OnSkillRefused();
    void OnBackAction() override {}  // swallowed while the tutorial shows

    bool IsShown() const { return shown_; }

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnCharacterMenuChanged(UIMenuType menu);
    void Listen(bool on);
    void Finish();
    bool shown_ = false;
    bool listening_ = false;
};
