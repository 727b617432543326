/*
 * Looks up a graphic's rectangle, canvas and drawn colour from its object on each call, so none of
 * them is cached here.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    // Called for its side effect of adding a missing RectTransform.
    rectTransform();
}

RectTransform& Graphic::rectTransform() {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Color Graphic::EffectiveColor() const {
    Color c = color * tintColor;
    c.a *= CanvasGroup::StateAt(gameObject()).alpha;
    return c;
}

bool Graphic::Raycast(Vector2 screenPoint) {
    return rectTransform().ContainsScreenPoint(screenPoint);
}

}  // namespace engine
