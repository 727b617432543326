/*
 * Fades and slides one panel through a single progress value, which SetProgress turns into both
 * alpha and position. Awake records the resting place and leaves the panel hidden; AppearPanel and
 * HidePanel then tween from the current progress.
 */
#include "game/frontend/UI_SkillAnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

void UI_SkillAnimationController::Awake() {
    if (!panel) panel = gameObject().GetComponent<engine::RectTransform>();
    if (!canvasGroup) canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
    // Read before SetProgress(0) below moves the panel away from this place.
    if (panel) targetPosition = panel->anchoredPosition();
    initialPosition = targetPosition + engine::Vector2{kSlideDistance, 0.0f};
    SetProgress(0.0f);
}

void UI_SkillAnimationController::SetProgress(float value) {
    progress = value;
    if (canvasGroup) canvasGroup->alpha = value;
    // With a resting x of 100 the start is 360, so progress 0.25 gives 360 - 260 * 0.25 = 295.
    if (panel) panel->SetAnchoredPosition(initialPosition + (targetPosition - initialPosition) * value);
}

void UI_SkillAnimationController::AppearPanel() {
    TweenTo(1.0f, 0.6f, true);
}

void UI_SkillAnimationController::HidePanel() {
    TweenTo(0.0f, 0.2f, false);
}

void UI_SkillAnimationController::TweenTo(float to, float seconds, bool appearing) {
    // Ends the tween still running on this object, or two tweens would write progress at once.
    engine::Tween::Kill(*this);
    engine::Tween::Value(progress, to, seconds, [this](float v) { SetProgress(v); })
        .SetEase(appearing ? engine::Ease::OutCubic : engine::Ease::InQuint)
        .SetTarget(*this);
}
