// One skill panel's slide onto its page: at progress p the panel is p opaque and lies p of the
// way from `initialPosition` (260 units right of its resting place) to `targetPosition`.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

class UI_SkillAnimationController : public engine::Behaviour {
public:
    static constexpr float kSlideDistance = 260.0f;  // canvas units

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> panel;  // this object's rectangle when unset
    engine::Vector2 targetPosition;            // where the panel rests
    engine::Vector2 initialPosition;           // kSlideDistance to the right of it
    float progress = 0.0f;                     // 0 hidden, 1 shown

    // To progress 1 over 0.6 s (ease-out-cubic) / to 0 over 0.2 s (ease-in-quint), from
    // wherever the panel is now.
    void AppearPanel();
    void HidePanel();
    void SetProgress(float value);

protected:
    void Awake() override;

private:
    void TweenTo(float to, float seconds, bool appearing);
};
