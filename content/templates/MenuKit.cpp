/*
 * Implements the helpers from which menu screens are assembled: they create or take a
 * RectTransform, add UI components to it and return the part the caller may want to change.
 * Composite helpers build on simple ones, so a text button is a pinned rectangle with a picture, a
 * stretched translated label and finally MakeButton. Images are created without raycasts, and
 * MakeButton turns them on for the image it finds, which is why the picture has to be added first.
 * Two behaviours, ScreenBackdrop and FitWidth, check the window or the parent every frame and
 * write only when something changed.
 */
#include "content/templates/MenuKit.h"

#include <algorithm>
#include <utility>

#include "content/art/Art.h"
#include "content/art/RaceHudArt.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GetTranslatedText.h"
#include "game/core/LanguageController.h"
#include "game/frontend/OrientationCanvasScaler.h"
#include "game/frontend/PlayButtonSound.h"

namespace content::menu {

using engine::RectTransform;
using engine::Vector2;

// Applying in Awake avoids waiting for the first Update; Update then follows a resized or rotated
// window.
void ScreenBackdrop::Awake() { Apply(); }
void ScreenBackdrop::Update() { Apply(); }

void ScreenBackdrop::Apply() {
    // The height is raised to at least 1 so that a window without height causes no division by
    // zero.
    const float aspect = static_cast<float>(engine::Screen::width()) /
                         static_cast<float>(std::max(engine::Screen::height(), 1));
    if (aspect == aspect_) return;
    auto* image = GetComponent<engine::Image>();
    std::shared_ptr<engine::Sprite> full = Art::Sprite("menu_background");
    // Leaves before aspect_ is stored, so a missing image or sprite is tried again on the next
    // frame.
    if (!image || !full) return;
    aspect_ = aspect;
    const engine::Rect all = full->rect();
    engine::Rect crop = all;
    // A screen wider than the picture keeps the full width and loses height equally at top and
    // bottom; a narrower one loses width at the sides. For a 1024 x 1024 picture at 16:9 the crop
    // is 1024 / (16 / 9) = 576 high and starts at y 224.
    if (aspect >= all.width / all.height) {
        crop.height = all.width / aspect;
        crop.y = all.y + (all.height - crop.height) * 0.5f;
    } else {
        crop.width = all.height * aspect;
        crop.x = all.x + (all.width - crop.width) * 0.5f;
    }
    // The new sprite uses the same texture with a smaller rectangle, so the crop has to be in
    // texture coordinates; that is why the offsets start from all.x and all.y.
    image->sprite = engine::Sprite::Create(full->texture(), crop);
}

void FitWidth::Awake() { Apply(); }
void FitWidth::Update() { Apply(); }

// Works only if the left and right anchors coincide, since sizeDelta is then the width itself.
// With a maxWidth of 1400 and a margin of 40, a 1080 wide parent gives min(1400, 1000) = 1000.
void FitWidth::Apply() {
    auto* rect = GetComponent<RectTransform>();
    RectTransform* parent = rect ? rect->parentRectTransform() : nullptr;
    if (!parent) return;
    const float width = std::min(maxWidth, parent->rect().width - 2.0f * margin);
    const Vector2 size = rect->sizeDelta();
    // The height is kept, and an unchanged width is not written again each frame.
    if (size.x != width) rect->SetSizeDelta({width, size.y});
}

// Created without a parent, which makes it the root of its own tree.
RectTransform& MenuCanvas(std::string name, int sortingOrder) {
    RectTransform& root = RectTransform::Create(std::move(name));
    root.gameObject().AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    root.gameObject().AddComponent<engine::CanvasScaler>();
    root.gameObject().AddComponent<::OrientationCanvasScaler>();
    return root;
}

RectTransform& Backdrop(engine::Transform& parent) {
    RectTransform& rect = Stretch("Backdrop", parent);
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.raycastTarget = false;
    // Added after the image, because ScreenBackdrop looks for an Image on its own object and
    // supplies its sprite; none is set here.
    rect.gameObject().AddComponent<ScreenBackdrop>();
    return rect;
}

RectTransform& Stretch(std::string name, engine::Transform& parent, float left, float right,
                       float top, float bottom) {
    RectTransform& rect = RectTransform::Create(std::move(name), &parent);
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 0.5f};
    rect.SetOffsetMin({left, bottom});
    // Offsets run from the parent's top right corner towards positive x and y, so insets from the
    // right and the top have to be negated.
    rect.SetOffsetMax({-right, -top});
    return rect;
}

RectTransform& Pin(std::string name, engine::Transform& parent, Vector2 anchor, Vector2 pivot,
                   Vector2 position, Vector2 size) {
    return RectTransform::CreatePinned(std::move(name), parent, anchor, pivot, position, size);
}

engine::Image& Picture(RectTransform& rect, std::string_view sprite, engine::Color color) {
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.sprite = Art::Sprite(sprite);
    // A sprite that was not found falls back to an empty border instead of being dereferenced.
    // Borders lead to slicing, which stretches the middle and keeps the corners; other pictures
    // keep their proportions.
    const engine::Vector4 border = image.sprite ? image.sprite->border() : engine::Vector4{};
    if (border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0)
        image.type = engine::Image::Type::Sliced;
    else
        image.preserveAspect = true;
    image.color = color;
    // Decoration must not catch presses meant for a button below it. Callers that need a blocker
    // switch this back on.
    image.raycastTarget = false;
    return image;
}

