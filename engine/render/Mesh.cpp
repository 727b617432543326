/*
 * Edits index lists, derives normals and bounds from the vertex streams, and merges several meshes
 * into one. Bounds are stored rather than computed on reading, so they follow the vertices only
 * when recalculated. Index lists refer to positions in the vertex streams, which is why merging
 * has to shift them.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cassert>

namespace engine {

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    assert(subMesh >= 0 && "sub-mesh index must not be negative");
    assert(triangles.size() % 3 == 0 && "triangles come in threes");
    // Setting sub-mesh 2 on an empty mesh grows the list to three, with 0 and 1 left empty.
    if (static_cast<size_t>(subMesh) >= subMeshes_.size()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(triangles);
    // The box comes from the vertices alone, so fill them before this call or recalculate the
    // bounds afterwards.
    RecalculateBounds();
    MarkChanged();
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    subMeshes_.clear();
    bounds_ = {};
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    // Starts every sum at zero, so old normals don't leak into the new ones.
    normals.assign(vertices.size(), Vector3{});
    for (auto& s : subMeshes_) {
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const auto a = static_cast<size_t>(s[i]), b = static_cast<size_t>(s[i + 1]),
                       c = static_cast<size_t>(s[i + 2]);
            // A negative index becomes a huge size_t in the cast, so this one test rejects both
            // ends of the range.
            if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
            // Clockwise winding is front-facing in a left-handed world.
            Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            // The cross product is as long as twice the triangle's area. Adding it before
            // normalising gives a face of area 2 four times the weight of one of area 0.5.
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    }
    for (auto& n : normals) n = n.normalized();
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices[0], hi = vertices[0];
    for (auto& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    // Bounds takes a centre and a full size: corners at 0 and 4 give centre 2 and size 4.
    bounds_ = Bounds((lo + hi) * 0.5f, hi - lo);
}

std::shared_ptr<Mesh> Mesh::CombineMeshes(const std::vector<CombineInstance>& instances,
                                          bool mergeSubMeshes, bool useMatrices) {
    auto out = std::make_shared<Mesh>();
    out->SetSubMeshCount(mergeSubMeshes ? 1 : static_cast<int>(instances.size()));
    bool anyUv = false, anyColor = false, anyNormal = false;
    // One mesh with a stream is enough to create it for the whole result. The others are padded
    // with defaults below, which keeps each stream as long as the vertices.
    for (auto& ci : instances) {
        if (!ci.mesh) continue;
        anyUv |= !ci.mesh->uv.empty();
        anyColor |= !ci.mesh->colors.empty();
        anyNormal |= !ci.mesh->normals.empty();
    }
    for (size_t k = 0; k < instances.size(); ++k) {
        const CombineInstance& ci = instances[k];
        // A skipped instance still owns slot k when sub-meshes stay separate, so later instances
        // keep their numbers.
        if (!ci.mesh || ci.subMeshIndex < 0 || ci.subMeshIndex >= ci.mesh->subMeshCount()) continue;
        const Mesh& m = *ci.mesh;
        const int base = static_cast<int>(out->vertices.size());
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            out->vertices.push_back(useMatrices ? ci.transform.MultiplyPoint3x4(m.vertices[i]) : m.vertices[i]);
            if (anyNormal) {
                Vector3 n = i < m.normals.size() ? m.normals[i] : Vector3::up();
                out->normals.push_back(useMatrices ? ci.transform.MultiplyVector(n).normalized() : n);
            }
            if (anyUv) out->uv.push_back(i < m.uv.size() ? m.uv[i] : Vector2{});
            if (anyColor) out->colors.push_back(i < m.colors.size() ? m.colors[i] : Color::white());
        }
        auto& dst = out->subMeshes_[mergeSubMeshes ? 0 : k];
        // Source indices count from their own mesh's first vertex: after a mesh of 4 vertices,
        // index 2 becomes 6.
        for (int idx : m.GetTriangles(ci.subMeshIndex)) dst.push_back(idx + base);
    }
    out->RecalculateBounds();
    out->MarkChanged();
    return out;
}

}  // namespace engine
