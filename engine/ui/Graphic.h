// Base of everything a canvas draws. A graphic is what pointers hit: its rectangle, when
// raycastTarget is set and no canvas group above it lets rays through.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Multiplied with color when drawn; buttons' colour transitions set it.
    Color tintColor = Color::white();

    void Awake() override;

    // The object's RectTransform, added when missing.
    RectTransform& rectTransform();
    // The nearest canvas at or above this object, or nullptr.
    Canvas* canvas() const;
    // Colour as drawn: color x tint, alpha x the canvas groups' alpha.
    Color EffectiveColor() const;

    // True when the screen point lies on this graphic (it ignores groups and flags).
    virtual bool Raycast(Vector2 screenPoint);
};

}  // namespace engine
