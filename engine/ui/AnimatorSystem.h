// Advances every enabled Animator once a frame, after Update and coroutines.
#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace engine {

class Animator;

class AnimatorSystem : public System {
public:
    static constexpr SystemKind kind = SystemKind::Animators;
    void Add(Animator& a);
    void Remove(Animator& a);
    void OnAfterCoroutines() override;
    void OnShutdown() override;

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
