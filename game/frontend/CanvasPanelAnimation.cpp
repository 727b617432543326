/*
 * Awake collects the canvas and groups and applies the starting state; after that, fades run a
 * tween that feeds SetAnimationProgress, the one place where progress becomes visible state.
 */
#include "game/frontend/CanvasPanelAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

void CanvasPanelAnimation::Awake() {
    canvasGroup_ = GetComponent<engine::CanvasGroup>();
    childGroups_.clear();
    // The search also returns this object's own group, so it is filtered out; true includes
    // inactive children.
    for (engine::CanvasGroup* group : GetComponentsInChildren<engine::CanvasGroup>(true))
        if (group != canvasGroup_.get()) childGroups_.emplace_back(group);
    canvas_ = GetComponent<engine::Canvas>();
    SetAnimationProgress(visibleOnStart ? 1.0f : 0.0f);
}

void CanvasPanelAnimation::Start() {
    if (playOnStart) FadeIn();
}

void CanvasPanelAnimation::SetAnimationProgress(float progress) {
    animationProgress = progress;
    // With a scale of 2, alpha reaches 1 at half progress, and the clamp holds it there for the
    // rest.
    const float alpha = std::clamp(alphaAnimationScale * progress, 0.0f, 1.0f);
    if (canvasGroup_) {
        canvasGroup_->alpha = alpha;
        canvasGroup_->interactable = progress == 1.0f;
    }
    if (content) {
        // Position is clamped but the scale below is not, so an ease that overshoots 1 enlarges
        // the content without moving it past its visible place. With the default scales, progress
        // 0.5 gives 0.85.
        const float t = std::clamp(progress, 0.0f, 1.0f);
        content->SetAnchoredPosition(hidedAnchoredPosition +
                                     (visibleAnchoredPosition - hidedAnchoredPosition) * t);
        const float scale =
            (maximalAnimationScale - minimalAnimationScale) * progress + minimalAnimationScale;
        content->transform().SetLocalScale(engine::Vector3(scale, scale, scale));
    }
    // A fully hidden panel stops drawing, unless it is to be destroyed on hiding anyway.
    if (canvas_) canvas_->SetEnabled(destroyOnHide || progress > 0.0f);
    for (const engine::Ref<engine::CanvasGroup>& group : childGroups_)
        if (group) group->alpha = alpha;
    if (progress == 1.0f) OnPanelShow.Rise();
}

void CanvasPanelAnimation::FadeIn() { FadeTo(1.0f, fadeInEaseType, false); }

void CanvasPanelAnimation::FadeOut() { FadeTo(0.0f, fadeOutEaseType, true); }

void CanvasPanelAnimation::FadeTo(float target, engine::Ease ease, bool hiding) {
    // Ends a running fade first, so two tweens never write the progress together. The new one
    // starts from the current progress, so reversing midway does not jump.
    engine::Tween::Kill(*this);
    engine::Tween tween =
        engine::Tween::Value(animationProgress, target, animationTime,
                             [this](float p) { SetAnimationProgress(p); })
            .SetTarget(*this)
            .SetDelay(delay)
            .SetEase(ease)
            .SetIgnoreTimeScale(ignoreTimeScale);
    if (hiding) {
        tween.OnComplete([this] {
            // Raised before the destruction, so listeners run while the panel still exists.
            OnPanelHide.Rise();
            if (destroyOnHide) engine::Object::Destroy(gameObject());
        });
    }
}

bool CanvasPanelAnimation::Interactable() const {
    return canvasGroup_ && canvasGroup_->interactable;
}

void CanvasPanelAnimation::SetInteractable(bool interactable) {
    if (canvasGroup_) canvasGroup_->interactable = interactable;
}
