// The confirmation that the consent was withdrawn: when it starts it records the withdrawal in
// the save, and a moment later (waitSeconds) it opens the consent panel again and hides. It
// holds the back key while it shows (the key does nothing here). Its animator plays "Show"
// and "Hide"; the animation event "OnEndAnimation" at the end of "Hide" removes it.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/Animator.h"
#include "game/services/IBackAction.h"
#include "game/services/UserPreferences.h"

class RODOCancelConsentSucessfully : public engine::Behaviour, public IBackAction {
public:
    engine::Ref<engine::Animator> anim;  // the one on this object when unset
    engine::Ref<UserPreferences> userPreferences;
    float waitSeconds = 1.0f;  // real time

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnBackAction() override {}
    void OnEndAnimation();

private:
    engine::Coroutine ReaskLater();
    bool registered_ = false;
};
