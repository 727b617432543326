// Base of the controls a pointer presses (buttons, fields): interactable state and the
// look of normal, highlighted, pressed and disabled.
#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Sprite;

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    struct ColorBlock {
        Color normalColor = Color::white();
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;
    };
    // Sprites shown on the target image per state; an empty one keeps the image's sprite.
    struct SpriteState {
        std::shared_ptr<Sprite> highlightedSprite;
        std::shared_ptr<Sprite> pressedSprite;
        std::shared_ptr<Sprite> disabledSprite;
    };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;  // taken from this object when left empty
    ColorBlock colors;
    SpriteState spriteState;
    bool navigable = true;  // off: keys and pads never focus it (a race HUD's pause button)

    // interactable, active and enabled, and every canvas group above allows interaction.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerDown() const { return pointerDown_ > 0; }
    bool isPointerInside() const { return pointerInside_ > 0; }

    void Awake() override;
    void Update() override;  // follows changes of interactable and of the canvas groups
    void OnDisable() override;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

protected:
    void ApplyState(SelectionState s);

private:
    // Counts, so that two fingers on one control release it only when both lift.
    int pointerDown_ = 0;
    int pointerInside_ = 0;
    SelectionState applied_ = SelectionState::Normal;
    bool appliedOnce_ = false;
};

}  // namespace engine
