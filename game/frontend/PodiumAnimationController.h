// One rider on the prize scene's podium: plays the animation of its place (the Animator's
// triggers "1st" to "4th") and keeps the cup that place holds: the big cup for the winner,
// the small one for second and third, none for fourth.
#pragma once
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class PodiumAnimationController : public engine::Behaviour {
public:
    static constexpr std::array<std::string_view, 4> kPlaceTriggers = {"1st", "2nd", "3rd", "4th"};

    engine::Ref<engine::GameObject> firstPlaceCup;
    engine::Ref<engine::GameObject> otherPlacesCup;
    engine::Ref<engine::Animator> animator;  // found on this object or under it when unset

    void StartAnimation(int place);

protected:
    void Awake() override;
};
