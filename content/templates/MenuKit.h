// The building blocks of the menus' UI: a menu canvas that keeps its layout units for the
// window's orientation, the stadium backdrop cropped to the screen, elements pinned or
// stretched, images from the procedural art, labels whose texts come from the language
// files, and buttons that click and run a callback. The screens in content/templates and
// content/scenes are put together from these.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace content::menu {

inline constexpr engine::Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kSoftInk{0.8f, 0.85f, 0.95f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0.82f, 0.25f, 1.0f};

// Keeps an image showing the stadium backdrop with the screen's own proportions, cropped
// from the middle of the square picture rather than stretched.
class ScreenBackdrop : public engine::Behaviour {
public:
    void Awake() override;
    void Update() override;

private:
    void Apply();
    float aspect_ = 0.0f;
};

// Keeps a centre-anchored element no wider than its parent less `margin` on each side, and
// no wider than `maxWidth`.
class FitWidth : public engine::Behaviour {
public:
    float maxWidth = 1000.0f;
    float margin = 30.0f;

    void Awake() override;
    void Update() override;

private:
    void Apply();
};

// A root canvas for a menu screen, scaled for the window's orientation
// (OrientationCanvasScaler: 1920 x 1080 units in landscape, 1080 x 1920 in portrait).
engine::RectTransform& MenuCanvas(std::string name, int sortingOrder = 0);
// The backdrop over the whole of `parent`.
engine::RectTransform& Backdrop(engine::Transform& parent);

// Makes a template's root fill its parent (a sub-menu fills the area between the top panel and
// the tab bar).
engine::RectTransform& FillParent(engine::GameObject& root);
// A child that fills `parent` less the given insets (left, right, top, bottom).
engine::RectTransform& Stretch(std::string name, engine::Transform& parent, float left = 0,
                               float right = 0, float top = 0, float bottom = 0);
// A child of a fixed size pinned to one point of `parent`.
engine::RectTransform& Pin(std::string name, engine::Transform& parent, engine::Vector2 anchor,
                           engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);

// An image of the named sprite (sliced when the sprite has borders), or a colour block.
engine::Image& Picture(engine::RectTransform& rect, std::string_view sprite,
                       engine::Color color = engine::Color::white());
engine::Image& Block(engine::RectTransform& rect, engine::Color color);

struct LabelStyle {
    int fontSize = 40;
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
    engine::Color color = kInk;
    bool bold = true;
    int minSize = 0;  // above 0: shrinks down to this size to fit its box
};
// A label on `rect` with a text given by the caller (numbers, names).
engine::Text& Label(engine::RectTransform& rect, std::string text, LabelStyle style = {});
// A label showing a text of the language files (GetTranslatedText looks it up).
engine::Text& Translated(engine::RectTransform& rect, std::string_view textId,
                         LabelStyle style = {});
// The text of an identifier now ("" while no language file is open).
std::string TextOf(std::string_view textId);

// A counter of a top panel on `rect`: the pill, its icon at the left and the value beside it.
// Long numbers shrink rather than grow the pill: a phone's top bar has no room to spare.
engine::Text& Counter(engine::RectTransform& rect, std::string_view icon);

// The title on a ribbon of `size` (the ribbon art's proportions): one line inside the band
// between the tails, `fontSize` at most. The box is lower than two lines of the smallest size, so
// best fit shrinks a long word instead of wrapping it; the band cannot widen on a phone, so a
// long title may shrink to little over a third of its size: at the larger text sizes it holds
// the size it has at 100 % rather than breaking.
engine::Text& RibbonTitle(engine::RectTransform& ribbon, engine::Vector2 size, std::string_view textId,
                          int fontSize);

// Makes `rect` a button that plays the click sound and runs `onClick`. With an image on it
// already, pressing darkens it.
engine::Button& MakeButton(engine::RectTransform& rect, std::function<void()> onClick);

// A round icon button (back, options, close) of `size` with the sprite on a blue face.
engine::Button& RoundIconButton(std::string name, engine::Transform& parent, engine::Vector2 anchor,
                                engine::Vector2 pivot, engine::Vector2 position, float size,
                                std::string_view icon, std::function<void()> onClick);

// A wide button on the orange face with a translated label.
engine::Button& TextButton(std::string name, engine::Transform& parent, engine::Vector2 anchor,
                           engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size,
                           std::string_view textId, std::function<void()> onClick);

}  // namespace content::menu
