/*
 * Runs the cover as two halves that share Fade, with fadesIn telling which one is under way.
 * CoverAction starts the first half; its end calls MiddleStep, which runs the waiting action and
 * starts the second, and EndStep then gives input back. Calling CoverAction during either half
 * starts again towards opaque.
 */
#include "game/frontend/UI_MainMenuCover.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void UI_MainMenuCover::Awake() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();

    // A root canvas covers the screen, so the blocker needs no size of its own.
    engine::RectTransform& blocker = engine::RectTransform::Create("InputCover");
    blocker.gameObject().AddComponent<engine::Canvas>().sortingOrder = kInputCoverSortingOrder;
    auto& image = blocker.gameObject().AddComponent<engine::Image>();
    // Zero alpha keeps the blocker unseen, while raycastTarget still makes it catch pointers.
    image.color = engine::Color{1, 1, 1, 0};
    image.raycastTarget = true;
    blocker.gameObject().SetActive(false);
    inputCover = blocker.gameObject();
}

void UI_MainMenuCover::OnDestroy() {
    // The blocker was created as a separate root object, so it does not go away with the cover and
    // must be destroyed here.
    if (inputCover) engine::Object::Destroy(*inputCover);
}

bool UI_MainMenuCover::IsCovering() const {
    return inputCover && inputCover->activeSelf();
}

void UI_MainMenuCover::CoverAction() {
    if (canvasGroup) canvasGroup->blocksRaycasts = true;
    fadesIn = true;
    Fade();
}

void UI_MainMenuCover::Fade() {
    if (inputCover) inputCover->SetActive(true);
    // Stops the earlier fade, so two tweens never drive the same alpha in opposite directions.
    tween_.Kill();
    if (!canvasGroup) {
        // Nothing to fade: the change still happens, at once.
        if (fadesIn) MiddleStep();
        else EndStep();
        return;
    }
    tween_ = engine::Tween::Alpha(*canvasGroup, fadesIn ? 1.0f : 0.0f, animationTime)
                 .SetEase(engine::Ease::Linear)
                 .SetTarget(*this)
                 .OnComplete([this] {
                     if (fadesIn) MiddleStep();
                     else EndStep();
                 });
}

void UI_MainMenuCover::MiddleStep() {
    // Taken first: the action may start another cover.
    if (midFadeAction) {
        auto action = std::move(midFadeAction);
        midFadeAction = nullptr;
        action();
    }
    fadesIn = false;
    Fade();
}

void UI_MainMenuCover::EndStep() {
    if (inputCover) inputCover->SetActive(false);
    if (canvasGroup) canvasGroup->blocksRaycasts = false;
}