engine::Image& Block(RectTransform& rect, engine::Color color) {
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

namespace {
engine::Text& Styled(RectTransform& rect, const LabelStyle& style) {
    auto& text = rect.gameObject().AddComponent<engine::Text>();
    text.fontSize = style.fontSize;
    text.alignment = style.alignment;
    text.color = style.color;
    text.fontStyle = style.bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    text.raycastTarget = false;
    // With best fit the style's fontSize becomes the upper limit; a minSize of 0 leaves the text
    // at a fixed size.
    if (style.minSize > 0) {
        text.resizeTextForBestFit = true;
        text.resizeTextMinSize = style.minSize;
        text.resizeTextMaxSize = style.fontSize;
    }
    return text;
}
}  // namespace

engine::Text& Label(RectTransform& rect, std::string text, LabelStyle style) {
    engine::Text& label = Styled(rect, style);
    label.text = std::move(text);
    return label;
}

// Only the identifier is stored here; the GetTranslatedText component puts in the text, so the
// label starts empty.
engine::Text& Translated(RectTransform& rect, std::string_view textId, LabelStyle style) {
    engine::Text& label = Styled(rect, style);
    auto& lookup = rect.gameObject().AddComponent<GetTranslatedText>();
    lookup.sectionName = std::string(textId);
    lookup.withNewLines = true;
    return label;
}

// A single lookup: the returned string does not change if the language does later, unlike a
// Translated label.
std::string TextOf(std::string_view textId) {
    const LanguageController* language = LanguageController::instance();
    return language ? language->GetStringWithNewLinesAndSpaces(textId) : std::string();
}

engine::Text& Counter(RectTransform& rect, std::string_view icon) {
    Picture(rect, "menu_pill").raycastTarget = true;
    // Icon and text inset derive from the height in sizeDelta, so the rectangle must already have
    // a fixed height. At 80 the icon is 64 units and the value starts at 72.
    const float h = rect.sizeDelta().y;
    RectTransform& glyph = Pin("Icon", rect.transform(), {0, 0.5f}, {0, 0.5f}, {6, 0}, {h * 0.8f, h * 0.8f});
    Picture(glyph, icon);
    RectTransform& value = Stretch("Value", rect.transform(), h * 0.9f, 22, 10, 10);
    return Label(value, "0", {.fontSize = 50, .minSize = 22});
}

engine::Text& RibbonTitle(RectTransform& ribbon, Vector2 size, std::string_view textId, int fontSize) {
    // Scales the art's distance from the edge to the band to this ribbon's width and adds 18 units
    // of air. It is taken off both sides, which keeps the title centred.
    const float side = size.x * RibbonLayout::kBandLeft / RibbonLayout::kWidth + 18.0f;
    const float lift = size.y * 0.06f;  // the band sits a little above the tails' middle
    RectTransform& title = Pin("Title", ribbon.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, lift},
                               {size.x - 2 * side, fontSize * 1.2f});
    // Integer arithmetic: a fontSize of 64 may shrink to 64 * 3 / 8 = 24.
    return Translated(title, textId, {.fontSize = fontSize, .minSize = fontSize * 3 / 8});
}

// Call it after the picture is on the rectangle; an image added later gets neither raycasts nor
// the pressed tint.
engine::Button& MakeButton(RectTransform& rect, std::function<void()> onClick) {
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    if (auto* image = rect.gameObject().GetComponent<engine::Image>()) {
        image->raycastTarget = true;
        button.targetGraphic = image;
    }
    auto& click = rect.gameObject().AddComponent<PlayButtonSound>();
    // The listener keeps a Ref and checks it, so a click after the sound component is gone does
    // nothing.
    engine::Ref<PlayButtonSound> sound(&click);
    button.onClick += [sound] {
        if (sound) sound->Play();
    };
    // An empty std::function throws when called, so a null callback is not subscribed. The sound
    // is attached first, ahead of the action.
    if (onClick) button.onClick += std::move(onClick);
    return button;
}

engine::Button& RoundIconButton(std::string name, engine::Transform& parent, Vector2 anchor,
                                Vector2 pivot, Vector2 position, float size, std::string_view icon,
                                std::function<void()> onClick) {
    RectTransform& rect = Pin(std::move(name), parent, anchor, pivot, position, {size, size});
    Picture(rect, "button_round");
    // The icon takes 62 % of the face and sits 2 units above its middle.
    RectTransform& glyph =
        Pin("Icon", rect.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {size * 0.62f, size * 0.62f});
    Picture(glyph, icon);
    return MakeButton(rect, std::move(onClick));
}

engine::Button& TextButton(std::string name, engine::Transform& parent, Vector2 anchor,
                           Vector2 pivot, Vector2 position, Vector2 size, std::string_view textId,
                           std::function<void()> onClick) {
    RectTransform& rect = Pin(std::move(name), parent, anchor, pivot, position, size);
    Picture(rect, "button_normal");
    RectTransform& label = Stretch("Label", rect.transform(), 20, 20, 8, 14);
    // The font follows the button's height and is truncated: 116 gives 48, 104 gives 43. The
    // larger bottom inset, 14 against 8, lifts the label by 3 units.
    Translated(label, textId, {.fontSize = static_cast<int>(size.y * 0.42f), .minSize = 20});
    return MakeButton(rect, std::move(onClick));
}

// The pivot is left as it was; only the anchors and offsets are set.
RectTransform& FillParent(engine::GameObject& root) {
    RectTransform& rect = RectTransform::Of(root);
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    return rect;
}

}  // namespace content::menu
