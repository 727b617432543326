// A character part: a shared mesh with its materials, drawn rigidly with the root bone's pose
// (or the renderer's own when there is no root bone). Bones are kept for the backend but the
// mesh is not deformed: the rider is built from rigid parts.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;
    Ref<Transform> rootBone;
    std::vector<Ref<Transform>> bones;

    // The pose the mesh is drawn with.
    Matrix4x4 drawMatrix() const;
    Bounds bounds() const override;
};

}  // namespace engine
