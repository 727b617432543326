/*
 * Times the level banner and reports its end. The panel animation's show event starts a wait of
 * visibleTime, which ends in FadeOut. OnDisable then raises OnPanelDestroyed, at most once.
 */
#include "game/frontend/UI_BossPanel.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/LanguageController.h"
#include "game/frontend/CanvasPanelAnimation.h"

void UI_BossPanel::Awake() {
    canvasPanelAnimation = GetComponent<CanvasPanelAnimation>();
    if (canvasPanelAnimation)
        canvasPanelAnimation->OnPanelShow.Register(engine::Delegate<void()>::Bind<&UI_BossPanel::OnShown>(this));
}

void UI_BossPanel::SetLaps(int laps) {
    if (!lapsText) return;
    const LanguageController* language = LanguageController::instance();
    // Without a language controller the bare number is shown.
    lapsText->text = language ? language->GetFormatedString(kLapsTextId, laps) : std::to_string(laps);
}

void UI_BossPanel::OnShown() {
    // Unregistering on the first show keeps a repeated show event from starting a second timer.
    if (canvasPanelAnimation)
        canvasPanelAnimation->OnPanelShow.Unregister(engine::Delegate<void()>::Bind<&UI_BossPanel::OnShown>(this));
    StartCoroutine(FadeOutLater());
}

engine::Coroutine UI_BossPanel::FadeOutLater() {
    co_await engine::WaitForSeconds(visibleTime);
    FadeOut();
}

void UI_BossPanel::FadeOut() {
    CanvasPanelAnimation* animation = canvasPanelAnimation.get();
    if (!animation) return;
    // The flip must come before the fade, which uses this position: a banner hidden at y = 300
    // leaves towards -300.
    animation->hidedAnchoredPosition.y = -animation->hidedAnchoredPosition.y;
    animation->FadeOut();
}

void UI_BossPanel::OnDisable() {
    // A banner torn down with its scene announces nothing: no race is waiting for it.
    const engine::Scene* scene = gameObject().scene();
    if (destroyedRaised_ || (scene && !scene->isLoaded())) return;
    // Set before the event is raised, so a handler that disables the banner again cannot raise it
    // twice.
    destroyedRaised_ = true;
    OnPanelDestroyed.Invoke();
}
