// The main menu's cover: a full-screen fade that hides every change of sub-menu. CoverAction
// fades the cover in, runs midFadeAction while the screen is fully covered, and fades out.
// While it fades, pointer input is blocked by the cover itself and by "InputCover", an
// invisible full-screen object on its own canvas above everything else.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

class UI_MainMenuCover : public engine::Behaviour {
public:
    static constexpr int kInputCoverSortingOrder = 1000;

    float animationTime = 0.3f;  // seconds of game time per half (in, then out)
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::function<void()> midFadeAction;  // run once the cover is fully opaque
    bool fadesIn = false;
    engine::Ref<engine::GameObject> inputCover;

    void CoverAction();
    // Between CoverAction and the end of the fade out.
    bool IsCovering() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Fade();
    void MiddleStep();
    void EndStep();

    engine::Tween tween_;
};
