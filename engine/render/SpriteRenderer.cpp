/*
 * Turns the sprite's local box into a world box with the object's own matrix.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Renderer::bounds();
    return TransformBounds(sprite->bounds(), transform().localToWorldMatrix());
}

}  // namespace engine
