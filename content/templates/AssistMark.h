// The "ASSIST" mark a race's results carry when the steering assist rode the player's bike:
// a small pill with the assist's steering-wheel icon and the word, pinned to a corner of a
// result panel or under the prize scene's banner. UI_AssistMark shows it only for such a race.
#pragma once
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace content {

inline constexpr engine::Vector2 kAssistMarkSize{250.0f, 76.0f};

// The mark on `parent`, its `pivot` at `position` from the same point of the parent (anchor
// and pivot alike: {1, 1} pins it by its top-right corner to the parent's).
engine::RectTransform& AssistMark(engine::Transform& parent, engine::Vector2 pivot, engine::Vector2 position);

}  // namespace content
