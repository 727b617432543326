/*
 * Places a rigid mesh with the root bone's world matrix and derives its world box from the same
 * matrix.
 */
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

Matrix4x4 SkinnedMeshRenderer::drawMatrix() const {
    const Transform* t = rootBone ? rootBone.get() : &transform();
    return t->localToWorldMatrix();
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!sharedMesh) return Renderer::bounds();
    return TransformBounds(sharedMesh->bounds(), drawMatrix());
}

}  // namespace engine
