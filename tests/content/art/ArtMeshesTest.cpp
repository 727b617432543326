// The procedural meshes: sane streams and indices, triangles facing their normals, plausible
// sizes, and the rider rig with every part in its place.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/art/Art.h"
#include "content/art/ArtMeshes.h"
#include "content/art/MeshBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/World.h"

using engine::Vector3;

namespace {

// One row of expectations for a named mesh. The size range is loose on purpose: it catches a wrong
// scale or a stray vertex, not small changes of shape.
struct MeshCase {
    const char* name;
    float minLongest, maxLongest;  // longest side of the bounds, metres
    int subMeshes;
};

const MeshCase kMeshes[] = {
    {"bike_frame", 1.5f, 2.4f, 2},     {"wheel_front", 0.6f, 0.75f, 2},  {"wheel_rear", 0.56f, 0.72f, 2},
    {"rider_body", 0.9f, 1.6f, 2},     {"rider_head", 0.25f, 0.45f, 2},  {"grandstand", 10.0f, 16.0f, 2},
    {"fence_panel", 3.5f, 4.5f, 2},    {"floodlight_mast", 20.0f, 26.0f, 2}, {"start_gate", 10.0f, 12.0f, 1},
    {"start_tapes", 10.0f, 12.0f, 1},  {"infield_grass", 30.0f, 50.0f, 1}, {"dirt_patch", 15.0f, 30.0f, 1},
    {"chest_base", 0.8f, 0.9f, 2},     {"chest_lid", 0.8f, 0.9f, 2},
    {"crate", 0.9f, 1.1f, 1},          {"pillar", 0.9f, 1.1f, 1},
};

// Measures along the axes, so a slanting part counts by its extent on x, y or z and not by its
// true length.
float Longest(const engine::Bounds& b) {
    const Vector3 s = b.size();
    return std::max({s.x, s.y, s.z});
}

TEST(ArtMeshesTest, EveryNamedMeshIsWellFormedAndOfPlausibleSize) {
    engine::testing::World world;
    // Compares just the number of names; a name in the table that the library does not know shows
    // up as a null mesh in the loop.
    ASSERT_EQ(content::Art::MeshNames().size(), std::size(kMeshes)) << "a mesh without a row in this table";
    for (const MeshCase& c : kMeshes) {
        SCOPED_TRACE(c.name);
        auto mesh = content::Art::Mesh(c.name);
        ASSERT_NE(mesh, nullptr);
        const size_t n = mesh->vertices.size();
        ASSERT_GT(n, 3u);
        // The vertex streams run in parallel, one normal, uv and colour per vertex, because a
        // triangle index picks the same slot from each.
        ASSERT_EQ(mesh->normals.size(), n);
        ASSERT_EQ(mesh->uv.size(), n);
        ASSERT_EQ(mesh->colors.size(), n);
        EXPECT_EQ(mesh->subMeshCount(), c.subMeshes);
        // Each sub-mesh is drawn with the material at its own index, so the two counts must agree
        // and no entry may be null.
        EXPECT_EQ(content::Art::MaterialsFor(c.name).size(), static_cast<size_t>(c.subMeshes));
        for (const std::shared_ptr<engine::Material>& m : content::Art::MaterialsFor(c.name)) EXPECT_NE(m, nullptr);

        int wrongWay = 0, triangles = 0;
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            const std::vector<int>& t = mesh->GetTriangles(s);
            EXPECT_FALSE(t.empty()) << "sub-mesh " << s;
            ASSERT_EQ(t.size() % 3, 0u);
            for (size_t i = 0; i < t.size(); i += 3) {
                // Indices are checked with ASSERT before they are used, since the lines below read
                // the vertex arrays without a bounds check.
                for (size_t k = 0; k < 3; ++k) ASSERT_TRUE(t[i + k] >= 0 && static_cast<size_t>(t[i + k]) < n);
                const Vector3 a = mesh->vertices[static_cast<size_t>(t[i])], b = mesh->vertices[static_cast<size_t>(t[i + 1])],
                              d = mesh->vertices[static_cast<size_t>(t[i + 2])];
                // The sum of the three vertex normals stands for the direction the face should
                // look. It is not normalised because just the sign of the dot product matters.
                const Vector3 normal = mesh->normals[static_cast<size_t>(t[i])] + mesh->normals[static_cast<size_t>(t[i + 1])] +
                                       mesh->normals[static_cast<size_t>(t[i + 2])];
                // The corner order gives the facing: (0,0,0), (1,0,0), (0,1,0) has a cross product
                // of (0,0,1), which with three +z normals gives 3. Swapping two corners gives -3.
                // Zero counts as wrong too, so triangles without area are caught.
                if (Vector3::Dot(Vector3::Cross(b - a, d - a), normal) <= 0) ++wrongWay;
                ++triangles;
            }
        }
        EXPECT_EQ(wrongWay, 0) << "of " << triangles << " triangles wound against their normals";
        for (const Vector3& nrm : mesh->normals) ASSERT_NEAR(nrm.magnitude(), 1.0f, 1e-3f);
        const float longest = Longest(mesh->bounds());
        EXPECT_GE(longest, c.minLongest);
        EXPECT_LE(longest, c.maxLongest);
    }
}

