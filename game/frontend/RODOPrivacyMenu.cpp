/*
 * Runs the privacy menu from its opening to its removal. Awake starts the "Show" clip and
 * registers for the back key, and the button handlers then act on the player's choice. Closing
 * goes through Hide, whose clip ends in an event that leads to OnEndAnimation, which destroys the
 * object. The flag hiding_ is set once and never cleared, so clicks and back presses during the
 * closing clip are ignored.
 */
#include "game/frontend/RODOPrivacyMenu.h"

#include "engine/core/GameObject.h"
#include "game/core/LanguageController.h"
#include "game/core/TextIdentifiers.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AudioController.h"
#include "game/services/BackManager.h"
#include "game/services/PlatformUtilities.h"
#include "game/services/RODO.h"

namespace {

void Click() {
    if (AudioController* audio = AudioController::Instance()) audio->PlayButtonSound();
}

}  // namespace

void RODOPrivacyMenu::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (!globals) globals = Globals::instance();
    if (anim) {
        // Unscaled time lets the clips run on while the game's time scale is zero.
        anim->updateMode = engine::Animator::UpdateMode::UnscaledTime;
        // The handler holds a Ref and checks it, so an event that outlives the menu does nothing.
        anim->animationEvent += [self = engine::Ref<RODOPrivacyMenu>(this)](const std::string& name) {
            if (RODOPrivacyMenu* menu = self.get(); menu && name == "OnEndAnimation")
                menu->OnEndAnimation();
        };
        anim->Play("Show");
    }
    if (BackManager* manager = BackManager::instance()) registered_ = manager->RegisterObject(this);
    ShowAnalyticsSwitch();
}

void RODOPrivacyMenu::OnDestroy() {
    // OnEndAnimation calls this directly, before the object is destroyed. The flag makes a later
    // call for the same object harmless.
    if (!registered_) return;
    if (BackManager* manager = BackManager::instance()) manager->UnregisterObject(this);
    registered_ = false;
}

void RODOPrivacyMenu::OnBackAction() {
    if (hiding_) return;
    Click();
    Hide();
}

void RODOPrivacyMenu::OnClickCancelConsent() {
    if (hiding_) return;
    Click();
    // A missing or empty template skips only the confirmation; the menu still closes.
    if (const engine::Template* confirmation = engine::Templates::Find(RODO::CancelConsentPanelPath);
        confirmation && *confirmation)
        engine::Instantiate(*confirmation);
    Hide();
}

void RODOPrivacyMenu::OnClickPrivacy() {
    if (hiding_) return;
    Click();
    if (globals) PlatformUtilities::OpenURL(globals->privacyPolicyLink);
}

void RODOPrivacyMenu::OnClickAnalytics() {
    if (hiding_) return;
    Click();
    AnalyticsController::SetEnabled(!AnalyticsController::IsEnabled());
    // The state is read back from the controller, so the label and sprite show what it now
    // reports.
    ShowAnalyticsSwitch();
}

void RODOPrivacyMenu::ShowAnalyticsSwitch() {
    const bool on = AnalyticsController::IsEnabled();
    if (analyticsStateText) {
        if (const LanguageController* language = LanguageController::instance())
            analyticsStateText->text = language->GetString(on ? TextIdentifiers::Id("RODO_PrivacyMenu_On")
                                                              : TextIdentifiers::Id("RODO_PrivacyMenu_Off"));
    }
    if (analyticsSwitchImage) analyticsSwitchImage->sprite = on ? switchOnSprite : switchOffSprite;
}

void RODOPrivacyMenu::Hide() {
    hiding_ = true;
    // Without an animator no end event would come, so the menu is removed at once.
    if (anim) anim->Play("Hide");
    else OnEndAnimation();
}

void RODOPrivacyMenu::OnEndAnimation() {
    OnDestroy();
    engine::Object::Destroy(gameObject());
}
