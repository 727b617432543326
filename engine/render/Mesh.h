// Triangle meshes: vertex streams and one index list per sub-mesh (one material each).
// Meshes are shared assets held by std::shared_ptr; renderers and colliders keep them alive.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;

struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    int subMeshIndex = 0;
    Matrix4x4 transform;  // applied to positions and normals when useMatrices
};

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int n) { subMeshes_.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
    // Triangle indices of one sub-mesh (three per triangle).
    const std::vector<int>& GetTriangles(int subMesh) const { return subMeshes_.at(static_cast<size_t>(subMesh)); }
    void SetTriangles(std::vector<int> triangles, int subMesh);
    // All sub-meshes' triangles in order.
    std::vector<int> triangles() const;
    // The whole mesh as one sub-mesh.
    void SetTriangles(std::vector<int> triangles) { SetSubMeshCount(1); SetTriangles(std::move(triangles), 0); }

    void Clear();
    // Smooth normals: area-weighted average of the faces around each vertex.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // Bumped on every change, so a backend or collider knows to rebuild its copy.
    uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

    // Merges instances. With mergeSubMeshes every instance lands in sub-mesh 0; otherwise each
    // instance becomes one sub-mesh in order.
    static std::shared_ptr<Mesh> CombineMeshes(const std::vector<CombineInstance>& instances,
                                               bool mergeSubMeshes = true, bool useMatrices = true);

private:
    std::vector<std::vector<int>> subMeshes_;
    Bounds bounds_;
    uint64_t version_ = 0;
};

}  // namespace engine
