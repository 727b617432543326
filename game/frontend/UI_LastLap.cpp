/*
 * Both fades go through one panel animation, found in Awake before Start shows the banner and
 * launches the coroutine that waits to hide it.
 */
#include "game/frontend/UI_LastLap.h"

#include "engine/core/GameObject.h"
#include "game/frontend/CanvasPanelAnimation.h"

void UI_LastLap::Awake() {
    if (!panelAnimation) panelAnimation = GetComponent<CanvasPanelAnimation>();
}

void UI_LastLap::Start() {
    if (panelAnimation) panelAnimation->FadeIn();
    StartCoroutine(HideLater());
}

engine::Coroutine UI_LastLap::HideLater() {
    co_await engine::WaitForSeconds(lifeTime);
    if (panelAnimation && panelAnimation->Interactable()) panelAnimation->FadeOut();
}
