// Keeps and advances every tween of one runtime. Tween handles are (system, slot, generation)
// triples: a slot is reused only after a sweep, with a new generation, so old handles go inert.
// Slots live in a deque so callbacks may create tweens without moving the running one.
// In steady state (no tweens created) an update allocates nothing.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Tween.h"

namespace engine {

// What a new tween writes. With a subject, `apply` writes each value into it and `read` gives
// the start value when none was given; without one, `setter` receives each value.
struct TweenSpec {
    Object* subject = nullptr;
    void (*apply)(Object& subject, const Vector4& value) = nullptr;
    Vector4 (*read)(Object& subject) = nullptr;
    std::function<void(const Vector4&)> setter;
    Vector4 from, to;
    bool hasFrom = false;
    float duration = 0;
};

class TweenSystem final : public System {
public:
    static constexpr SystemKind kind = SystemKind::Tweens;
    TweenSystem();

    Tween Create(TweenSpec def);
    void OnAfterCoroutines() override;
    void OnShutdown() override;

    int activeCount() const;
    int KillMatching(const Object& target, bool complete);
    bool AnyMatching(const Object& target) const;
    void KillAll(bool complete);

    // Slot access for the Tween handle.
    enum class Phase : uint8_t { Free, Running, Done, Dead };

    struct Slot {
        uint32_t generation = 1;
        Phase phase = Phase::Free;
        Ease ease = Ease::Linear;
        LoopType loopType = LoopType::Restart;
        bool paused = false, started = false, autoKill = true, ignoreTimeScale = false;
        bool hasFrom = false, hasSubject = false, hasTarget = false;
        int loops = 1;  // -1: forever
        int64_t cycle = 0;
        float duration = 0, delay = 0;
        double elapsed = 0, delayLeft = 0;  // seconds into the current loop; delay still to wait
        Vector4 from, to;
        Ref<Object> subject, target;
        void (*apply)(Object&, const Vector4&) = nullptr;
        Vector4 (*read)(Object&) = nullptr;
        std::function<void(const Vector4&)> setter;
        std::function<void()> onStart, onUpdate, onComplete;
    };

    Slot* Find(const Tween& handle);  // nullptr for empty, stale or foreign handles
    static bool Orphaned(const Slot& s);
    static bool Live(const Slot& s) { return s.phase == Phase::Running || s.phase == Phase::Done; }
    void CompleteSlot(Slot& s);
    void Restart(Slot& s, bool includeDelay);

private:
    void Step(Slot& s, double dt);
    void Begin(Slot& s);
    void ApplyAt(Slot& s, int64_t cycle, double progress);
    void Finish(Slot& s);
    void Sweep();

    uint32_t id_;
    std::deque<Slot> slots_;
    std::vector<uint32_t> running_;  // live slots in creation order
    std::vector<uint32_t> free_;
};

}  // namespace engine
