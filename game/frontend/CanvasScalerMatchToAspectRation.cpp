/*
 * Sets which screen side the canvas scaler follows, in Awake and again whenever LateUpdate finds a
 * size other than the one stored.
 */
#include "game/frontend/CanvasScalerMatchToAspectRation.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"

void CanvasScalerMatchToAspectRation::Awake() { CalculateAndSetAspectRatio(); }

void CanvasScalerMatchToAspectRation::LateUpdate() {
    if (engine::Screen::width() != width_ || engine::Screen::height() != height_)
        CalculateAndSetAspectRatio();
}

void CanvasScalerMatchToAspectRation::CalculateAndSetAspectRatio() {
    engine::CanvasScaler* scaler = GetComponent<engine::CanvasScaler>();
    if (scaler == nullptr) {
        engine::Debug::LogWarning("CanvasScalerMatchToAspectRation: no CanvasScaler on " +
                                  gameObject().name);
        return;
    }
    width_ = engine::Screen::width();
    height_ = engine::Screen::height();
    // The size is stored before this check, so an empty screen is not worked out again until it
    // changes, and the division below never sees a zero height.
    if (width_ <= 0 || height_ <= 0) return;
    const float ratio =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    const bool wider = ratio > kReferenceAspect;
    // The != swaps the result when inverseScale is set. For 2400x1080 the ratio is about 2.22,
    // above 1.78, giving 1 (height); 1024x768 gives 0 (width), as does exactly 16:9.
    scaler->matchWidthOrHeight = (wider != inverseScale) ? 1.0f : 0.0f;
}
