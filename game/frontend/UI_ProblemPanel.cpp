/*
 * The button and the back key both close through OnClosePanel, which runs the callbacks before
 * starting the fade.
 */
#include "game/frontend/UI_ProblemPanel.h"

#include "game/services/BackManager.h"

void UI_ProblemPanel::Awake() {
    if (!panelAnimation) panelAnimation = GetComponent<CanvasPanelAnimation>();
    if (BackManager* manager = BackManager::instance()) manager->RegisterObject(this);
}

void UI_ProblemPanel::OnDestroy() {
    if (BackManager* manager = BackManager::instance()) manager->UnregisterObject(this);
}

void UI_ProblemPanel::Initialize(std::function<void()> callback) {
    // Callbacks add up over repeated calls; an empty one is ignored.
    if (callback) onPanelClosed += std::move(callback);
}

void UI_ProblemPanel::OnClosePanel() {
    if (closing_ || !panelAnimation || !panelAnimation->Interactable()) return;
    // Set before the callbacks run, so one that closes the panel again returns at the guard.
    closing_ = true;
    onPanelClosed.Invoke();
    panelAnimation->FadeOut();
}
