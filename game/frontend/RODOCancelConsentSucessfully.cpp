/*
 * Stores the withdrawn consent on start, waits, reopens the consent panel and then removes itself.
 * Awake hooks the animator's end event and takes the back key, which OnDestroy gives back.
 */
#include "game/frontend/RODOCancelConsentSucessfully.h"

#include "engine/core/GameObject.h"
#include "game/services/BackManager.h"
#include "game/services/RODO.h"

void RODOCancelConsentSucessfully::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (!userPreferences) userPreferences = UserPreferences::instance();
    if (anim) {
        anim->updateMode = engine::Animator::UpdateMode::UnscaledTime;
        // The handler holds a Ref and checks it, so an event that arrives after the panel is gone
        // does nothing.
        anim->animationEvent +=
            [self = engine::Ref<RODOCancelConsentSucessfully>(this)](const std::string& name) {
                if (RODOCancelConsentSucessfully* panel = self.get(); panel && name == "OnEndAnimation")
                    panel->OnEndAnimation();
            };
        anim->Play("Show");
    }
    if (BackManager* manager = BackManager::instance()) registered_ = manager->RegisterObject(this);
}

void RODOCancelConsentSucessfully::Start() {
    if (userPreferences) {
        userPreferences->playerData.RODOAccepted = false;
        userPreferences->Save();
    }
    StartCoroutine(ReaskLater());
}

void RODOCancelConsentSucessfully::OnDestroy() {
    // OnEndAnimation calls this by hand before destroying the object; the flag makes a second call
    // harmless.
    if (!registered_) return;
    if (BackManager* manager = BackManager::instance()) manager->UnregisterObject(this);
    registered_ = false;
}

engine::Coroutine RODOCancelConsentSucessfully::ReaskLater() {
    co_await engine::WaitForSecondsRealtime(waitSeconds);
    RODO::OpenConsentPanel();
    if (anim) anim->Play("Hide");
    else OnEndAnimation();
}

void RODOCancelConsentSucessfully::OnEndAnimation() {
    OnDestroy();
    engine::Object::Destroy(gameObject());
}
