/*
 * Advances tweens held in slots that handles name by system, index and generation. Create fills a
 * slot and lists its index in running_; each frame OnAfterCoroutines passes the listed slots to
 * Step, which waits out the delay, calls Begin, works out loop and progress, has ApplyAt write the
 * value and ends with Finish. User callbacks may kill, restart or create tweens in the middle of
 * this, so killing only changes the phase, and Step reads the phase again after calling them.
 * Apart from shutdown, slots are freed only in Sweep, once the pass is over.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Loop ends within this many seconds count as reached, so a 1 s tween driven by sixty
// float 1/60 s frames ends on the sixtieth.
constexpr double kEndSlack = 1e-6;

// Each system takes its own id, so Find rejects a handle from another system even when index and
// generation happen to agree.
uint32_t g_nextSystemId = 1;

// A GameObject target also matches the components on it. A component target matches only itself,
// not its siblings or its GameObject.
bool Matches(const Object* o, const Object& target, const GameObject* targetObject) {
    if (!o) return false;
    if (o == &target) return true;
    if (targetObject)
        if (auto* c = dynamic_cast<const Component*>(o)) return &c->gameObject() == targetObject;
    return false;
}

}  // namespace

TweenSystem::TweenSystem() : id_(g_nextSystemId++) {}

Tween TweenSystem::Create(TweenSpec def) {
    uint32_t index;
    // A freed slot was already reset and given its new generation by Sweep, so it can be filled
    // like a fresh one.
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        slots_.emplace_back();
        index = static_cast<uint32_t>(slots_.size() - 1);
    }
    Slot& s = slots_[index];
    s.phase = Phase::Running;
    s.duration = std::max(0.0f, def.duration);
    s.from = def.from;
    s.to = def.to;
    s.hasFrom = def.hasFrom;
    s.apply = def.apply;
    s.read = def.read;
    s.setter = std::move(def.setter);
    // hasSubject records that there was a subject at all. Once the object is destroyed the Ref
    // reads as null, and this flag is what tells a lost subject from a tween that only has a
    // setter.
    if (def.subject) {
        s.subject.Reset(def.subject);
        s.hasSubject = true;
    }
    running_.push_back(index);
    return Tween(id_, index, s.generation);
}

TweenSystem::Slot* TweenSystem::Find(const Tween& h) {
    if (h.system_ != id_ || h.index_ >= slots_.size()) return nullptr;
    Slot& s = slots_[h.index_];
    return s.generation == h.generation_ && s.phase != Phase::Free ? &s : nullptr;
}

bool TweenSystem::Orphaned(const Slot& s) {
    return (s.hasSubject && !s.subject) || (s.hasTarget && !s.target);
}

void TweenSystem::OnAfterCoroutines() {
    const double scaled = Time::deltaTime();
    const double real = Time::unscaledDeltaTime();
    // Tweens created by callbacks during this pass are appended and wait for the next frame.
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        Slot& s = slots_[running_[i]];
        Step(s, s.ignoreTimeScale ? real : scaled);
    }
    Sweep();
}

// The order matters: the orphan test comes before any callback or write, and the delay is used up
// before Begin reads the start value.
void TweenSystem::Step(Slot& s, double dt) {
    if (s.phase != Phase::Running || s.paused) return;
    if (Orphaned(s)) {
        s.phase = Phase::Dead;
        return;
    }
    if (s.delayLeft > 0) {
        if (dt < s.delayLeft) {
            s.delayLeft -= dt;
            return;
        }
        // The part of the frame beyond the delay counts as play time: with 0.1 s left and a 0.25 s
        // frame, the tween starts 0.15 s in.
        dt -= s.delayLeft;
        s.delayLeft = 0;
    }
    if (!s.started) {
        Begin(s);
        // onStart may have killed the tween; nothing must be written then.
        if (s.phase != Phase::Running) return;
    }

    s.elapsed += dt;
    bool finished = false;
    const double d = s.duration;
    // Handled apart because the lap count below divides by d. A finite tween ends on this step; an
    // endless one stays running and writes its end value each frame.
    if (d <= kEndSlack) {
        if (s.loops >= 0) {
            s.cycle = s.loops - 1;
            finished = true;
        }
        s.elapsed = d;
    } else {
        // One long frame can pass several loops. With d = 0.5 and elapsed = 1.2, laps is 2: a
        // tween with 5 loops goes from cycle 0 to 2 with 0.2 s left over, while one with 2 loops
        // finishes on cycle 1.
        const double laps = std::floor((s.elapsed + kEndSlack) / d);
        if (laps >= 1) {
            if (s.loops >= 0 && static_cast<double>(s.cycle) + laps >= s.loops) {
                s.cycle = s.loops - 1;
                s.elapsed = d;
                finished = true;
            } else {
                s.cycle += static_cast<int64_t>(laps);
                // The slack may count a lap just before its end, which would leave a tiny negative
                // remainder.
                s.elapsed = std::max(0.0, s.elapsed - laps * d);
            }
        }
    }
    ApplyAt(s, s.cycle, d <= kEndSlack || finished ? 1.0 : s.elapsed / d);
    if (finished && s.phase == Phase::Running) Finish(s);
}

void TweenSystem::Begin(Slot& s) {
    s.started = true;
    // Read here rather than in Create, so the start is the value the property has after the delay.
    if (!s.hasFrom && s.read && s.subject) {
        s.from = s.read(*s.subject.get());
        s.hasFrom = true;  // a restart replays from the same start
    }
    if (s.onStart) s.onStart();
}

void TweenSystem::ApplyAt(Slot& s, int64_t cycle, double progress) {
    // Other loop types run odd cycles backwards: in cycle 1 a progress of 0.25 gives t = 0.75.
    // Easing comes after the flip, so the way back retraces the same curve.
    const bool forward = s.loopType == LoopType::Restart || cycle % 2 == 0;
    const auto t = static_cast<float>(forward ? progress : 1.0 - progress);
    const float e = Easing::Evaluate(s.ease, t);
    // Weighted sum rather than from + (to - from) * e: exact at both ends.
    const Vector4 v = s.from * (1.0f - e) + s.to * e;
    if (s.apply) {
        if (Object* o = s.subject.get()) s.apply(*o, v);
    } else if (s.setter) {
        s.setter(v);
    }
    if (s.phase == Phase::Running && s.onUpdate) s.onUpdate();
}

void TweenSystem::Finish(Slot& s) {
    // Set before onComplete, so a callback that restarts a kept tween is not overwritten
    // afterwards. A Dead one is refused by Restart.
    s.phase = s.autoKill ? Phase::Dead : Phase::Done;
    if (s.onComplete) s.onComplete();
}

// Jumps to the end with the same callbacks as a normal run, including onStart if it had not begun.
// An endless tween ends on the cycle it is in.
void TweenSystem::CompleteSlot(Slot& s) {
    if (s.phase != Phase::Running || Orphaned(s)) return;
    if (!s.started) {
        Begin(s);
        if (s.phase != Phase::Running) return;
    }
    s.delayLeft = 0;
    if (s.loops >= 0) s.cycle = s.loops - 1;
    s.elapsed = s.duration;
    ApplyAt(s, s.cycle, 1.0);
    if (s.phase == Phase::Running) Finish(s);
}

// Clearing started makes onStart run again, but hasFrom stays set, so the start value is not read
// a second time.
void TweenSystem::Restart(Slot& s, bool includeDelay) {
    if (!Live(s)) return;
    s.phase = Phase::Running;
    s.paused = false;
    s.started = false;
    s.cycle = 0;
    s.elapsed = 0;
    s.delayLeft = includeDelay ? s.delay : 0.0;
}

void TweenSystem::Sweep() {
    size_t keep = 0;
    for (size_t i = 0; i < running_.size(); ++i) {
        const uint32_t index = running_[i];
        Slot& s = slots_[index];
        // Done tweens keep their slot so they can be restarted, until their subject or target is
        // gone.
        if (s.phase == Phase::Running || (s.phase == Phase::Done && !Orphaned(s))) {
            running_[keep++] = index;
            continue;
        }
        const uint32_t generation = s.generation + 1;
        // Resetting the slot also drops its callbacks and whatever they captured; the raised
        // generation makes old handles fail in Find.
        s = Slot{};
        s.generation = generation;
        free_.push_back(index);
    }
    running_.resize(keep);
}

void TweenSystem::OnShutdown() {
    // No callbacks at shutdown: the objects they would touch are going away.
    running_.clear();
    free_.clear();
    slots_.clear();
}

// Counts paused tweens and finished ones kept for a restart, not just those moving.
int TweenSystem::activeCount() const {
    int n = 0;
    for (uint32_t index : running_) n += Live(slots_[index]) && !Orphaned(slots_[index]);
    return n;
}

int TweenSystem::KillMatching(const Object& target, bool complete) {
    const auto* go = dynamic_cast<const GameObject*>(&target);
    int killed = 0;
    // Only tweens that exist now: ones created by completion callbacks are left running.
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        Slot& s = slots_[running_[i]];
        if (!Live(s)) continue;
        if (!Matches(s.target.get(), target, go) && !Matches(s.subject.get(), target, go)) continue;
        ++killed;
        if (complete) CompleteSlot(s);
        // Completion may leave the tween Done, or its callback may have restarted it; either way
        // it is killed here. The slot itself waits for Sweep, so this can be called from a tween
        // callback.
        if (Live(s)) s.phase = Phase::Dead;
    }
    return killed;
}

// Unlike KillMatching, this ignores Done tweens; paused ones still count.
bool TweenSystem::AnyMatching(const Object& target) const {
    const auto* go = dynamic_cast<const GameObject*>(&target);
    for (uint32_t index : running_) {
        const Slot& s = slots_[index];
        if (s.phase == Phase::Running && !Orphaned(s) &&
            (Matches(s.target.get(), target, go) || Matches(s.subject.get(), target, go)))
            return true;
    }
    return false;
}

void TweenSystem::KillAll(bool complete) {
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        Slot& s = slots_[running_[i]];
        if (complete) CompleteSlot(s);
        if (Live(s)) s.phase = Phase::Dead;
    }
}

}  // namespace engine
