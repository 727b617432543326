/*
 * Start decides once whether the lesson appears, and OnDestroy gives back the back key if Start
 * obtained it.
 */
#include "game/frontend/UI_PlayerDevelopmentTutorial.h"

#include "engine/core/GameObject.h"
#include "game/career/TutorialsHelper.h"
#include "game/frontend/PanelBounce.h"
#include "game/services/BackManager.h"

void UI_PlayerDevelopmentTutorial::Start() {
    if (!TutorialsHelper::IsPlayerTutorialEnabled()) return;
    if (coverObject) coverObject->SetActive(true);
    if (playerButtonBounce) playerButtonBounce->Bounce();
    // The result is kept so that OnDestroy unregisters only after a registration that succeeded.
    if (BackManager* manager = BackManager::instance()) registered_ = manager->RegisterObject(this);
    shown_ = true;
}

void UI_PlayerDevelopmentTutorial::OnDestroy() {
    if (!registered_) return;
    if (BackManager* manager = BackManager::instance()) manager->UnregisterObject(this);
    registered_ = false;
}
