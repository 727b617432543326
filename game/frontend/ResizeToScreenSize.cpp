/*
 * Gives the sprite one uniform scale, worked out from the main camera's view; without a usable
 * sprite or camera the scale stays at the 1 set first.
 */
#include "game/frontend/ResizeToScreenSize.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

void ResizeToScreenSize::Awake() { Resize(); }

void ResizeToScreenSize::Resize() {
    transform().SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    const engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>();
    const engine::Camera* camera = engine::Camera::main();
    if (renderer == nullptr || !renderer->sprite || camera == nullptr) {
        engine::Debug::LogWarning("ResizeToScreenSize needs a sprite and a main camera");
        return;
    }
    const engine::Vector3 size = renderer->sprite->bounds().size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    const float viewHeight = 2.0f * camera->orthographicSize;  // world units
    const float viewWidth = viewHeight / static_cast<float>(engine::Screen::height()) *
                            static_cast<float>(engine::Screen::width());
    // The larger ratio covers both axes: a 10 x 5 sprite in a 16 x 10 view gives max(1.6, 2) = 2,
    // so it becomes 20 x 10 and overflows sideways.
    const float scale = std::max(viewWidth / size.x, viewHeight / size.y);
    transform().SetLocalScale(engine::Vector3(scale, scale, 1.0f));
}
