// Static triangle mesh (walls, floors). It never joins a Rigidbody's compound: a mesh collider
// under a Rigidbody still acts as static geometry that follows its Transform. The triangles
// are copied when the shape is built and again whenever the mesh's version changes.
#pragma once
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshCollider : public Collider {
public:
    std::shared_ptr<const Mesh> sharedMesh;

    physics_detail::ShapeDesc DescribeShape() const override {
        physics_detail::ShapeDesc d;
        d.type = physics_detail::ShapeType::Mesh;
        d.mesh = sharedMesh.get();
        d.meshVersion = sharedMesh ? sharedMesh->version() : 0;
        return d;
    }
};

}  // namespace engine
