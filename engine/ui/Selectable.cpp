/*
 * Derives one visual state from interactability and the pointer counts, and shows it on the target
 * graphic as a tint or an override sprite. Pointer events change the counts and apply the state at
 * once, while Update checks it again to catch changes that come without an event. ApplyState
 * remembers the last state, so repeated calls do nothing until it differs.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::StateAt(gameObject()).interactable;
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // Pressed comes before Highlighted, so a held control stays pressed even after the pointer
    // slides off it.
    if (isPointerDown()) return SelectionState::Pressed;
    if (isPointerInside()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::Update() {
    ApplyState(currentSelectionState());
}

void Selectable::OnDisable() {
    pointerDown_ = pointerInside_ = 0;
    // Normal is passed directly, because currentSelectionState would report Disabled for a
    // component that is not enabled.
    ApplyState(SelectionState::Normal);
}

void Selectable::OnPointerDown(const PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    ++pointerDown_;
    ApplyState(currentSelectionState());
}

void Selectable::OnPointerUp(const PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // An up event can arrive after OnDisable cleared the count; going to -1 would make the next
    // press count as 0.
    pointerDown_ = std::max(pointerDown_ - 1, 0);
    ApplyState(currentSelectionState());
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    ++pointerInside_;
    ApplyState(currentSelectionState());
}

void Selectable::OnPointerExit(const PointerEventData&) {
    pointerInside_ = std::max(pointerInside_ - 1, 0);
    ApplyState(currentSelectionState());
}

void Selectable::ApplyState(SelectionState s) {
    // applied_ starts as Normal, so without appliedOnce_ the first Normal look would be skipped.
    if (appliedOnce_ && s == applied_) return;
    applied_ = s;
    appliedOnce_ = true;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    switch (transition) {
        case Transition::None:
            return;
        case Transition::ColorTint: {
            Color c = colors.normalColor;
            if (s == SelectionState::Highlighted) c = colors.highlightedColor;
            if (s == SelectionState::Pressed) c = colors.pressedColor;
            if (s == SelectionState::Disabled) c = colors.disabledColor;
            g->tintColor = c * colors.colorMultiplier;
            return;
        }
        case Transition::SpriteSwap: {
            auto* image = dynamic_cast<Image*>(g);
            if (!image) return;
            // Stays empty for Normal, which clears the override left by an earlier state.
            std::shared_ptr<Sprite> sprite;
            if (s == SelectionState::Highlighted) sprite = spriteState.highlightedSprite;
            if (s == SelectionState::Pressed) sprite = spriteState.pressedSprite;
            if (s == SelectionState::Disabled) sprite = spriteState.disabledSprite;
            image->overrideSprite = std::move(sprite);
            return;
        }
    }
}

}  // namespace engine
