/*
 * Builds the small results badge as a pill picture with an icon and a translated label, then adds
 * the component that decides whether it shows.
 */
#include "content/templates/AssistMark.h"

#include "content/templates/MenuKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TextIdentifiers.h"
#include "game/frontend/UI_AssistMark.h"

namespace content {

namespace m = menu;

engine::RectTransform& AssistMark(engine::Transform& parent, engine::Vector2 pivot, engine::Vector2 position) {
    engine::RectTransform& mark = m::Pin("Assist", parent, pivot, pivot, position, kAssistMarkSize);
    m::Picture(mark, "menu_pill", {0.16f, 0.3f, 0.6f, 0.95f});
    // The icon covers 14 to 70 across the pill, so a wider one would run into the label, which is
    // inset by 78.
    m::Picture(m::Pin("Icon", mark.transform(), {0, 0.5f}, {0, 0.5f}, {14, 0}, {56, 56}), "icon_assist");
    m::Translated(m::Stretch("Label", mark.transform(), 78, 16, 8, 8), TextIdentifiers::Id("Results_Assist"),
                  {.fontSize = 36, .minSize = 22});
    mark.gameObject().AddComponent<UI_AssistMark>();
    return mark;
}

}  // namespace content
