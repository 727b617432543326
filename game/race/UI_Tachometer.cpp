/*
 * Turns rotation speeds into angles on a dial. The needle runs between minAngle and maxAngle,
 * while the band marker and its edge ticks use perfectAreaMinAngle and perfectAreaMaxAngle. Start
 * places the band once; after that a speed change redraws needle, sprite and word through
 * UpdateView, until a pin sets `forced` and the change handler returns early.
 */
#include "game/race/UI_Tachometer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/core/LanguageController.h"

// Without a tachometer, or with a top speed of 0, the fraction is 0 and the result is
// perfectAreaMinAngle. With angles 0 and 150 and a top of 200, a speed of 100 gives 75.
float UI_Tachometer::ScaleAngle(float rotationSpeed) const {
    const float top = targetTachometer ? targetTachometer->MaximalRotationSpeed() : 0.0f;
    const float t = top != 0.0f ? rotationSpeed / top : 0.0f;
    return engine::Mathf::Lerp(perfectAreaMinAngle, perfectAreaMaxAngle, t);
}

float UI_Tachometer::PerfectAreaAngle() const {
    if (!targetTachometer) return perfectAreaMinAngle;
    return ScaleAngle(targetTachometer->MaximalPerfectRotationSpeed());
}

float UI_Tachometer::PerfectAreaFill() const {
    if (!targetTachometer) return 0.0f;
    // The absolute difference lets the scale run either way round; ends at 126 and 90 degrees fill
    // 36 / 360 = 0.1.
    return std::fabs(PerfectAreaAngle() -
                     ScaleAngle(targetTachometer->MinimalPerfectRotationSpeed())) /
           360.0f;
}

void UI_Tachometer::Start() {
    if (!targetTachometer) return;
    if (engine::RectTransform* low = perfectAreaLowEdge.get())
        low->transform().SetLocalEulerAngles({0.0f, 0.0f, ScaleAngle(targetTachometer->MinimalPerfectRotationSpeed())});
    if (engine::RectTransform* high = perfectAreaHighEdge.get())
        high->transform().SetLocalEulerAngles({0.0f, 0.0f, PerfectAreaAngle()});
    engine::Image* band = perfectRotationSpeedArea.get();
    if (!band) return;
    band->transform().SetLocalEulerAngles({0.0f, 0.0f, PerfectAreaAngle()});
    band->fillAmount = PerfectAreaFill();
}

UI_Tachometer::NeedleState UI_Tachometer::State() const {
    if (!targetTachometer || targetTachometer->rotationSpeed < targetTachometer->MinimalPerfectRotationSpeed())
        return NeedleState::Low;
    return targetTachometer->IsPerfectRotationSpeed() ? NeedleState::Perfect : NeedleState::High;
}

void UI_Tachometer::OnRotationSpeedChanged(float) {
    if (forced || !pointerRectTransform || !targetTachometer) return;
    UpdateView(targetTachometer->TachometerProgress());
}

void UI_Tachometer::UpdateView(float progress) {
    engine::RectTransform* needle = pointerRectTransform.get();
    if (!needle) return;
    needle->transform().SetLocalEulerAngles(
        {0.0f, 0.0f, engine::Mathf::Lerp(minAngle, maxAngle, progress)});
    if (auto* image = needle->gameObject().GetComponent<engine::Image>()) {
        // The sprite follows the tachometer's real speed, not `progress`, so a pinned needle still
        // shows the bike's own state.
        const bool inBand = targetTachometer && targetTachometer->IsPerfectRotationSpeed();
        image->sprite = inBand ? activeSprite : inactiveSprite;
    }
    if (engine::Text* words = stateText.get())
        if (const LanguageController* language = LanguageController::instance())
            words->text = language->GetStringWithSpaces(kStateTextIds[static_cast<size_t>(State())]);
}

void UI_Tachometer::SetOnPerfectMin() {
    if (!targetTachometer) return;
    // Calls UpdateView directly, past the `forced` test, so a pinned needle can still be moved to
    // the other edge.
    UpdateView(targetTachometer->MinimalPerfectRotationSpeed() /
               targetTachometer->MaximalRotationSpeed());
    forced = true;
}

void UI_Tachometer::SetOnPerfectMax() {
    if (!targetTachometer) return;
    UpdateView(targetTachometer->MaximalPerfectRotationSpeed() /
               targetTachometer->MaximalRotationSpeed());
    forced = true;
}
