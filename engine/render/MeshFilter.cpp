/*
 * Hands out a private mesh copy on demand and recognises it later by its remembered address.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (sharedMesh && sharedMesh.get() == ownCopy_) return sharedMesh;
    sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
    ownCopy_ = sharedMesh.get();
    return sharedMesh;
}

}  // namespace engine
