/*
 * Keeps one GPU copy per mesh, refreshed lazily. Get looks up the entry by mesh address and calls
 * Upload when the copy is absent or stale. Upload interleaves the vertices, measures their box,
 * sorts each sub-mesh's triangles by whether their normals agree, then fills the buffers. The
 * scratch vectors are members reused by each upload, so uploads must not overlap. Get, Sweep and
 * DeleteAll can all issue GL calls and need the context current.
 */
#include "engine/render/gl/GlMeshCache.h"

namespace engine::gl {

void GlMeshCache::Interleave(const Mesh& mesh, std::vector<float>& out) {
    const size_t n = mesh.vertices.size();
    out.resize(n * kMeshStride);
    // An array whose length differs from the vertex count is treated as missing as a whole, so the
    // loop never reads past its end.
    const bool hasNormals = mesh.normals.size() == n, hasUv = mesh.uv.size() == n,
               hasColors = mesh.colors.size() == n;
    for (size_t i = 0; i < n; ++i) {
        float* v = &out[i * kMeshStride];
        const Vector3 p = mesh.vertices[i];
        const Vector3 nrm = hasNormals ? mesh.normals[i] : Vector3::zero();
        const Vector2 uv = hasUv ? mesh.uv[i] : Vector2{};
        const Color c = hasColors ? mesh.colors[i] : Color::white();
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        v[3] = nrm.x, v[4] = nrm.y, v[5] = nrm.z;
        v[6] = uv.x, v[7] = uv.y;
        v[8] = c.r, v[9] = c.g, v[10] = c.b, v[11] = c.a;
    }
}

bool GlMeshCache::FlatTriangle(Vector3 a, Vector3 b, Vector3 c) {
    constexpr float kMinCos = 0.99939f;  // cos 2 degrees
    auto same = [](Vector3 u, Vector3 v) {
        const float lu = u.sqrMagnitude(), lv = v.sqrMagnitude();
        // Lengths under 1e-6 count as zero and have no direction to compare.
        if (lu < 1e-12f || lv < 1e-12f) return lu < 1e-12f && lv < 1e-12f;
        const float d = Vector3::Dot(u, v);
        // Comparing squares avoids two square roots and needs no unit-length input; d > 0 is
        // tested first because squaring would let opposite normals pass.
        return d > 0 && d * d >= kMinCos * kMinCos * lu * lv;
    };
    // Agreement does not carry over: b and c may each lie 1.5 degrees from a yet 3 degrees apart,
    // so all three pairs are tested.
    return same(a, b) && same(a, c) && same(b, c);
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& e) {
    GlMesh& g = e.gl;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
    }
    Interleave(mesh, vertices_);
    // Needs at least one vertex; Get turns empty meshes away before this.
    Vector3 lo = mesh.vertices.front(), hi = lo;
    for (const Vector3& v : mesh.vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    g.bounds = Bounds((lo + hi) * 0.5f, hi - lo);
    indices_.clear();
    g.subMeshes.clear();
    const auto vertexCount = static_cast<int>(mesh.vertices.size());
    const bool hasNormals = mesh.normals.size() == mesh.vertices.size();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        GlMesh::SubMesh sub;
        sub.all.first = static_cast<GLsizei>(indices_.size());
        const std::vector<int>& tris = mesh.GetTriangles(s);
        // Whole triangles only, and none that point past the vertices.
        flat_.clear();
        size_t flat = 0;
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            const int a = tris[t], b = tris[t + 1], c = tris[t + 2];
            if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount)
                continue;
            indices_.insert(indices_.end(), {static_cast<uint32_t>(a), static_cast<uint32_t>(b),
                                             static_cast<uint32_t>(c)});
            // Pushed only for triangles that were kept, so entry k matches the k-th triangle
            // written for this sub-mesh.
            flat_.push_back(hasNormals && FlatTriangle(mesh.normals[a], mesh.normals[b], mesh.normals[c]));
            flat += flat_.back() ? 1 : 0;
        }
        sub.all.count = static_cast<GLsizei>(indices_.size()) - sub.all.first;
        const auto flatCount = static_cast<GLsizei>(flat * 3);
        // A sub-mesh with no usable triangles also lands here (0 == 0) and gets empty ranges.
        if (flatCount == sub.all.count) {
            sub.flat = sub.all;
            sub.curved = {sub.all.first + sub.all.count, 0};
        } else if (flatCount == 0) {
            sub.flat = {sub.all.first, 0};
            sub.curved = sub.all;
        } else {
            // Flat triangles then the rest, each in their own order, after the whole list.
            const auto begin = static_cast<size_t>(sub.all.first), end = indices_.size();
            // The end was taken before appending, so the copies are not scanned again. With four
            // triangles from index 0, two of them flat, all is {0, 12}, flat {12, 6} and curved
            // {18, 6}; the next sub-mesh starts at 24.
            for (int pass = 0; pass < 2; ++pass) {
                if (pass == 1) sub.curved.first = static_cast<GLsizei>(indices_.size());
                else sub.flat.first = static_cast<GLsizei>(indices_.size());
                for (size_t t = begin; t < end; t += 3) {
                    if (flat_[(t - begin) / 3] != (pass == 0)) continue;
                    const uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
                    indices_.insert(indices_.end(), {a, b, c});
                }
            }
            sub.flat.count = flatCount;
            sub.curved.count = sub.all.count - flatCount;
        }
        g.subMeshes.push_back(sub);
    }

    // The vertex array must be bound first, since it records the element buffer binding and the
    // attribute pointers set below.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = kMeshStride * sizeof(float);
    auto attrib = [&](GLuint loc, GLint size, int offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(
            loc, size, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(static_cast<uintptr_t>(offset) * sizeof(float)));
    };
    attrib(0, 3, 0);
    attrib(1, 3, 3);
    attrib(2, 2, 6);
    attrib(3, 4, 8);
    glBindVertexArray(0);
    e.version = mesh.version();
    e.vertexCount = mesh.vertices.size();
    e.uploaded = true;
}

const GlMesh* GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->vertices.empty() || mesh->subMeshCount() == 0) return nullptr;
    Entry& e = entries_[mesh.get()];
    // The GL names are kept, and Upload refills them for the new mesh.
    if (e.uploaded && e.mesh.lock() != mesh)
        e.uploaded = false;  // a new mesh at a freed one's address
    // An edit that keeps the vertex count is noticed only if the version changes.
    if (!e.uploaded || e.version != mesh->version() || e.vertexCount != mesh->vertices.size()) {
        e.mesh = mesh;
        Upload(*mesh, e);
    }
    // Map entries stay put when others are added, so the pointer holds until Sweep or DeleteAll
    // removes this one; a later upload rewrites what it points to.
    return &e.gl;
}

namespace {
void DeleteMesh(GlMesh& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ebo) glDeleteBuffers(1, &g.ebo);
    g = {};
}
}  // namespace

void GlMeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Entries hold weak pointers, so the cache never keeps a mesh alive.
        if (it->second.mesh.expired()) {
            DeleteMesh(it->second.gl);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::DeleteAll() {
    for (auto& [key, e] : entries_) DeleteMesh(e.gl);
    entries_.clear();
}

}  // namespace engine::gl
