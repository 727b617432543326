/*
 * Puts a path component, a road mesh builder and a copy placer on GameObjects in a test World and
 * checks how they follow the path. A test sets the Bezier shape or the transform on PathCreator,
 * then reads the sampled path, the mesh built from it or the objects placed along it.
 * SetBezierPath and NotifyPathModified raise pathUpdated; the mesh and the copies react to it
 * without another call, but a frame has to run first so that the components are listening.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/paths/PathCreator.h"
#include "engine/paths/PathPlacer.h"
#include "engine/paths/RoadMeshCreator.h"
#include "engine/render/MeshFilter.h"
#include "engine/testing/World.h"
#include "tests/engine/paths/OvalFixture.h"

using namespace engine;
using paths_test::Oval;

namespace {

PathCreator& MakeTrack(const Oval& oval, const char* name = "Track") {
    auto& go = GameObject::Create(name);
    auto& creator = go.AddComponent<PathCreator>();
    creator.SetBezierPath(oval.MakePath());
    return creator;
}

TEST(PathCreator, RaisesPathUpdatedWhenToldAndWhenReplaced) {
    engine::testing::World world;
    Oval oval;
    PathCreator& creator = MakeTrack(oval);
    int raised = 0;
    creator.pathUpdated.Add([&] { ++raised; });

    const float before = creator.path().length();
    // Moves the apex anchor 10 units outwards through the mutable reference, which bypasses
    // SetBezierPath and so raises nothing.
    creator.bezierPath().MovePoint(0, creator.bezierPath().GetPoint(0) + Vector3{0, 0, 10});
    // The sampled path follows the edit on its next use, whether or not anyone was told.
    EXPECT_GT(creator.path().length(), before + 1.0f);
    EXPECT_EQ(raised, 0);
    creator.NotifyPathModified();
    EXPECT_EQ(raised, 1);

    const Oval small{.r = 10, .L = 20};
    const Vector3 probe{25, 0, 0};
    // Read before the shape is replaced, since path() answers from the current shape. The probe
    // faces the +x straight: the large oval gives 47.1 + 40 = 87.1, the small one 15.7 + 20 =
    // 35.7.
    const float onLarge = creator.path().GetClosestDistanceAlongPath(probe);
    creator.SetBezierPath(small.MakePath());
    EXPECT_EQ(raised, 2);
    EXPECT_NEAR(creator.path().length(), small.length(), 0.05f);
    // The same query on the new shape is answered from the new shape.
    const float onSmall = creator.path().GetClosestDistanceAlongPath(probe);
    EXPECT_EQ(
        onSmall,
        VertexPath(small.MakePath(), creator.vertexSpacing()).GetClosestDistanceAlongPath(probe));
    EXPECT_GT(std::fabs(onSmall - onLarge), 1.0f);
}

// Sampled paths are shared between creators (and engines) with the same shape: every input of
// the sampling must still tell them apart.
TEST(PathCreator, CreatorsOfTheSameShapeShareOnlyWhatTheirSamplingReads) {
    engine::testing::World world;
    const Oval oval;
    PathCreator& plain = MakeTrack(oval, "Plain");
    PathCreator& moved = MakeTrack(oval, "Moved");
    // Shape and spacing equal those of Plain, so a sampling shared without regard to the transform
    // would put both apexes at the same z.
    moved.transform().SetPosition({0, 0, 5});
    PathCreator& finer = MakeTrack(oval, "Finer");
    finer.SetVertexSpacing(0.25f);
    PathCreator& open = MakeTrack(oval, "Open");
    BezierPath openShape = oval.MakePath();
    openShape.SetIsClosed(false);
    open.SetBezierPath(openShape);

    const VertexPath fresh(oval.MakePath(), plain.vertexSpacing());
    EXPECT_EQ(plain.path().points(), fresh.points());
    EXPECT_EQ(plain.path().GetClosestDistanceAlongPath({31, 0, 3}),
              fresh.GetClosestDistanceAlongPath({31, 0, 3}));
    EXPECT_NEAR(moved.path().GetPoint(0).z, plain.path().GetPoint(0).z + 5.0f, 1e-4f);
    EXPECT_GT(finer.path().NumPoints(), plain.path().NumPoints() + 100);
    EXPECT_FALSE(open.path().isClosed());
    EXPECT_TRUE(plain.path().isClosed());
}

TEST(PathCreator, PathIsInWorldSpaceThroughTheTransform) {
    engine::testing::World world;
    Oval oval;
    PathCreator& creator = MakeTrack(oval);
    const VertexPath local(oval.MakePath(), creator.vertexSpacing());
    Transform& t = creator.transform();
    t.SetPosition({30, 2, -10});
    t.SetEulerAngles({0, 90, 0});

    // Taken after the transform is set, because the samples are in world space. Once the parent
    // moves, the test calls path() again instead of relying on this reference.
    const VertexPath& path = creator.path();
    // Without scale a distance means the same in local and world space. The values fall at the
    // apex, on the first bend (ends at 47.1), on the +x straight (ends at 127.1) and near the end
    // of the -x straight (301.4).
    for (float d : {0.0f, 37.5f, 120.0f, 300.0f}) {
        EXPECT_LT(Vector3::Distance(path.GetPointAtDistance(d),
                                    t.TransformPoint(local.GetPointAtDistance(d))),
                  1e-3f);
        EXPECT_LT(Vector3::Distance(path.GetNormalAtDistance(d),
                                    t.TransformDirection(local.GetNormalAtDistance(d))),
                  1e-3f);
    }
    const Vector3 probe{33, 0, 12};
    EXPECT_NEAR(path.GetClosestDistanceAlongPath(t.TransformPoint(probe)),
                local.GetClosestDistanceAlongPath(probe), 1e-2f);

    // Moving a parent moves the path too.
    auto& parent = GameObject::Create("Stadium");
    t.SetParent(&parent.transform());
    parent.transform().SetPosition({0, 0, 100});
    EXPECT_NEAR(creator.path().GetPointAtDistance(0).z,
                t.TransformPoint(local.GetPointAtDistance(0)).z, 1e-3f);
}

// Members are initialized in declaration order: world exists before MakeTrack creates an object,
// oval before it is read, and creator before road is added to its GameObject.
class RoadMeshTest : public ::testing::Test {
protected:
    engine::testing::World world;
    Oval oval;
    PathCreator& creator = MakeTrack(oval);
    RoadMeshCreator& road = creator.gameObject().AddComponent<RoadMeshCreator>();
};

TEST_F(RoadMeshTest, TopSurfaceHasTheRoadWidthAlongThePath) {
    road.roadWidth = 12.0f;
    road.thickness = 0.5f;
    const auto mesh = road.BuildMesh();
    const VertexPath& path = creator.path();
    const int rings = path.NumPoints() + 1;  // closed: the first ring again at the seam
    // A ring has 8 vertices: slots 0 and 1 are the two top edges, and slot 2 lies below slot 0 by
    // the thickness. Between two rings, submeshes 0 and 1 have one quad (6 indices) and submesh 2
    // has two (12).
    ASSERT_EQ(mesh->vertices.size(), static_cast<size_t>(rings * 8));
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->subMeshCount(), 3);
    EXPECT_EQ(mesh->GetTriangles(0).size(), static_cast<size_t>((rings - 1) * 6));
    EXPECT_EQ(mesh->GetTriangles(1).size(), static_cast<size_t>((rings - 1) * 6));
    EXPECT_EQ(mesh->GetTriangles(2).size(), static_cast<size_t>((rings - 1) * 12));

    for (int r = 0; r < rings; ++r) {
        const auto v = [&](int k) { return mesh->vertices[static_cast<size_t>(r * 8 + k)]; };
        const Vector3 centre = path.GetPoint(r % path.NumPoints());
        EXPECT_NEAR(Vector3::Distance(v(0), v(1)), 12.0f, 1e-3f) << "ring " << r;
        EXPECT_LT(Vector3::Distance((v(0) + v(1)) * 0.5f, centre), 1e-3f);
        EXPECT_NEAR(v(0).y - v(2).y, 0.5f, 1e-4f);
        // The side the path's normals point to is the right edge.
        EXPECT_GT(Vector3::Dot(v(1) - centre, path.GetNormal(r % path.NumPoints())), 5.9f);
    }
    // The seam ring repeats the first ring's positions but ends at the full length in v. A vertex
    // holds one uv, so closing the loop on the first ring's vertices could not give both values.
    EXPECT_FLOAT_EQ(mesh->uv.back().y, path.length());
}

// Merging leaves a straight as one quad and a bend a ring per few degrees, and the road's
// centre line stays within a chord's sagitta of every path vertex.
TEST_F(RoadMeshTest, MergingRingsKeepsTheRoadOnThePath) {
    road.roadWidth = 12.0f;
    road.mergeTurnDegrees = 3.0f;
    const auto mesh = road.BuildMesh();
    const VertexPath& path = creator.path();
    const size_t rings = mesh->vertices.size() / 8;
    ASSERT_EQ(mesh->vertices.size(), rings * 8);
    EXPECT_LT(rings, static_cast<size_t>(path.NumPoints()) / 2);
    EXPECT_EQ(mesh->GetTriangles(0).size(), (rings - 1) * 6);
    std::vector<Vector3> centres;
    int onStraights = 0;
    for (size_t r = 0; r < rings; ++r) {
        const Vector3 c = (mesh->vertices[r * 8] + mesh->vertices[r * 8 + 1]) * 0.5f;
        EXPECT_NEAR(Vector3::Distance(mesh->vertices[r * 8], mesh->vertices[r * 8 + 1]), 12.0f, 1e-3f);
        centres.push_back(c);
        if (std::abs(c.z) < oval.L - 1.0f) ++onStraights;  // inside a straight, off its ends
    }
    // Rings at the ends of a straight are allowed; one with |z| below 39 would mean a flat stretch
    // was cut up.
    EXPECT_EQ(onStraights, 0);
    // A 3-degree chord on a 30-unit bend sags by 30 (1 - cos 1.5) = 1 cm; allow a step more.
    const float sag = oval.r * (1 - std::cos(4.0f * paths_test::kPi / 180.0f)) + 1e-3f;
    for (int i = 0; i < path.NumPoints(); ++i) {
        const Vector3 p = path.GetPoint(i);
        float best = 1e9f;
        // Distance from p to the line through the ring centres. The last ring lies at the seam, so
        // consecutive pairs cover the loop without wrapping. The clamp keeps the foot on the
        // segment, and the 1e-9 floor avoids dividing by zero if two centres coincide.
        for (size_t k = 0; k + 1 < centres.size(); ++k) {
            const Vector3 a = centres[k], d = centres[k + 1] - a;
            const float t = std::clamp(Vector3::Dot(p - a, d) / std::max(d.sqrMagnitude(), 1e-9f), 0.0f, 1.0f);
            best = std::min(best, Vector3::Distance(p, a + d * t));
        }
        // With r = 30 the limit is 30 * (1 - cos 4°) + 0.001, about 0.074 units.
        ASSERT_LT(best, sag) << "path vertex " << i;
    }
    EXPECT_FLOAT_EQ(mesh->uv.back().y, path.length());
}

TEST_F(RoadMeshTest, FacesWindTowardsTheirNormals) {
    auto mesh = road.BuildMesh();
    // Copied first, because RecalculateNormals overwrites the array.
    const std::vector<Vector3> given = mesh->normals;
    mesh->RecalculateNormals();  // from the winding
    // 97 leaves remainder 1 when divided by 8, so successive samples take slots 0, 1, 2 and so on;
    // a multiple of 8 would test one slot alone.
    for (size_t i = 0; i < given.size(); i += 97)
        EXPECT_GT(Vector3::Dot(given[i], mesh->normals[i]), 0.99f)
            << "vertex " << i << " (slot " << i % 8 << ")";
    EXPECT_GT(given[0].y, 0.99f);
    EXPECT_LT(given[2].y, -0.99f);
}

TEST_F(RoadMeshTest, FollowsThePathIntoTheMeshFilter) {
    road.roadWidth = 8.0f;
    road.CreateRoadMesh();
    auto* filter = road.GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(filter->sharedMesh, nullptr);
    const size_t before = filter->sharedMesh->vertices.size();

    world.RunFrames(1);  // awake and enabled: listening to the path
    // No frame runs before the checks below, so the mesh has to be rebuilt within this call.
    creator.SetBezierPath(Oval{.r = 10, .L = 15}.MakePath());
    EXPECT_EQ(filter->sharedMesh->vertices.size(),
              static_cast<size_t>((creator.path().NumPoints() + 1) * 8));
    EXPECT_LT(filter->sharedMesh->vertices.size(), before);

    road.autoUpdate = false;
    const auto kept = filter->sharedMesh;
    creator.SetBezierPath(oval.MakePath());
    EXPECT_EQ(filter->sharedMesh, kept);
}

TEST_F(RoadMeshTest, OpenPathHasOneRingPerVertexInLocalSpace) {
    creator.SetBezierPath(BezierPath({{0, 0, 0}, {0, 0, 20}}, false));
    // The offset makes the two spaces differ: a mesh in world coordinates would have its first
    // ring centre at (5, 1, 0), not at the origin.
    creator.transform().SetPosition({5, 1, 0});
    const auto mesh = road.BuildMesh();
    ASSERT_EQ(mesh->vertices.size(), static_cast<size_t>(creator.path().NumPoints() * 8));
    // Path and mesh share the object, so the mesh sits at the path's local coordinates.
    EXPECT_LT(Vector3::Distance((mesh->vertices[0] + mesh->vertices[1]) * 0.5f, Vector3{0, 0, 0}),
              1e-4f);
}

class PathPlacerTest : public ::testing::Test {
protected:
    // The settings are in place before the frame that gets the placer listening, so copies placed
    // on a later path change use them too.
    void SetUp() override {
        placer.prefab = Template{"Post", [](GameObject& root) { root.tag = "Post"; }};
        placer.spacing = 10.0f;
        placer.sideOffset = 2.0f;
        placer.startOffset = 1.5f;
        world.RunFrames(1);
    }
    engine::testing::World world;
    Oval oval;
    PathCreator& creator = MakeTrack(oval, "Band");
    PathPlacer& placer = creator.gameObject().AddComponent<PathPlacer>();
};

TEST_F(PathPlacerTest, PlacesCopiesAtEvenSpacingBesideThePath) {
    placer.Generate();
    const VertexPath& path = creator.path();
    const auto copies = placer.placed();
    // floor(348.5 / 10) = 34 copies, at 1.5, 11.5 and so on up to 331.5. The gap across the seam
    // is 348.5 - 331.5 + 1.5 = 18.5; rounding down keeps it from being shorter than one spacing.
    ASSERT_EQ(copies.size(), static_cast<size_t>(std::floor(path.length() / 10.0f)));
    EXPECT_EQ(creator.transform().childCount(), static_cast<int>(copies.size()));
    for (size_t k = 0; k < copies.size(); ++k) {
        const Transform& t = copies[k]->transform();
        const float d = 1.5f + 10.0f * static_cast<float>(k);
        // Works backwards from the copy: its projection has to give the side offset as distance
        // and d as arc length. That distance has no sign, so the dot product below settles which
        // side the copy is on.
        const PathProjection hit = path.Project(t.position());
        EXPECT_NEAR(std::sqrt(hit.sqrDistance), 2.0f, 1e-2f) << "copy " << k;
        EXPECT_NEAR(hit.distance, d, 0.05f);
        EXPECT_GT(
            Vector3::Dot(t.position() - path.GetPointAtDistance(d), path.GetNormalAtDistance(d)),
            1.99f);
        EXPECT_LT(Vector3::Distance(t.forward(), path.GetDirectionAtDistance(d)), 1e-3f);
        EXPECT_EQ(copies[k]->tag, "Post");
    }
}

TEST_F(PathPlacerTest, PlacesAgainWhenThePathChanges) {
    placer.Generate();
    const auto old = placer.placed();
    ASSERT_FALSE(old.empty());
    // A Ref tests false once its object is destroyed, which a plain pointer cannot tell.
    Ref<GameObject> first = old.front();

    Oval small{.r = 10, .L = 10};
    creator.SetBezierPath(small.MakePath());
    EXPECT_FALSE(first) << "the old copies are destroyed";
    const auto now = placer.placed();
    // 62.8 + 40 = 102.8 units give 10 copies. The child count below also shows that the old ones
    // have left the parent by now.
    EXPECT_EQ(now.size(), static_cast<size_t>(std::floor(small.length() / 10.0f)));
    EXPECT_EQ(creator.transform().childCount(), static_cast<int>(now.size()));
    EXPECT_NEAR(std::sqrt(creator.path().Project(now.back()->transform().position()).sqrDistance),
                2.0f, 1e-2f);

    placer.autoUpdate = false;
    creator.SetBezierPath(oval.MakePath());
    EXPECT_EQ(placer.placed().size(), now.size());
}

TEST_F(PathPlacerTest, OpenPathPlacesUpToItsEndUnderTheHolder) {
    auto& holder = GameObject::Create("Holder");
    placer.holder = &holder.transform();
    // The path change alone places the copies, so holder has to be set before it. On an open path
    // the start offset counts and the end is included: floor((31.5 - 1.5) / 10) + 1 = 4, where the
    // loop's floor(length / spacing) would give 3.
    creator.SetBezierPath(BezierPath({{0, 0, 0}, {0, 0, 31.5f}}, false));
    // Distances 1.5, 11.5, 21.5, 31.5: the last copy stands on the end.
    ASSERT_EQ(placer.placed().size(), 4u);
    EXPECT_EQ(holder.transform().childCount(), 4);
    EXPECT_NEAR(placer.placed().back()->transform().position().z, 31.5f, 1e-3f);
}

}  // namespace
