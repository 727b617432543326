// Holds the mesh a MeshRenderer on the same object draws.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    // The mesh asset, shared with whoever else holds it.
    std::shared_ptr<Mesh> sharedMesh;

    // This filter's own copy: the first call copies the shared mesh into a new one and puts it
    // in sharedMesh (an empty mesh when there was none); later calls return the same copy.
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> m) { sharedMesh = std::move(m); ownCopy_ = sharedMesh.get(); }

private:
    const Mesh* ownCopy_ = nullptr;
};

}  // namespace engine
