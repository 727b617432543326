/*
 * Looks up the mesh through the MeshFilter on each call, so a swapped mesh is picked up without
 * any notification.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

std::shared_ptr<Mesh> MeshRenderer::drawnMesh() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh : nullptr;
}

Bounds MeshRenderer::bounds() const {
    auto mesh = drawnMesh();
    if (!mesh) return Renderer::bounds();
    return TransformBounds(mesh->bounds(), transform().localToWorldMatrix());
}

}  // namespace engine
