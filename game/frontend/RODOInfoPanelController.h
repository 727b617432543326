// The privacy-consent panel, shown to players in the European Union until they agree. It
// appears a second after it is made and holds the back key (which does nothing while it is
// open). Agree records the consent in the save and starts advertising; Disagree quits the
// game, and nothing is saved (a fresh player has no save until they agree).
//
// Its animator has the states "Appear" and "Disappear"; the animation events
// "ChangeAgreementCounter" and "OnEndAnimation" call the operations of the same names.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/Animator.h"
#include "game/services/IBackAction.h"

class RODOInfoPanelController : public engine::Behaviour, public IBackAction {
public:
    int currentAgreement = 1;
    float appearDelay = 1.0f;  // seconds of real time before "Appear"
    engine::Ref<engine::Animator> anim;  // the one on this object when unset

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnBackAction() override {}

    void OnAgreeButtonPressed();
    void OnDisagreeButtonPressed();
    // Sets the child text "Counter" to "2 / 2".
    void ChangeAgreementCounter();
    // The end of "Disappear": the panel goes.
    void OnEndAnimation();

    bool Answered() const { return answered_; }

private:
    engine::Coroutine AppearLater();
    void OnAnimationEvent(const std::string& name);

    bool answered_ = false;
    bool registered_ = false;
};
