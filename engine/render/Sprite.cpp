/*
 * Describes a rectangle cut from a texture in two spaces: texture coordinates for sampling and a
 * local box in world units. Both are worked out on each call from values fixed at construction.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {

// A scale of zero or less becomes 100, so bounds() has no zero to divide by.
Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f), border_(border) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
    Rect r = texture ? Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()))
                     : Rect();
    auto s = Create(texture, r);
    if (texture) s->name = texture->name;
    return s;
}

Rect Sprite::uvRect() const {
    if (!texture_) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

Bounds Sprite::bounds() const {
    const Vector3 size{rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_, 0};
    // The pivot is the local origin: 200 x 100 pixels at 100 per unit with pivot (0, 0) give size
    // (2, 1) and centre (1, 0.5).
    const Vector3 centre{(0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y, 0};
    return Bounds(centre, size);
}

}  // namespace engine
