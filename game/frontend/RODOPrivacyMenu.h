// The privacy menu, opened from the options' privacy button: withdraw the consent, read the
// privacy policy, and switch analytics on or off. The back key closes it. Its animator plays
// "Show" when it opens and "Hide" when it goes; the animation event "OnEndAnimation" at the
// end of "Hide" removes it.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/Globals.h"
#include "game/services/IBackAction.h"

class RODOPrivacyMenu : public engine::Behaviour, public IBackAction {
public:
    engine::Ref<engine::Animator> anim;  // the one on this object when unset
    engine::Ref<Globals> globals;
    // The analytics switch: its label shows on or off, its image the matching sprite.
    engine::Ref<engine::Text> analyticsStateText;
    engine::Ref<engine::Image> analyticsSwitchImage;
    std::shared_ptr<engine::Sprite> switchOnSprite, switchOffSprite;

    void Awake() override;
    void OnDestroy() override;
    void OnBackAction() override;

    // Withdraws the consent: the confirmation panel, then the consent panel again.
    void OnClickCancelConsent();
    void OnClickPrivacy();
    void OnClickAnalytics();
    void OnEndAnimation();

private:
    void Hide();
    void ShowAnalyticsSwitch();

    bool hiding_ = false;
    bool registered_ = false;
};
