// Draws the mesh of the MeshFilter on the same object, sub-mesh i with sharedMaterials[i].
#pragma once
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    // The mesh this renderer draws (the filter's shared mesh), or nullptr.
    std::shared_ptr<Mesh> drawnMesh() const;
    Bounds bounds() const override;
};

}  // namespace engine
