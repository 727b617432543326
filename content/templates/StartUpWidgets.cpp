/*
 * Thin builders that each add one configured UI element and return a reference to it, so callers
 * can adjust it further. ScreenCanvas or MakeScreenCanvas makes the root, Stretched and Centred
 * make rects under it, and AddImage and AddLabel give such a rect its graphic.
 */
#include "content/templates/StartUpWidgets.h"

#include "content/art/Art.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace content::startup {

void MakeScreenCanvas(engine::GameObject& root, int sortingOrder) {
    engine::RectTransform::Of(root);
    root.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // With a square reference, Expand takes the smaller of the two scale factors. A 1280 x 720
    // window scales by 720 / 1080 and is 1920 x 1080 units; turned upright it is 1080 x 1920.
    scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    scaler.referenceResolution = {kShortSide, kShortSide};
}

engine::RectTransform& ScreenCanvas(const std::string& name, int sortingOrder, engine::Transform* parent) {
    engine::RectTransform& root = engine::RectTransform::Create(name, parent);
    MakeScreenCanvas(root.gameObject(), sortingOrder);
    return root;
}

// With the anchors on the parent's corners a zero size delta means exactly the parent's size, and
// the child follows when the parent is resized.
engine::RectTransform& Stretched(const std::string& name, engine::Transform& parent) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, &parent);
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

engine::RectTransform& Centred(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                               engine::Vector2 size) {
    return engine::RectTransform::CreatePinned(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// Goes on a rect without a graphic of its own. Sliced keeps the sprite's borders unscaled, which
// suits frames and panels of varying size.
engine::Image& AddImage(engine::RectTransform& rect, const char* sprite, bool sliced, engine::Color color) {
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.sprite = Art::Sprite(sprite);
    image.type = sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

engine::Text& AddLabel(engine::RectTransform& rect, int fontSize, engine::TextAnchor alignment, engine::Color color,
                       bool bold) {
    auto& text = rect.gameObject().AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.alignment = alignment;
    text.color = color;
    text.fontStyle = bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    text.raycastTarget = false;
    // Markup is shown as typed, so angle brackets in a text cannot restyle the label.
    text.richText = false;
    return text;
}

}  // namespace content::startup
