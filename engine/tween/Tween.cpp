/*
 * Forwards handle calls to the current runtime's TweenSystem. The creators pack their values into
 * the Vector4 fields of a TweenSpec and get back a handle; settings and control calls look the
 * slot up again each time, so a handle whose slot or system is gone does nothing. Value tweens
 * carry their start value and deliver through a setter closure. Transform tweens name a subject
 * with functions to write and read it, and take a start value only through From.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

// Null when no runtime is current or it has no TweenSystem, which lets handles be used after both
// are gone. The creators go through Runtime::current() instead, since they need a system to create
// in.
TweenSystem* Tweens() {
    Runtime* rt = Runtime::currentOrNull();
    return rt ? rt->FindSystem<TweenSystem>() : nullptr;
}

Vector4 FromColor(Color c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

// apply and read are plain function pointers, so the lambdas passed here cannot capture anything;
// they reach the Transform through their Object argument. No start value is set, which leaves it
// to read.
Tween TransformTween(Transform& t, Vector3 to, float seconds,
                     void (*apply)(Object&, const Vector4&), Vector4 (*read)(Object&)) {
    TweenSpec def;
    def.subject = &t;
    def.apply = apply;
    def.read = read;
    def.to = Vector4(to, 0);
    def.duration = seconds;
    return Runtime::current().GetSystem<TweenSystem>().Create(std::move(def));
}

// An unchecked downcast, which relies on the subject being the Transform that TransformTween
// stored.
Transform& AsTransform(Object& o) { return static_cast<Transform&>(o); }

}  // namespace

// ---- creation --------------------------------------------------------------------------------

Tween Tween::Value(float from, float to, float seconds, std::function<void(float)> onUpdate) {
    TweenSpec def;
    def.from = {from, 0, 0, 0};
    def.to = {to, 0, 0, 0};
    def.hasFrom = true;
    def.duration = seconds;
    // An empty onUpdate leaves the setter unset, because calling an empty std::function throws.
    // The wrapper unpacks the one component in use; the other overloads do the same for their
    // types.
    if (onUpdate) def.setter = [f = std::move(onUpdate)](const Vector4& v) { f(v.x); };
    return Runtime::current().GetSystem<TweenSystem>().Create(std::move(def));
}

Tween Tween::Value(Vector2 from, Vector2 to, float seconds, std::function<void(Vector2)> onUpdate) {
    TweenSpec def;
    def.from = {from.x, from.y, 0, 0};
    def.to = {to.x, to.y, 0, 0};
    def.hasFrom = true;
    def.duration = seconds;
    if (onUpdate) def.setter = [f = std::move(onUpdate)](const Vector4& v) { f({v.x, v.y}); };
    return Runtime::current().GetSystem<TweenSystem>().Create(std::move(def));
}

Tween Tween::Value(Vector3 from, Vector3 to, float seconds, std::function<void(Vector3)> onUpdate) {
    TweenSpec def;
    def.from = Vector4(from, 0);
    def.to = Vector4(to, 0);
    def.hasFrom = true;
    def.duration = seconds;
    if (onUpdate) def.setter = [f = std::move(onUpdate)](const Vector4& v) { f(v.xyz()); };
    return Runtime::current().GetSystem<TweenSystem>().Create(std::move(def));
}

Tween Tween::Value(Color from, Color to, float seconds, std::function<void(Color)> onUpdate) {
    TweenSpec def;
    def.from = FromColor(from);
    def.to = FromColor(to);
    def.hasFrom = true;
    def.duration = seconds;
    if (onUpdate) def.setter = [f = std::move(onUpdate)](const Vector4& v) { f(ToColor(v)); };
    return Runtime::current().GetSystem<TweenSystem>().Create(std::move(def));
}

Tween Tween::Scale(Transform& t, Vector3 to, float seconds) {
    return TransformTween(
        t, to, seconds, [](Object& o, const Vector4& v) { AsTransform(o).SetLocalScale(v.xyz()); },
        [](Object& o) { return Vector4(AsTransform(o).localScale(), 0); });
}

// Works in world space, so the object keeps to its path even if its parent moves; with MoveLocal
// it is carried along with the parent.
Tween Tween::Move(Transform& t, Vector3 to, float seconds) {
    return TransformTween(
        t, to, seconds, [](Object& o, const Vector4& v) { AsTransform(o).SetPosition(v.xyz()); },
        [](Object& o) { return Vector4(AsTransform(o).position(), 0); });
}

Tween Tween::MoveLocal(Transform& t, Vector3 to, float seconds) {
    return TransformTween(
        t, to, seconds,
        [](Object& o, const Vector4& v) { AsTransform(o).SetLocalPosition(v.xyz()); },
        [](Object& o) { return Vector4(AsTransform(o).localPosition(), 0); });
}

// The angles are not wrapped to the shorter way round: from 350 to 10 the object turns back
// through 180 instead of on through 360.
Tween Tween::Rotate(Transform& t, Vector3 eulerTo, float seconds) {
    return TransformTween(
        t, eulerTo, seconds,
        [](Object& o, const Vector4& v) { AsTransform(o).SetEulerAngles(v.xyz()); },
        [](Object& o) { return Vector4(AsTransform(o).eulerAngles(), 0); });
}

Tween Tween::RotateLocal(Transform& t, Vector3 eulerTo, float seconds) {
    return TransformTween(
        t, eulerTo, seconds,
        [](Object& o, const Vector4& v) { AsTransform(o).SetLocalEulerAngles(v.xyz()); },
        [](Object& o) { return Vector4(AsTransform(o).localEulerAngles(), 0); });
}

// ---- settings --------------------------------------------------------------------------------

namespace {
// Settings apply to live tweens only; a killed one is left as it is.
TweenSystem::Slot* Edit(const Tween& t) {
    TweenSystem* sys = Tweens();
    TweenSystem::Slot* s = sys ? sys->Find(t) : nullptr;
    return s && TweenSystem::Live(*s) ? s : nullptr;
}
}  // namespace

Tween Tween::SetEase(Ease ease) {
    if (auto* s = Edit(*this)) s->ease = ease;
    return *this;
}
Tween Tween::SetDelay(float seconds) {
    if (auto* s = Edit(*this)) {
        // A negative delay becomes 0. Before the start, the remaining wait is replaced in full,
        // not adjusted by the time already waited. After the start only the stored delay changes,
        // so the current play is not held up.
        s->delay = std::max(0.0f, seconds);
        if (!s->started) s->delayLeft = s->delay;
    }
    return *this;
}
Tween Tween::SetIgnoreTimeScale(bool ignore) {
    if (auto* s = Edit(*this)) s->ignoreTimeScale = ignore;
    return *this;
}
Tween Tween::SetLoops(int count, LoopType type) {
    if (auto* s = Edit(*this)) {
        // Any negative count is stored as -1, meaning forever, and 0 is raised to 1, so a tween
        // plays at least once.
        s->loops = count < 0 ? -1 : std::max(1, count);
        s->loopType = type;
    }
    return *this;
}
Tween Tween::SetTarget(Object& target) {
    if (auto* s = Edit(*this)) {
        s->target.Reset(&target);
        // A flag separate from the reference lets a destroyed target be told from one that was
        // never set.
        s->hasTarget = true;
    }
    return *this;
}
Tween Tween::SetAutoKill(bool autoKill) {
    if (auto* s = Edit(*this)) s->autoKill = autoKill;
    return *this;
}
// These overloads use the same component layout as the creators. The type is not checked against
// the tween's own, so From(Vector2) on a Vector3 tween starts z at 0.
Tween Tween::From(float from) { return From(Vector4{from, 0, 0, 0}); }
Tween Tween::From(Vector2 from) { return From(Vector4{from.x, from.y, 0, 0}); }
Tween Tween::From(Vector3 from) { return From(Vector4(from, 0)); }
Tween Tween::From(Color from) { return From(FromColor(from)); }
Tween Tween::From(const Vector4& from) {
    if (auto* s = Edit(*this)) {
        s->from = from;
        s->hasFrom = true;
    }
    return *this;
}
Tween Tween::OnStart(std::function<void()> fn) {
    if (auto* s = Edit(*this)) s->onStart = std::move(fn);
    return *this;
}
Tween Tween::OnUpdate(std::function<void()> fn) {
    if (auto* s = Edit(*this)) s->onUpdate = std::move(fn);
    return *this;
}
Tween Tween::OnComplete(std::function<void()> fn) {
    if (auto* s = Edit(*this)) s->onComplete = std::move(fn);
    return *this;
}

// ---- control ---------------------------------------------------------------------------------

void Tween::Kill(bool complete) {
    TweenSystem* sys = Tweens();
    TweenSystem::Slot* s = sys ? sys->Find(*this) : nullptr;
    if (!s || !TweenSystem::Live(*s)) return;
    if (complete) sys->CompleteSlot(*s);
    // CompleteSlot may have ended the tween already, or left it live because auto-kill is off, so
    // Live is tested again. The slot is only marked Dead here, which is why other calls check Live
    // after a successful Find.
    if (TweenSystem::Live(*s)) s->phase = TweenSystem::Phase::Dead;
}

void Tween::Complete() {
    TweenSystem* sys = Tweens();
    // With auto-kill off the tween stays available for Restart afterwards, whereas Kill(true) also
    // ends it.
    if (TweenSystem::Slot* s = sys ? sys->Find(*this) : nullptr) sys->CompleteSlot(*s);
}

void Tween::Pause() {
    TweenSystem* sys = Tweens();
    // Pausing is a flag beside the phase, so Play can resume without having to restore any state.
    if (TweenSystem::Slot* s = sys ? sys->Find(*this) : nullptr) s->paused = true;
}

void Tween::Play() {
    TweenSystem* sys = Tweens();
    if (TweenSystem::Slot* s = sys ? sys->Find(*this) : nullptr) s->paused = false;
}

void Tween::Restart(bool includeDelay) {
    TweenSystem* sys = Tweens();
    if (TweenSystem::Slot* s = sys ? sys->Find(*this) : nullptr) sys->Restart(*s, includeDelay);
}

bool Tween::IsActive() const {
    TweenSystem* sys = Tweens();
    const TweenSystem::Slot* s = sys ? sys->Find(*this) : nullptr;
    // An orphaned tween reads as inactive even while its slot is still live.
    return s && TweenSystem::Live(*s) && !TweenSystem::Orphaned(*s);
}

bool Tween::IsPlaying() const {
    TweenSystem* sys = Tweens();
    const TweenSystem::Slot* s = sys ? sys->Find(*this) : nullptr;
    // Narrower than IsActive: a finished tween kept for Restart is live but no longer Running.
    return s && s->phase == TweenSystem::Phase::Running && !s->paused && !TweenSystem::Orphaned(*s);
}

int Tween::Kill(Object& target, bool complete) {
    TweenSystem* sys = Tweens();
    return sys ? sys->KillMatching(target, complete) : 0;
}

bool Tween::IsTweening(const Object& target) {
    TweenSystem* sys = Tweens();
    return sys && sys->AnyMatching(target);
}

void Tween::KillAll(bool complete) {
    if (TweenSystem* sys = Tweens()) sys->KillAll(complete);
}

int Tween::activeCount() {
    TweenSystem* sys = Tweens();
    return sys ? sys->activeCount() : 0;
}

}  // namespace engine