TEST(ArtMeshesTest, MeshesAreSharedWithinARunAndRebuiltForTheNext) {
    // Holding the first mesh beyond its world keeps its memory in use, so the second mesh cannot
    // land at the same address and look equal by chance.
    std::shared_ptr<engine::Mesh> first;
    {
        engine::testing::World world;
        first = content::Art::Mesh("bike_frame");
        EXPECT_EQ(content::Art::Mesh("bike_frame"), first);
        // Materials are shared as well: a lookup by name and the mesh's own material list give the
        // same object, so a change to one is seen through the other.
        EXPECT_EQ(content::Art::Material("bike_paint"), content::Art::MaterialsFor("bike_frame")[0]);
    }
    // A second world starts a new run, and the mesh must be built afresh instead of carried over
    // from the first.
    engine::testing::World world;
    EXPECT_NE(content::Art::Mesh("bike_frame"), first);
}

TEST(ArtMeshesTest, UnknownNamesWarnAndGiveNothing) {
    engine::testing::World world;
    EXPECT_EQ(content::Art::Mesh("no_such_mesh"), nullptr);
    EXPECT_EQ(content::Art::Material("no_such_material"), nullptr);
    EXPECT_EQ(content::Art::Texture("no_such_texture"), nullptr);
    EXPECT_EQ(content::Art::Sprite("no_such_sprite"), nullptr);
    // Each of the four failed lookups logs exactly one warning, so a misspelt name leaves a trace
    // even when the caller ignores the null.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Warning), 4);
    EXPECT_TRUE(world.log().ContainsSubstring("no_such_mesh"));
}

