/*
 * Animates a countdown warning with two coroutines, one to show it and one to remove it. Start
 * shows the panel unless ShowPanel or Hide has already been called, while UpdateTime changes the
 * text independently of the motions. Each sequence stops the running coroutines first, so two
 * never scale the panel at once. Once hiding_ is set it is never cleared, and the panel ends by
 * destroying its object.
 */
#include "game/frontend/UI_WarningPanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/AccessibilitySettings.h"
#include "game/core/LanguageController.h"

void UI_WarningPanel::Awake() {
    // Looked up here rather than by the template's builder: a language controller first made
    // inside a template's build would not have opened its file yet.
    const LanguageController* language = LanguageController::instance();
    if (!language) return;
    if (titleText && !titleTextIdentifier.empty())
        titleText->text = language->GetString(titleTextIdentifier);
    if (captionText && !captionTextIdentifier.empty())
        captionText->text = language->GetString(captionTextIdentifier);
}

void UI_WarningPanel::Start() {
    // A panel spawned and shown in the same frame is not restarted by its own start.
    if (!showStarted_ && !hiding_) ShowPanel();
}

void UI_WarningPanel::ShowPanel() {
    // A panel being removed cannot be shown again: stopping the coroutines here would also stop
    // the one that destroys it.
    if (hiding_) return;
    showStarted_ = true;
    StopAllCoroutines();
    StartCoroutine(ShowSequence());
}

void UI_WarningPanel::UpdateTime(float secondsLeft) {
    if (!timeText) return;
    // Time past the limit is held at zero, so -0.02 shows as 0.00 and no minus sign appears.
    const double shown = engine::Mathf::RoundHalfAwayFromZero(std::max(0.0f, secondsLeft), 2);
    char buffer[32];
    const auto written = fmt::format_to_n(buffer, sizeof buffer, "{:.2f}", shown);
    // The formatted text has no terminator, so its end is taken from written.out.
    timeText->text.assign(buffer, written.out);
}

void UI_WarningPanel::Hide() {
    if (hiding_) return;
    hiding_ = true;
    StopAllCoroutines();
    StartCoroutine(HideSequence());
}

void UI_WarningPanel::SetAnimationScale(float value) {
    if (!animationTransform) return;
    const engine::Vector3 scale = animationTransform->transform().localScale();
    animationTransform->transform().SetLocalScale({value, value, scale.z});
}

engine::Coroutine UI_WarningPanel::ShowSequence() {
    if (AccessibilitySettings::ReduceMotion()) {
        // Steady: straight to where the motions end.
        SetAnimationScale(1.0f);
        if (titleTransform) titleTransform->SetAnchoredPosition(targetTitlePosition);
        if (timeTransform) timeTransform->transform().SetLocalScale(engine::Vector3::one());
        co_return;
    }
    // Only the whole panel's scale goes back to 0. The title and the countdown move on from
    // wherever they stand.
    float value = 0.0f;
    SetAnimationScale(value);
    while (value < 1.0f) {
        // At the default speed of 5, a frame of 0.02 s adds 0.1. The cap makes the growth end on
        // exactly 1 after a long frame.
        value = std::min(1.0f, value + engine::Time::deltaTime() * FadeInAnimationSpeed);
        SetAnimationScale(value);
        co_await engine::NextFrame{};
    }
    co_await engine::WaitForSeconds(0.1f);

    // A missing part counts as done, otherwise the loop would wait for it forever.
    bool titleDone = !titleTransform;
    bool timeDone = !timeTransform;
    while (!titleDone || !timeDone) {
        // A share of the distance still left, so the motion slows as it nears its end: speed 3 and
        // a 0.02 s frame cover 6% of it. The clamp stops a long frame from overshooting.
        const float fraction =
            engine::Mathf::Clamp01(engine::Time::deltaTime() * AnimatePanelSpeed);
        if (!titleDone && titleTransform) {
            const engine::Vector2 position = engine::Vector2::Lerp(
                titleTransform->anchoredPosition(), targetTitlePosition, fraction);
            titleTransform->SetAnchoredPosition(position);
            // Steps that shrink with the distance may never land exactly, so within 0.01 counts as
            // arrived.
            titleDone = engine::Vector2::Distance(position, targetTitlePosition) < 0.01f;
        }
        if (!timeDone && timeTransform) {
            engine::Transform& time = timeTransform->transform();
            const engine::Vector3 scale =
                engine::Vector3::Lerp(time.localScale(), engine::Vector3::one(), fraction);
            time.SetLocalScale(scale);
            timeDone = engine::Vector3::Distance(scale, engine::Vector3::one()) < 0.01f;
        }
        co_await engine::NextFrame{};
    }
}

engine::Coroutine UI_WarningPanel::HideSequence() {
    // With reduced motion the loop is skipped and the object is destroyed without a shrink.
    float value = AccessibilitySettings::ReduceMotion() ? 0.0f : 1.0f;
    while (value > 0.0f) {
        value = std::max(0.0f, value - engine::Time::deltaTime() * AnimatePanelSpeed);
        SetAnimationScale(value);
        // No wait after the last step, so the object goes in the same frame its scale reaches 0.
        if (value > 0.0f) co_await engine::NextFrame{};
    }
    engine::Object::Destroy(&gameObject());
}
