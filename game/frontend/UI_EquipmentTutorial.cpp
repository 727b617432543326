/*
 * Leads the player from the equipment button to the engine panel and then lets go. Start shows the
 * cover, takes the back key and listens for menu changes; the change to the equipment page swaps
 * the pointers. A bought or refused upgrade ends it through Finish, but only a bought one reports
 * the tutorial as finished.
 */
#include "game/frontend/UI_EquipmentTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/career/PlayerEvents.h"
#include "game/career/TutorialsHelper.h"
#include "game/frontend/UI_CharacterPanelBehaviour.h"
#include "game/services/AnalyticsController.h"
#include "game/services/BackManager.h"

void UI_EquipmentTutorial::Start() {
    if (!TutorialsHelper::IsPlayerTutorialEnabled()) return;
    shown_ = true;
    if (equipmentTutorialPanel) equipmentTutorialPanel->SetActive(true);
    if (BackManager* back = BackManager::instance()) back->RegisterObject(this);
    Listen(true);
}

void UI_EquipmentTutorial::Listen(bool on) {
    // Keeps the handler from being added twice, and lets both Finish and OnDisable call
    // Listen(false).
    if (on == listening_) return;
    listening_ = on;
    auto handler = engine::Delegate<void(UIMenuType)>::Bind<&UI_EquipmentTutorial::OnCharacterMenuChanged>(this);
    if (on)
        UI_CharacterPanelBehaviour::OnCharacterMenuChanged() += handler;
    else
        UI_CharacterPanelBehaviour::OnCharacterMenuChanged() -= handler;
}

void UI_EquipmentTutorial::OnDisable() {
    Listen(false);
}

void UI_EquipmentTutorial::OnDestroy() {
    // No flag guards this: it also runs when Start registered nothing or Finish has already
    // unregistered.
    if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
}

void UI_EquipmentTutorial::OnCharacterMenuChanged(UIMenuType menu) {
    if (menu != UIMenuType::Equipment || !shown_) return;
    if (panelImage) {
        engine::Tween::Kill(*panelImage);
        engine::Color c = panelImage->color;
        // Read before the alpha is zeroed, as it is the fade's target: a cover at 0.6 fades from 0
        // to 0.6, one at 0 fades to 1.
        const float alpha = c.a > 0.0f ? c.a : 1.0f;
        c.a = 0.0f;
        panelImage->color = c;
        engine::Tween::Alpha(*panelImage, alpha, panelFadeSeconds);
    }
    if (equipmentButton) equipmentButton->SetActive(false);
    if (engineTutorialPanel) engineTutorialPanel->SetActive(true);
    if (tutorialEngineButton) tutorialEngineButton->AppearPanel();
}

void UI_EquipmentTutorial::Finish() {
    shown_ = false;
    if (equipmentTutorialPanel) equipmentTutorialPanel->SetActive(false);
    if (BackManager* back = BackManager::instance()) back->UnregisterObject(this);
    Listen(false);
}

void UI_EquipmentTutorial::OnSkillUpgraded() {
    if (!shown_) return;
    // Finish clears shown_ first, so a second upgrade stops at the check above and the event is
    // raised once.
    Finish();
    AnalyticsController::TutorialUpgradeBought();
    PlayerEvents::OnTutorialFinished().Invoke();
}

void UI_EquipmentTutorial::OnSkillRefused() {
    if (shown_) Finish();
}
