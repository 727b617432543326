// Tweens: values animated over time with an easing curve. A Tween is a small handle to one
// tween kept by the TweenSystem; it reads as inactive once the tween has finished or been
// killed, and every call on an inactive handle does nothing.
//
//   Tween::Scale(button.transform(), Vector3::one(), 0.35f).SetEase(Ease::OutBack);
//   Tween::Value(0.0f, 1.0f, 0.3f, [this](float v) { SetProgress(v); })
//       .SetTarget(*this)  // ends with this component, so the lambda never sees a dead `this`
//       .SetIgnoreTimeScale(true)
//       .OnComplete([this] { OnShown(); });
//
// Tweens advance once per frame after Update and coroutines, by the frame's game time
// (Time::deltaTime) or, with SetIgnoreTimeScale, by real time (Time::unscaledDeltaTime),
// so real-time tweens run while the time scale is 0. A tween created before that phase
// advances in the same frame; one created inside a tween callback starts with the next.
// The default ease is Ease::Linear. Helpers that tween an object's property start from the
// property's value at the moment the tween starts (after its delay) unless From() is set.
// The object a helper writes, and the target set with SetTarget, end the tween without any
// further callback when they are destroyed.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Transform;
class CanvasGroup;
class Graphic;
class RectTransform;

// Restart jumps back to the start value for each loop; Yoyo plays every other loop backwards,
// so SetLoops(2, LoopType::Yoyo) goes there and back.
enum class LoopType : uint8_t { Restart, Yoyo };

class Tween {
public:
    Tween() = default;  // empty handle, never active

    // Value tweens: onUpdate receives each eased value, the last one exactly `to`.
    static Tween Value(float from, float to, float seconds, std::function<void(float)> onUpdate);
    static Tween Value(Vector2 from, Vector2 to, float seconds,
                       std::function<void(Vector2)> onUpdate);
    static Tween Value(Vector3 from, Vector3 to, float seconds,
                       std::function<void(Vector3)> onUpdate);
    static Tween Value(Color from, Color to, float seconds, std::function<void(Color)> onUpdate);

    // Transform helpers. Scale is the local scale; Move the world position; Rotate and
    // RotateLocal tween Euler angles in degrees as plain numbers (0 to 360 is a full turn).
    static Tween Scale(Transform& t, Vector3 to, float seconds);
    static Tween Move(Transform& t, Vector3 to, float seconds);
    static Tween MoveLocal(Transform& t, Vector3 to, float seconds);
    static Tween Rotate(Transform& t, Vector3 eulerTo, float seconds);
    static Tween RotateLocal(Transform& t, Vector3 eulerTo, float seconds);

    // UI helpers. Alpha of a Graphic keeps its colour and changes only its alpha.
    static Tween Alpha(CanvasGroup& group, float to, float seconds);
    static Tween Alpha(Graphic& graphic, float to, float seconds);
    static Tween AnchoredPosition(RectTransform& rect, Vector2 to, float seconds);

    // Settings; each returns this handle so they chain.
    Tween SetEase(Ease ease);
    Tween SetDelay(float seconds);  // once, before the first loop
    Tween SetIgnoreTimeScale(bool ignore = true);
    Tween SetLoops(int count, LoopType type = LoopType::Restart);  // -1 loops forever
    Tween SetTarget(Object& target);
    // With auto-kill off a finished tween stays (inactive in play, IsActive() true) so that
    // Restart() can replay it; Kill() still ends it.
    Tween SetAutoKill(bool autoKill);
    Tween From(float from);
    Tween From(Vector2 from);
    Tween From(Vector3 from);
    Tween From(Color from);
    Tween OnStart(std::function<void()> fn);     // once, when the delay has passed
    Tween OnUpdate(std::function<void()> fn);    // after every change of the value
    Tween OnComplete(std::function<void()> fn);  // once, after the last loop

    // Control.
    void Kill(bool complete = false);  // complete: jump to the end and call OnComplete first
    void Complete();                   // jumps to the end value, calls OnComplete, ends
    void Pause();
    void Play();                       // resumes a paused tween
    void Restart(bool includeDelay = true);
    bool IsActive() const;             // not yet killed or finished (or kept by auto-kill off)
    bool IsPlaying() const;            // active, running and not paused (also during the delay)

    // Every tween whose target, or the object it writes, is `target` (or, for a GameObject,
    // one of its components). Returns how many were killed.
    static int Kill(Object& target, bool complete = false);
    static bool IsTweening(const Object& target);
    static void KillAll(bool complete = false);
    static int activeCount();

    // Plays (or kills) every TweenAnimation with this tag on the active objects of the loaded
    // scenes. Return how many components were played / stopped.
    static int PlayByTag(std::string_view tag);
    static int KillByTag(std::string_view tag);

    bool operator==(const Tween&) const = default;
    explicit operator bool() const { return IsActive(); }

private:
    friend class TweenSystem;
    Tween From(const Vector4& from);
    Tween(uint32_t system, uint32_t index, uint32_t generation)
        : system_(system), index_(index), generation_(generation) {}
    uint32_t system_ = 0, index_ = 0, generation_ = 0;
};

}  // namespace engine
