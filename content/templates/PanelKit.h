// The building blocks the game's modal panels share: a full-screen canvas that blocks what is
// under it, a framed window, titles, body texts and buttons whose words come from the
// language files. Sizes are units of the orientation-aware canvas (OrientationCanvasScaler):
// a window no larger than 1000 x 1000 fits every screen shape.
#pragma once
#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::panelkit {

inline constexpr engine::Color kTitleColour{1.0f, 0.84f, 0.28f, 1.0f};
inline constexpr engine::Color kBodyColour{0.92f, 0.94f, 1.0f, 1.0f};

// The root of a modal: stretched over the screen, its own canvas at `sortingOrder`, a canvas
// group, and a dark "Blocker" under everything that takes every press.
engine::RectTransform& ModalRoot(engine::GameObject& root, int sortingOrder, float dim = 0.72f);
// The framed window in the middle of the screen.
engine::RectTransform& Window(engine::Transform& parent, engine::Vector2 size);
// An image of a named sprite, pinned at `position` from the parent's centre.
engine::Image& Picture(engine::Transform& parent, const char* name, std::string_view sprite,
                       engine::Vector2 position, engine::Vector2 size);
// A text of the language files (its identifier is checked at compile time by the caller
// through TextIdentifiers::Id), best-fitted between minSize and fontSize.
engine::Text& Label(engine::Transform& parent, const char* name, std::string_view textId,
                    engine::Vector2 position, engine::Vector2 size, int fontSize, engine::Color colour,
                    bool bold = true, int minSize = 0);
// A plain text without a language lookup (numbers).
engine::Text& Number(engine::Transform& parent, const char* name, engine::Vector2 position,
                     engine::Vector2 size, int fontSize, engine::Color colour);
// A raised button with a label: primary is orange, secondary blue. It clicks with the
// game's button sound.
engine::Button& LabelledButton(engine::Transform& parent, const char* name, std::string_view textId,
                               engine::Vector2 position, engine::Vector2 size, bool primary,
                               bool clickSound = true);
// A button of a scene's bottom row: LabelledButton with its words in a box two lines tall,
// `iconRoom` units kept free at its left, growing upwards with the text size, so a long label
// breaks between its words rather than shrinking. The row should grow with it
// (TextSizeFitter).
engine::Button& RowButton(engine::Transform& row, const char* name, std::string_view textId, engine::Vector2 size,
                          bool primary, float iconRoom = 0);
// A stretched child covering its parent.
engine::RectTransform& Stretched(engine::Transform& parent, const char* name);

}  // namespace content::panelkit
