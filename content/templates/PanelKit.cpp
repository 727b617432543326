/*
 * Builds the shared pieces of the modal panels by code: each function creates objects under a
 * given parent, sets them up and returns a reference so that the caller can go on adjusting it.
 * Most pieces are pinned by their centre to the parent's centre, so positions are offsets from
 * there with y upwards. The text and button functions are layered: RowButton reshapes what
 * LabelledButton made, LabelledButton puts a Label on its face, and Label is a Number with a
 * translation lookup. A modal is started with ModalRoot, then gets a Window, then the contents.
 */
#include "content/templates/PanelKit.h"

#include "content/art/Art.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/TextSizeFitter.h"
#include "game/core/GetTranslatedText.h"
#include "game/frontend/OrientationCanvasScaler.h"
#include "game/frontend/PlayButtonSound.h"

namespace content::panelkit {

using engine::Vector2;

// With the anchors at the parent's corners and a size delta of zero, the child keeps the parent's
// size even when that changes later.
engine::RectTransform& Stretched(engine::Transform& parent, const char* name) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, &parent);
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

// Works on the caller's own object instead of creating one. The panel builders rely on the
// CanvasGroup added here: their fades act on it, so this has to run before they look it up.
engine::RectTransform& ModalRoot(engine::GameObject& root, int sortingOrder, float dim) {
    engine::RectTransform& rect = engine::RectTransform::Of(root);
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.SetSizeDelta({0, 0});
    engine::Canvas& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    root.AddComponent<engine::CanvasScaler>();
    root.AddComponent<OrientationCanvasScaler>();
    root.AddComponent<engine::CanvasGroup>();
    // The blocker is made before anything else under the root, so the window added later is drawn
    // over it and gets its presses first.
    engine::RectTransform& blocker = Stretched(root.transform(), "Blocker");
    engine::Image& shade = blocker.gameObject().AddComponent<engine::Image>();
    shade.color = engine::Color{0.01f, 0.02f, 0.07f, dim};
    shade.raycastTarget = true;
    return rect;
}

engine::RectTransform& Window(engine::Transform& parent, Vector2 size) {
    engine::RectTransform& window =
        engine::RectTransform::CreatePinned("Window", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    engine::Image& frame = window.gameObject().AddComponent<engine::Image>();
    frame.sprite = Art::Sprite("panel_modal");
    // Slicing keeps the frame's corners in shape at any window size.
    frame.type = engine::Image::Type::Sliced;
    frame.raycastTarget = true;
    return window;
}

engine::Image& Picture(engine::Transform& parent, const char* name, std::string_view sprite, Vector2 position,
                       Vector2 size) {
    engine::RectTransform& rect =
        engine::RectTransform::CreatePinned(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    image.sprite = Art::Sprite(sprite);
    // The sprite is fitted inside `size` without being distorted, so `size` is a limit and not
    // always the drawn size.
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

// The text is left empty for the caller to fill. Bold and centred are only the starting style;
// callers change both on the returned text.
engine::Text& Number(engine::Transform& parent, const char* name, Vector2 position, Vector2 size, int fontSize,
                     engine::Color colour) {
    engine::RectTransform& rect =
        engine::RectTransform::CreatePinned(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    engine::Text& text = rect.gameObject().AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.fontStyle = engine::FontStyle::Bold;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = colour;
    text.raycastTarget = false;
    return text;
}

engine::Text& Label(engine::Transform& parent, const char* name, std::string_view textId, Vector2 position,
                    Vector2 size, int fontSize, engine::Color colour, bool bold, int minSize) {
    engine::Text& text = Number(parent, name, position, size, fontSize, colour);
    text.fontStyle = bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    // Best fit is switched on only for a minimum between 0 and fontSize; with the default of 0 the
    // text keeps exactly fontSize.
    if (minSize > 0 && minSize < fontSize) {
        text.resizeTextForBestFit = true;
        text.resizeTextMinSize = minSize;
        text.resizeTextMaxSize = fontSize;
    }
    auto& lookup = text.gameObject().AddComponent<GetTranslatedText>();
    lookup.sectionName = std::string(textId);
    return text;
}

// The label's box and font follow the button's height. A 380 x 130 button gets a 344 x 80.6 box
// raised by 6.5 units, a font size of 46 and a smallest size of 23 (46.8 and 23.4 cut to whole
// numbers).
engine::Button& LabelledButton(engine::Transform& parent, const char* name, std::string_view textId,
                               Vector2 position, Vector2 size, bool primary, bool clickSound) {
    engine::RectTransform& rect =
        engine::RectTransform::CreatePinned(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    engine::Image& face = rect.gameObject().AddComponent<engine::Image>();
    face.sprite = Art::Sprite(primary ? "button_normal" : "button_secondary");
    face.type = engine::Image::Type::Sliced;
    engine::Button& button = rect.gameObject().AddComponent<engine::Button>();
    button.transition = engine::Selectable::Transition::SpriteSwap;
    button.targetGraphic = &face;
    button.spriteState.pressedSprite = Art::Sprite(primary ? "button_pressed" : "button_secondary_pressed");
    // The face's lip takes the bottom eighth; the words sit on its top, clear of the rounded ends.
    Label(rect.transform(), "Label", textId, {0, size.y * 0.05f}, {size.x - 36, size.y * 0.62f},
          static_cast<int>(size.y * 0.36f), engine::Color::white(), true, static_cast<int>(size.y * 0.18f));
    if (clickSound) {
        auto& sound = rect.gameObject().AddComponent<PlayButtonSound>();
        // The handler holds a Ref and tests it at each click instead of keeping a bare pointer to
        // the sound component.
        button.onClick += [click = engine::Ref<PlayButtonSound>(&sound)] {
            if (click) click->Play();
        };
    }
    return button;
}

engine::Button& RowButton(engine::Transform& row, const char* name, std::string_view textId, Vector2 size,
                          bool primary, float iconRoom) {
    engine::Button& button = LabelledButton(row, name, textId, {0, 0}, size, primary);
    engine::TextSizeFitter::Add(engine::RectTransform::Of(button.gameObject()), false, true);
    // The label is found by the name LabelledButton gives it; if the two names differ, the
    // settings below are skipped without any error.
    if (engine::Transform* label = button.transform().Find("Label")) {
        auto& rect = engine::RectTransform::Of(label->gameObject());
        // Narrowing the box by iconRoom and moving it right by half of that leaves its right edge
        // in place. For a 400 wide button with 60 of icon room the box runs from -116 to 176,
        // against -176 to 176 without an icon.
        rect.SetAnchoredPosition({iconRoom * 0.5f, size.y * 0.05f});
        rect.SetSizeDelta({size.x - 48 - iconRoom, size.y - 8});
        engine::TextSizeFitter::Add(rect, false, true);
        if (auto* text = label->gameObject().GetComponent<engine::Text>()) {
            // These fixed limits replace the ones LabelledButton worked out from the height, so
            // row buttons of different heights share one range of font sizes.
            text->resizeTextForBestFit = true;
            text->resizeTextMinSize = 24;
            text->resizeTextMaxSize = 42;
            text->fontSize = 42;
        }
    }
    return button;
}

}  // namespace content::panelkit
