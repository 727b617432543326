// Show/hide animation of a panel: one progress value (0 hidden, 1 shown) drives the alpha of
// the panel's canvas groups, its interactable flag, and the position and scale of `content`.
// OnPanelShow is raised whenever the progress lands exactly on 1, OnPanelHide when a fade-out
// has finished.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/core/Subject.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
}  // namespace engine

class CanvasPanelAnimation : public engine::Behaviour {
public:
    Observable::Subject<> OnPanelHide;
    Observable::Subject<> OnPanelShow;

    float animationProgress = 0.0f;
    engine::Ref<engine::RectTransform> content;  // set in the editor; may stay unset
    engine::Vector2 visibleAnchoredPosition{0.0f, 0.0f};
    engine::Vector2 hidedAnchoredPosition{0.0f, 0.0f};
    engine::Ease fadeInEaseType = engine::Ease::Linear;
    engine::Ease fadeOutEaseType = engine::Ease::Linear;
    bool visibleOnStart = false;
    bool destroyOnHide = false;
    bool playOnStart = false;
    float animationTime = 0.35f;  // seconds
    float delay = 0.1f;           // seconds before each fade
    float alphaAnimationScale = 1.0f;
    float minimalAnimationScale = 0.7f;
    float maximalAnimationScale = 1.0f;
    bool ignoreTimeScale = false;

    void Awake() override;
    void Start() override;

    void FadeIn();
    void FadeOut();
    void SetAnimationProgress(float progress);

    bool Interactable() const;
    void SetInteractable(bool interactable);
    bool Visible() const { return animationProgress > 0.0f; }

private:
    void FadeTo(float target, engine::Ease ease, bool hiding);

    engine::Ref<engine::CanvasGroup> canvasGroup_;              // on this object
    std::vector<engine::Ref<engine::CanvasGroup>> childGroups_;  // on its children
    engine::Ref<engine::Canvas> canvas_;
};
