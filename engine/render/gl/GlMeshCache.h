// GL copies of Mesh assets: one vertex array with interleaved position, normal, uv and colour,
// and one index buffer holding every sub-mesh back to back. Uploaded on first use and again
// when Mesh::version() (or the vertex count) changes; Sweep deletes copies of freed meshes.
#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine::gl {

struct GlMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    struct Range {
        GLsizei first = 0;  // index into the element buffer
        GLsizei count = 0;
    };
    // A sub-mesh's triangles in their own order, and the same triangles split into those whose
    // corner normals agree (within 2 degrees: lighting them per vertex gives the picture
    // lighting per pixel does) and the rest. A sub-mesh wholly of one kind is not copied.
    struct SubMesh {
        Range all, flat, curved;
    };
    std::vector<SubMesh> subMeshes;
    // Box around the uploaded vertices in the mesh's own space. Taken here rather than from
    // Mesh::bounds(), which holds only what the last RecalculateBounds saw.
    Bounds bounds;
};

class GlMeshCache {
public:
    // The uploaded copy, or nullptr for a null or empty mesh.
    const GlMesh* Get(const std::shared_ptr<Mesh>& mesh);
    void Sweep();
    void DeleteAll();
    size_t size() const { return entries_.size(); }

    // Fills `out` with the interleaved vertex stream (12 floats a vertex); missing normals are
    // zero, missing uvs zero and missing colours white.
    static void Interleave(const Mesh& mesh, std::vector<float>& out);
    // Whether a triangle's three normals point the same way (see SubMesh). Zero normals agree
    // only with zero normals.
    static bool FlatTriangle(Vector3 a, Vector3 b, Vector3 c);

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        GlMesh gl;
        uint64_t version = 0;
        size_t vertexCount = 0;
        bool uploaded = false;
    };
    void Upload(const Mesh& mesh, Entry& e);
    std::unordered_map<const Mesh*, Entry> entries_;
    std::vector<float> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<bool> flat_;  // per triangle of the sub-mesh being uploaded
};

// Vertex layout of the mesh stream: attribute locations and float offsets.
inline constexpr int kMeshStride = 12;

}  // namespace engine::gl
