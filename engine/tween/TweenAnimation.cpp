/*
 * Plays one configured tween on its GameObject and keeps the handle in tween_, so a new play
 * replaces the last. Awake can write the start value and Start can begin the play; Play and
 * ApplyFrom both build their tween in Create, which picks the property by kind. The tag look-ups
 * of Tween go through Play and Stop, so they follow the same rules.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void TweenAnimation::Awake() {
    // Writing the start value in Awake shows it before any play or delay begins. With fromCurrent
    // the start is the property's own value, so there is nothing to write.
    if (applyFromOnAwake && !fromCurrent) ApplyFrom();
}

void TweenAnimation::Start() {
    if (autoplay) Play();
}

Tween TweenAnimation::Play(bool includeDelay) {
    // Ends the previous play where it stands, without raising completed, so that the old and new
    // tweens do not both write the property.
    tween_.Kill();
    tween_ = Create(from, to, !fromCurrent);
    // Empty when the kind's required component is absent; Create has already logged the error.
    if (!tween_) return tween_;
    // The settings are copied into the tween here, so later changes to these fields take effect at
    // the next Play. Targeting this component ends the tween with it, which keeps the captured
    // `this` valid in the callback.
    tween_.SetEase(ease)
        .SetDelay(includeDelay ? delay : 0.0f)
        .SetLoops(loops, loopType)
        .SetIgnoreTimeScale(ignoreTimeScale)
        .SetTarget(*this)
        .OnComplete([this] { completed.Invoke(); });
    return tween_;
}

bool TweenAnimation::Stop(bool complete) {
    // Read before the kill, which would make it false. A paused tween is killed too but returns
    // false, so KillByTag does not count it.
    const bool running = tween_.IsPlaying();
    tween_.Kill(complete);
    tween_ = Tween();
    return running;
}

Tween TweenAnimation::Create(Vector3 start, Vector3 end, bool useStart) {
    GameObject& go = gameObject();
    Tween t;
    switch (kind) {
        case Kind::Scale:
            t = Tween::Scale(transform(), end, duration);
            break;
        case Kind::Move:
            t = Tween::MoveLocal(transform(), end, duration);
            break;
        case Kind::Rotation:
            t = Tween::RotateLocal(transform(), end, duration);
            break;
        case Kind::AnchoredPosition:
            if (auto* rect = go.GetComponent<RectTransform>()) {
                t = Tween::AnchoredPosition(*rect, Vector2(end.x, end.y), duration);
                if (useStart) t.From(Vector2(start.x, start.y));
                return t;
            }
            Debug::LogErrorFormat("TweenAnimation on '{}': anchored position needs a RectTransform",
                                  go.name);
            return t;
        case Kind::Alpha:
            // A CanvasGroup takes precedence when the object has both.
            if (auto* group = go.GetComponent<CanvasGroup>())
                t = Tween::Alpha(*group, end.x, duration);
            else if (auto* graphic = go.GetComponent<Graphic>())
                t = Tween::Alpha(*graphic, end.x, duration);
            else {
                Debug::LogErrorFormat("TweenAnimation on '{}': alpha needs a CanvasGroup or a Graphic",
                                      go.name);
                return t;
            }
            // Alpha travels in x alone, so this case returns before the shared From below, which
            // would fill y and z as well.
            if (useStart) t.From(start.x);
            return t;
    }
    if (useStart) t.From(start);
    return t;
}

void TweenAnimation::ApplyFrom() {
    // A tween from and to `from`, completed at once, writes the start value the way a play
    // would, through the same property.
    Create(from, from, true).Complete();
}

// ---- tag look-ups ----------------------------------------------------------------------------

int Tween::PlayByTag(std::string_view tag) {
    int played = 0;
    for (TweenAnimation* a : FindObjectsOfType<TweenAnimation>()) {
        if (a->tag != tag || !a->isActiveAndEnabled()) continue;
        // A component whose tween could not be created returns an inactive handle and is not
        // counted.
        if (a->Play()) ++played;
    }
    return played;
}

int Tween::KillByTag(std::string_view tag) {
    int stopped = 0;
    // There is no isActiveAndEnabled test as in PlayByTag, so a tween still playing on a disabled
    // component is stopped too.
    for (TweenAnimation* a : FindObjectsOfType<TweenAnimation>(true))
        if (a->tag == tag && a->Stop()) ++stopped;
    return stopped;
}

}  // namespace engine
