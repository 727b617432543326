/*
 * Keeps a list of references to animators and steps the active ones with the frame's delta time,
 * scaled or unscaled as each asks.
 */
#include "engine/ui/AnimatorSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Animator.h"

namespace engine {

// Adding an animator twice leaves one entry, so it is not stepped twice in a frame.
void AnimatorSystem::Add(Animator& a) {
    for (auto& r : animators_)
        if (r.get() == &a) return;
    animators_.emplace_back(&a);
}

void AnimatorSystem::Remove(Animator& a) {
    std::erase_if(animators_, [&](const Ref<Animator>& r) { return r.get() == &a || !r; });
}

void AnimatorSystem::OnAfterCoroutines() {
    const auto snapshot = animators_;  // an event may enable or disable animators
    for (const Ref<Animator>& r : snapshot) {
        Animator* a = r.get();
        // Checked per animator because an earlier Step may have destroyed or disabled this one.
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Step(a->updateMode == Animator::UpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                    : Time::deltaTime());
    }
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

void AnimatorSystem::OnShutdown() {
    animators_.clear();
}

}  // namespace engine
