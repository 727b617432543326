/*
 * Shows the consent panel after a delay and takes one answer, which answered_ guards. Agreeing
 * saves and reports the consent, then plays the closing animation, whose end event removes the
 * panel; disagreeing quits. Awake registers for the back key and OnDestroy releases it, with
 * registered_ keeping the two paired.
 */
#include "game/frontend/RODOInfoPanelController.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/core/LanguageController.h"
#include "game/core/TextIdentifiers.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AudioController.h"
#include "game/services/BackManager.h"
#include "game/services/RODO.h"
#include "game/services/UserPreferences.h"

namespace {

void Click() {
    if (AudioController* audio = AudioController::Instance()) audio->PlayButtonSound();
}

// Returns the first text under root whose object has exactly this name, or null, which both
// callers check.
engine::Text* ChildText(engine::Transform& root, const char* name) {
    for (engine::Text* text : root.gameObject().GetComponentsInChildren<engine::Text>(true))
        if (text->gameObject().name == name) return text;
    return nullptr;
}

}  // namespace

void RODOInfoPanelController::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (anim) {
        // Unscaled time lets the panel animate even while the game's time scale is 0.
        anim->updateMode = engine::Animator::UpdateMode::UnscaledTime;
        anim->animationEvent += [self = engine::Ref<RODOInfoPanelController>(this)](const std::string& name) {
            if (RODOInfoPanelController* panel = self.get()) panel->OnAnimationEvent(name);
        };
    }
    if (BackManager* manager = BackManager::instance()) registered_ = manager->RegisterObject(this);
    if (engine::Text* main = ChildText(transform(), "MainTextField")) {
        if (const LanguageController* language = LanguageController::instance())
            main->text = language->GetRichString(TextIdentifiers::Id("RODO_InfoPanel_MainText"));
    }
    StartCoroutine(AppearLater());
}

void RODOInfoPanelController::Start() { AnalyticsController::RodoShown(); }

void RODOInfoPanelController::OnDestroy() {
    if (!registered_) return;
    if (BackManager* manager = BackManager::instance()) manager->UnregisterObject(this);
    registered_ = false;
}

engine::Coroutine RODOInfoPanelController::AppearLater() {
    co_await engine::WaitForSecondsRealtime(appearDelay);
    // An answer given during the delay has already started the closing, and "Appear" must not play
    // over it.
    if (anim && !answered_) anim->Play("Appear");
}

void RODOInfoPanelController::OnAgreeButtonPressed() {
    if (answered_) return;
    // Set before anything else, so a second press, or the other button during the closing
    // animation, is ignored.
    answered_ = true;
    Click();
    // The consent is in the save before it is reported, so code that reads the save in response
    // finds it there.
    if (UserPreferences* prefs = UserPreferences::instance()) {
        prefs->playerData.RODOAccepted = true;
        prefs->Save();
    }
    RODO::ReportConsentGiven();
    if (anim) anim->Play("Disappear");
    else OnEndAnimation();
    // A static call that needs nothing from the panel, which may already be marked for destruction
    // when there is no animator.
    AnalyticsController::RodoAccepted();
}

void RODOInfoPanelController::OnDisagreeButtonPressed() {
    if (answered_) return;
    answered_ = true;
    Click();
    engine::Application::Quit();
}

void RODOInfoPanelController::ChangeAgreementCounter() {
    if (engine::Text* counter = ChildText(transform(), "Counter")) counter->text = "2 / 2";
}

void RODOInfoPanelController::OnEndAnimation() {
    // Frees the back key at once; a later OnDestroy finds registered_ false and returns.
    OnDestroy();
    engine::Object::Destroy(gameObject());
}

void RODOInfoPanelController::OnAnimationEvent(const std::string& name) {
    // Other event names are ignored.
    if (name == "ChangeAgreementCounter") ChangeAgreementCounter();
    else if (name == "OnEndAnimation") OnEndAnimation();
}
