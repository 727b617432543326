/*
 * Shows and hides a countdown sign with two chained tweens on its image. Both phases write scale
 * and alpha through SetVisibility, and both tweens target this element, so one Kill stops
 * whichever is running.
 */
#include "game/race/CountDownTimerElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void CountDownTimerElement::Awake() {
    if (!image) image = GetComponent<engine::Image>();
}

void CountDownTimerElement::AnimateCD() {
    // The whole cycle takes 0.25 + 0.25 + 0.5 = 1 s, the same as the countdown's wait between
    // numbers.
    Animate(0.25f, 0.5f, 0.25f, engine::Ease::InSine);
}

void CountDownTimerElement::AnimateGO() {
    Animate(0.25f, 0.3f, 0.0f, engine::Ease::Linear);
}

void CountDownTimerElement::DisableElement() {
    if (image) image->SetEnabled(false);
}

void CountDownTimerElement::SetVisibility(float v) {
    engine::Image* img = image.get();
    // Checked on every update, as the image may go away while a tween runs.
    if (!img) return;
    img->transform().SetLocalScale({v, v, 0.0f});
    img->color.a = v;
}

void CountDownTimerElement::Animate(float showSeconds, float hideSeconds, float hideDelay,
                                    engine::Ease ease) {
    if (!image) return;
    // A sign started again drops its earlier animation, whose hiding would switch it off.
    engine::Tween::Kill(*this);
    image->SetEnabled(true);
    engine::Tween::Value(0.0f, 1.0f, showSeconds, [this](float v) { SetVisibility(v); })
        .SetEase(ease)
        .SetTarget(*this)
        .OnComplete([this, hideSeconds, hideDelay, ease] {
            // The hiding tween is created only when showing completes, so killing the first also
            // prevents the second.
            engine::Tween::Value(1.0f, 0.0f, hideSeconds, [this](float v) { SetVisibility(v); })
                .SetEase(ease)
                .SetDelay(hideDelay)
                .SetTarget(*this)
                .OnComplete([this] { DisableElement(); });
        });
}