TEST(MeshBuilderTest, ClosedPrimitivesFaceOutwardsFromTheirCentre) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*add)(content::MeshBuilder&);
    };
    const Case cases[] = {
        {"box", [](content::MeshBuilder& b) { b.Box({}, {1, 2, 3}); }},
        {"cylinder", [](content::MeshBuilder& b) { b.Cylinder({0, -1, 0}, {0, 1, 0}, 0.5f); }},
        {"cone", [](content::MeshBuilder& b) { b.Cylinder({-1, 0, 0}, {1, 0, 0}, 0.8f, 0.2f, 10, true); }},
        {"ellipsoid", [](content::MeshBuilder& b) { b.Sphere({}, {1, 0.5f, 2}); }},
        {"beam", [](content::MeshBuilder& b) { b.Beam({-1, -1, -1}, {1, 1, 1}, 0.2f, 0.3f); }},
        {"extrusion", [](content::MeshBuilder& b) { b.Extrude({{-1, -1}, {1, -1}, {1.2f, 0.5f}, {0, 1.5f}, {-1, 0.5f}}, -0.5f, 0.5f); }},
        {"rotated box", [](content::MeshBuilder& b) {
             // The transform is set before the box is added, and the rotation must turn the
             // winding together with the corners.
             b.SetTransform(Vector3::zero(), engine::Quaternion::Euler(30, 60, 10));
             b.Box({}, {1, 1, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content::MeshBuilder b;
        c.add(b);
        auto mesh = b.Build(c.name);
        // The test relies on these shapes being convex with the centre of their bounds inside.
        // Then an outward face has its corners on the far side of the centre, whichever corner is
        // taken. A hollow or bent shape could fail here even when wound properly.
        const Vector3 centre = mesh->bounds().center;
        const std::vector<int> t = mesh->triangles();
        ASSERT_FALSE(t.empty());
        for (size_t i = 0; i < t.size(); i += 3) {
            const Vector3 a = mesh->vertices[static_cast<size_t>(t[i])], d1 = mesh->vertices[static_cast<size_t>(t[i + 1])] - a,
                          d2 = mesh->vertices[static_cast<size_t>(t[i + 2])] - a;
            // For the top of a cube with half side 0.5 the cross product points up and the corner
            // lies 0.5 above the centre, so the product is positive. Strictly greater than zero
            // also rejects triangles without area.
            ASSERT_GT(Vector3::Dot(Vector3::Cross(d1, d2), a - centre), 0) << "triangle " << i / 3;
        }
    }
}

TEST(MeshBuilderTest, SubMeshesKeepTheirSlotsAndTransformsPlaceParts) {
    content::MeshBuilder b;
    // Filling slot 2 alone must still give three sub-meshes, with 0 and 1 empty. If empty slots
    // were dropped, the later ones would shift onto the wrong materials.
    b.SetSubMesh(2);
    b.SetTransform(Vector3{5, 0, 0});
    b.Sphere({0, 1, 0}, 0.5f);
    auto mesh = b.Build("parts");
    ASSERT_EQ(mesh->subMeshCount(), 3);
    EXPECT_TRUE(mesh->GetTriangles(0).empty());
    EXPECT_TRUE(mesh->GetTriangles(1).empty());
    EXPECT_FALSE(mesh->GetTriangles(2).empty());
    // The part's own centre (0, 1, 0) moved by (5, 0, 0) must end at (5, 1, 0). The width of 1 is
    // twice the radius, with a little slack because a sphere made of flat faces can fall short of
    // its true width.
    EXPECT_NEAR(mesh->bounds().center.x, 5.0f, 1e-4f);
    EXPECT_NEAR(mesh->bounds().center.y, 1.0f, 1e-4f);
    EXPECT_NEAR(mesh->bounds().size().x, 1.0f, 0.02f);
}

TEST(RiderAndBikeTest, BuildsEveryPartWithRenderersInPlace) {
    engine::testing::World world;
    engine::GameObject& root = engine::GameObject::Create("Rider");
    // Standing away from the origin in x and z exposes parts placed in world space instead of
    // relative to the root. The height stays 0, so the ground checks below can compare with y = 0.
    root.transform().SetPosition({3, 0, -2});
    const content::RiderAndBike rig = content::BuildRiderAndBike(root);

    for (const char* name : {"Bike", "FrontWheel", "RearWheel", "Body", "Head"}) {
        SCOPED_TRACE(name);
        engine::Transform* t = root.transform().Find(name);
        ASSERT_NE(t, nullptr);
        auto* filter = t->gameObject().GetComponent<engine::MeshFilter>();
        auto* renderer = t->gameObject().GetComponent<engine::MeshRenderer>();
        ASSERT_NE(filter, nullptr);
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(filter->sharedMesh, nullptr);
        // One material per sub-mesh, the same rule as for the named meshes, checked here on the
        // assembled renderers.
        EXPECT_EQ(renderer->sharedMaterials.size(), static_cast<size_t>(filter->sharedMesh->subMeshCount()));
    }
    // The returned handles are dereferenced below, so the test stops here if one is null.
    ASSERT_TRUE(rig.bike && rig.frontWheel && rig.rearWheel && rig.body && rig.head);

    // Wheels stand on the ground, one at each end of a bike about 2 m long, the head on top.
    const engine::Bounds front = rig.frontWheel->GetComponent<engine::MeshRenderer>()->bounds();
    const engine::Bounds rear = rig.rearWheel->GetComponent<engine::MeshRenderer>()->bounds();
    // The lowest point of each wheel may be up to 3 cm off the ground, above or below.
    EXPECT_NEAR(front.min().y, 0.0f, 0.03f);
    EXPECT_NEAR(rear.min().y, 0.0f, 0.03f);
    // Measures from the back of the rear wheel to the front of the front wheel. This is the length
    // because the bike lies along z, and the root's own z of -2 cancels out.
    const float length = front.max().z - rear.min().z;
    EXPECT_GT(length, 1.8f);
    EXPECT_LT(length, 2.4f);
    EXPECT_GT(front.center.z, rear.center.z);  // the bike faces +z
    const engine::Bounds head = rig.head->GetComponent<engine::MeshRenderer>()->bounds();
    const engine::Bounds body = rig.body->GetComponent<engine::MeshRenderer>()->bounds();
    // The whole head must be above the middle of the body, and its top between 1.5 and 1.9 m,
    // about right for a seated rider.
    EXPECT_GT(head.min().y, body.center.y);
    EXPECT_GT(head.max().y, 1.5f);
    EXPECT_LT(head.max().y, 1.9f);
    // Leaning into the (left) turn: the rider's mass sits left of the bike's centre line.
    EXPECT_LT(body.center.x, root.transform().position().x);
    // Facing +z, left is towards smaller x, so with the root at x = 3 the centres must lie below
    // 3.
    EXPECT_LT(head.center.x, root.transform().position().x);
}

TEST(ChestTest, EachTypeGetsItsColoursAndTheLidSitsOnTheBase) {
    engine::testing::World world;
    // Collects the name of the first material of each chest. A set drops duplicates, so two types
    // sharing a body colour would leave fewer than three names at the end.
    std::set<std::string> bodies;
    for (const char* type : {"COMMON", "EPIC", "LEGENDARY"}) {
        SCOPED_TRACE(type);
        engine::GameObject& root = engine::GameObject::Create(type);
        const content::Chest chest = content::BuildChest(root, type);
        ASSERT_TRUE(chest.base && chest.lid);
        auto* base = chest.base->GetComponent<engine::MeshRenderer>();
        auto* lid = chest.lid->GetComponent<engine::MeshRenderer>();
        ASSERT_EQ(base->sharedMaterials.size(), 2u);
        // Compares the material pointers themselves: the lid uses the very same objects as the
        // base, so the two cannot drift apart in colour.
        EXPECT_EQ(lid->sharedMaterials, base->sharedMaterials);
        bodies.insert(base->sharedMaterials[0]->name);
        // Closed, the lid rests on the base's top and covers its footprint.
        const engine::Bounds b = base->bounds(), l = lid->bounds();
        // The lid's underside may be 3 cm above or below the base's top, so a slight overlap is
        // accepted as closed.
        EXPECT_NEAR(l.min().y, b.max().y, 0.03f);
        EXPECT_NEAR(l.center.z, b.center.z, 0.03f);
        // Opening turns the lid up and back about the hinge.
        chest.lid->transform().SetLocalEulerAngles({100, 0, 0});
        // The bounds are read again because l still holds the closed pose. At 100 degrees the
        // middle of the lid must be at or beyond the base's edge on the +z side, less 5 cm, which
        // shows that it turns about a hinge there and not about its own centre.
        EXPECT_GT(lid->bounds().center.z, b.max().z - 0.05f);
    }
    EXPECT_EQ(bodies.size(), 3u);
    // Lookups of unknown names log a warning, so a count of zero shows that the meshes and
    // materials asked for were found for all three types.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Warning), 0);
}

}  // namespace
