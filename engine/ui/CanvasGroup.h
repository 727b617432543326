// Fades and locks a whole part of a UI at once. Groups nest: alphas multiply and the
// interactable and blocks-raycasts flags must hold in every group up the hierarchy (up to a
// group that ignores its parents).
#pragma once
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;          // multiplies the alpha of every element below
    bool interactable = true;    // false: buttons and fields below do not react
    bool blocksRaycasts = true;  // false: pointers pass through the elements below
    bool ignoreParentGroups = false;

    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // What the enabled groups on this object and its ancestors add up to.
    static State StateAt(const GameObject& go);
};

}  // namespace engine
