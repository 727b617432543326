/*
 * Fades in on Awake and ends through Close, whichever button is pressed; closed_ lets only the
 * first press act.
 */
#include "game/frontend/UI_RateAppPanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/services/BackManager.h"
#include "game/services/PlatformUtilities.h"
#include "game/services/Globals.h"
#include "game/services/UserPreferences.h"

void UI_RateAppPanel::Awake() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    if (canvasGroup) {
        canvasGroup->alpha = 0.0f;
        // Ignoring the time scale lets the panel appear even while the game is paused at scale 0.
        engine::Tween::Alpha(*canvasGroup, 1.0f, fadeInSeconds).SetIgnoreTimeScale(true);
    }
    if (BackManager* manager = BackManager::instance()) manager->RegisterObject(this);
}

void UI_RateAppPanel::OnDestroy() {
    if (BackManager* manager = BackManager::instance()) manager->UnregisterObject(this);
}

void UI_RateAppPanel::OnRateButtonPressed() {
    if (closed_) return;
    if (Globals* globals = Globals::instance()) PlatformUtilities::OpenURL(globals->rateAppLink_Android);
    if (UserPreferences* prefs = UserPreferences::instance()) {
        // Records that the button was pressed; nothing here learns whether a rating was given.
        prefs->playerData.gameRated = true;
        prefs->Save();
    }
    Close();
}

void UI_RateAppPanel::OnCancelButtonPressed() {
    if (!closed_) Close();
}

void UI_RateAppPanel::Close() {
    // Turns away a press that arrives before the object is gone.
    closed_ = true;
    engine::Object::Destroy(gameObject());
}
