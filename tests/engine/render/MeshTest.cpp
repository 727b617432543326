/*
 * Checks mesh geometry on one small quad whose results can be worked out by hand. The quad goes
 * through normal calculation, through combining with and without matrices, and through a filter
 * and renderer on a moved object. Vertex order matters throughout, since it decides which way a
 * face points and which indices a combined mesh should hold.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/World.h"

using namespace engine;
using engine::testing::World;

namespace {

// A unit quad on the x-z plane, front face up (clockwise seen from above).
std::shared_ptr<Mesh> FlatQuad() {
    // The winding sets the normal: for triangle 0, 1, 2 the edges from vertex 0 are (0, 0, 1) and
    // (1, 0, 1), and their cross product is (0, 1, 0). Reordering the vertices or indices would
    // flip the expected directions below.
    auto m = std::make_shared<Mesh>();
    m->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    return m;
}

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

}  // namespace

TEST(MeshTest, RecalculateNormalsOfAFlatQuadGivesTheFaceNormal) {
    auto quad = FlatQuad();
    quad->RecalculateNormals();
    ASSERT_EQ(quad->normals.size(), 4u);
    for (Vector3 n : quad->normals) ExpectNear(n, Vector3::up(), "clockwise from above faces up");

    // The same quad stood up facing -z (towards a camera at the origin looking along +z).
    quad->vertices = {{0, 0, 5}, {0, 1, 5}, {1, 1, 5}, {1, 0, 5}};
    // Replacing the vertices does not refresh the normals, so they are calculated again. The edges
    // are now (0, 1, 0) and (1, 1, 0), with cross product (0, 0, -1).
    quad->RecalculateNormals();
    for (Vector3 n : quad->normals) ExpectNear(n, Vector3::back(), "standing quad");
}

TEST(MeshTest, CombineMeshesMergesQuadsWithMatricesIntoOneSubMesh) {
    auto quad = FlatQuad();
    std::vector<CombineInstance> parts = {
        {quad, 0, Matrix4x4::Translate({10, 0, 0})},
        {quad, 0, Matrix4x4::TRS({0, 2, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2})},
    };
    // The first flag merges the parts into one submesh and the second applies their matrices. The
    // call with both off, further down, shows the opposite of each.
    auto combined = Mesh::CombineMeshes(parts, true, true);
    ASSERT_EQ(combined->subMeshCount(), 1);
    ASSERT_EQ(combined->vertices.size(), 8u);
    // The second quad's 0, 1, 2, 0, 2, 3 is shifted by the 4 vertices placed before it.
    const std::vector<int> expected = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    EXPECT_EQ(combined->GetTriangles(0), expected) << "second quad's indices follow its vertices";
    ExpectNear(combined->vertices[2], {11, 0, 1}, "translated corner");
    // Yaw 90 turns +z to +x: (1, 0, 1) scaled by 2 -> (2, 0, 2) -> (2, 0, -2), lifted by 2.
    ExpectNear(combined->vertices[6], {2, 2, -2}, "rotated and scaled corner");
    EXPECT_EQ(combined->uv.size(), 8u);
    EXPECT_TRUE(combined->bounds().Contains({11, 0, 1}));
    EXPECT_TRUE(combined->bounds().Contains({2, 2, -2}));

    auto apart = Mesh::CombineMeshes(parts, false, false);
    ASSERT_EQ(apart->subMeshCount(), 2);
    // Even in a submesh of its own, the second part's indices count from the start of the common
    // vertex array, so they keep the offset of 4.
    EXPECT_EQ(apart->GetTriangles(1), (std::vector<int>{4, 5, 6, 4, 6, 7}));
    ExpectNear(apart->vertices[6], {1, 0, 1}, "matrices ignored");
}

TEST(MeshTest, FilterMeshIsAPrivateCopyAndRendererBoundsAreInWorldSpace) {
    World world;
    auto quad = FlatQuad();
    auto& go = GameObject::Create("ground");
    go.transform().SetPosition({100, 0, 0});
    auto& filter = go.AddComponent<MeshFilter>();
    auto& renderer = go.AddComponent<MeshRenderer>();
    filter.sharedMesh = quad;
    EXPECT_EQ(renderer.drawnMesh(), quad);
    // The quad spans 0 to 1 locally and the object stands at x = 100, so the world bounds cover x
    // from 100 to 101. The local point in the next check must fall outside.
    EXPECT_TRUE(renderer.bounds().Contains({100.5f, 0, 0.5f}));
    EXPECT_FALSE(renderer.bounds().Contains({0.5f, 0, 0.5f}));

    // As with materials, the first call clones and later calls return the same clone, so an edit
    // through it cannot reach other users of the shared mesh.
    auto own = filter.mesh();
    EXPECT_NE(own, quad);
    EXPECT_EQ(filter.mesh(), own);
    own->vertices[0] = {-5, 0, 0};
    EXPECT_EQ(quad->vertices[0], Vector3::zero()) << "the shared mesh is untouched";
}
