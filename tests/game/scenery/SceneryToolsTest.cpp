/*
 * Checks the tools that build and dress a stadium: the ovals of track and band, the meshes made
 * along them, the ground, the merging of small pieces, and the light, materials and effects of a
 * level. A typical test sets up a World, puts components on an object, fills in their fields,
 * calls the one method that builds, and reads points, meshes or children back. Order matters where
 * a mesh follows a path: CreateTrack lays the path before a band or an infield is made from it.
 * The StadiumCreator test runs such steps together, twice, to see that nothing piles up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector4.h"
#include "engine/paths/PathCreator.h"
#include "engine/paths/PathPlacer.h"
#include "engine/paths/RoadMeshCreator.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/testing/World.h"
#include "game/core/StadiumEquation.h"
#include "game/scenery/ApplyRandomMaterial.h"
#include "game/scenery/BandMeshGenerator.h"
#include "game/scenery/BandPerfectAlign.h"
#include "game/scenery/BezierTrackAlign.h"
#include "game/scenery/InsideTerrainAdjuster.h"
#include "game/scenery/InsideTerrainGenerator.h"
#include "game/scenery/MeshCombiner.h"
#include "game/scenery/PathPerfectAlign.h"
#include "game/scenery/ShadingAdditionalData.h"
#include "game/scenery/StadiumCreator.h"
#include "game/scenery/StadiumEffectsFactory.h"
#include "game/scenery/TerrainGenerator.h"
#include "game/scenery/TerrainMaterialSetter.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    // Compared axis by axis, so a failure names the coordinate that is off.
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// ---- path alignment -------------------------------------------------------------------------

TEST(PathPerfectAlignTest, LaysTheOvalAroundItsPosition) {
    engine::testing::World world;
    GameObject& go = GameObject::Create("Track");
    // Away from the origin, so a path laid around the world's centre instead of the object would
    // fail the checks below.
    go.transform().SetPosition({5, 0, -3});
    auto& path = go.AddComponent<engine::PathCreator>();
    auto& align = go.AddComponent<PathPerfectAlign>();
    // radius is that of the bends and length is half a straight: in the object's space the
    // straights run between z = 20 and z = -20, at x = 10 and x = -10.
    align.radius = 10;
    align.length = 20;
    align.CreateTrack();

    const Vector3 P(5, 0, -3);
    const engine::BezierPath& bezier = path.bezierPath();
    // Six cubic segments of three points each in a closed path: two quarter bends at either end
    // and a straight on each side. Anchors therefore sit at the multiples of three, and the points
    // between them are handles.
    ASSERT_EQ(bezier.NumPoints(), 18);
    ASSERT_TRUE(bezier.isClosed());
    // The apexes lie radius + length from the centre, the handles 4/3 (√2 - 1) r long.
    ExpectNear(go.transform().TransformPoint(bezier[0]), P + Vector3(0, 0, 30));
    ExpectNear(go.transform().TransformPoint(bezier[9]), P + Vector3(0, 0, -30));
    EXPECT_NEAR((bezier[1] - bezier[0]).magnitude(), 5.5228f, 1e-3f);
    // Point 3 is where the forward bend meets the +x straight, and 12 where the rear bend meets
    // the -x one: radius to the side, length forward or back.
    ExpectNear(go.transform().TransformPoint(bezier[3]), P + Vector3(10, 0, 20));
    ExpectNear(go.transform().TransformPoint(bezier[12]), P + Vector3(-10, 0, -20));

    // The sampled path follows the oval model of the same sizes to within a few millimetres,
    // and runs from the forward apex down the +x straight.
    GameObject& eqObject = GameObject::Create("Equation");
    eqObject.transform().SetPosition(P);
    auto& equation = eqObject.AddComponent<StadiumEquation>();
    // StadiumEquation takes the whole straight as its length while PathPerfectAlign takes half, so
    // 20 there is 40 here.
    equation.length = 40;
    equation.radius = 10;
    // Comes after the position and the sizes, which decide where the bend centres lie.
    equation.ResetBendCircleCenters();
    float worst = 0;
    for (const Vector3& v : path.path().points())
        worst = std::max(worst, std::fabs(equation.DistanceFromInside(v)));
    EXPECT_LT(worst, 0.01f);
    // Two straights of 40 and a full circle of radius 10: 80 + 62.83 = 142.83.
    EXPECT_NEAR(path.path().length(), 4 * 20 + 2 * engine::Mathf::PI * 10, 0.05f);
    // A quarter of the way is 35.7: the first quarter bend takes 15.7, and the other 20 reach the
    // middle of the +x straight, where the path heads along -z.
    EXPECT_LT(path.path().GetDirectionAtDistance(path.path().length() * 0.25f).z, -0.99f);
}

TEST(PathPerfectAlignTest, HandlesOnAShortStraightStopAtItsLength) {
    engine::testing::World world;
    GameObject& go = GameObject::Create("Track");
    auto& path = go.AddComponent<engine::PathCreator>();
    auto& align = go.AddComponent<PathPerfectAlign>();
    align.radius = 10;
    align.length = 1;  // straights of 2, shorter than the bend handles (5.52)
    align.CreateTrack();
    const engine::BezierPath& b = path.bezierPath();
    // Points 4 and 5 are the handles of the first straight, next to the anchors 3 and 6. At 5.52
    // they would overshoot the far end of a straight of 2, so they are cut to its length; 13 is a
    // handle of the second straight.
    EXPECT_NEAR((b[4] - b[3]).magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR((b[5] - b[6]).magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR((b[13] - b[12]).magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR((b[2] - b[3]).magnitude(), 5.5228f, 1e-3f);  // the bends keep theirs
}

TEST(BezierTrackAlignTest, DefaultsGiveTheDocumentedOvalAndRefreshTakesTheRoadWidth) {
    engine::testing::World world;
    GameObject& go = GameObject::Create("Track");
    auto& path = go.AddComponent<engine::PathCreator>();
    // The points all start at the origin, so the positions checked below can come only from
    // Refresh.
    path.SetBezierPath(engine::BezierPath::FromPoints(std::vector<Vector3>(18), true));
    auto& road = go.AddComponent<engine::RoadMeshCreator>();
    road.roadWidth = 9;
    auto& align = go.AddComponent<BezierTrackAlign>();
    align.Track = &path;
    align.Refresh();

    EXPECT_FLOAT_EQ(align.RoadThickness, 9);
    const engine::BezierPath& b = path.bezierPath();
    // The bend ends lie 35 to the side and 35 forward or back, and the apexes a further 35 out at
    // 70, so each bend spans a radius of 35.
    ExpectNear(b[0], {0, 0, 70});
    ExpectNear(b[3], {35, 0, 35});
    ExpectNear(b[6], {35, 0, -35});
    ExpectNear(b[9], {0, 0, -70});
    ExpectNear(b[12], {-35, 0, -35});
    ExpectNear(b[15], {-35, 0, 35});
    ExpectNear(b[2], {35, 0, 70});  // (c1 + 0.5) h with c1 = 0.5
    ExpectNear(b[17], {-35, 0, 70});

    // The first argument pushes the oval outwards: the handle after the forward apex goes to z =
    // 70 + 2, and the one before anchor 12 to x = -(35 + 2). Their other coordinates are half of
    // 35, which is 17.5, and 35 + 17.5 = 52.5.
    align.CalculateAnchors(2, 0.25f, 0.5f);
    ExpectNear(align.BezierAnchors[1], {17.5f, 0, 72});
    ExpectNear(align.BezierAnchors[11], {-37, 0, -52.5f});
}

// ---- band mesh ------------------------------------------------------------------------------

TEST(BandMeshGeneratorTest, FourCornersPerVertexAndEightTrianglesPerGap) {
    engine::testing::World world;
    GameObject& go = GameObject::Create("Band");
    auto& path = go.AddComponent<engine::PathCreator>();
    auto& align = go.AddComponent<PathPerfectAlign>();
    align.radius = 12;
    align.length = 15;
    align.CreateTrack();
    auto& filter = go.AddComponent<engine::MeshFilter>();
    auto& band = go.AddComponent<BandMeshGenerator>();
    band.bandSize = {0.25f, 1.2f};
    band.GenerateBand();

    const engine::VertexPath& vp = path.path();
    const int n = vp.NumPoints();
    ASSERT_TRUE(filter.sharedMesh);
    const engine::Mesh& mesh = *filter.sharedMesh;
    EXPECT_EQ(static_cast<int>(mesh.vertices.size()), 4 * n);
    // Two triangles for each of the four faces between neighbouring points, three indices to a
    // triangle, and n - 1 gaps as the ends stay open.
    EXPECT_EQ(static_cast<int>(mesh.triangles().size()), 3 * 8 * (n - 1));
    EXPECT_TRUE(mesh.normals.empty());
    // Vertex 7's corners: above and below, either side along the path's normal.
    const Vector3 v = vp.GetPoint(7), side = vp.GetNormal(7) * 0.25f, up(0, 1.2f, 0);
    // Each path point has four mesh vertices, so those of point 7 start at 4 * 7 = 28. bandSize.x
    // is the distance to each side, which makes the band 0.5 wide, and bandSize.y is its height
    // above the path.
    ExpectNear(mesh.vertices[28], v - side + up, 1e-3f);
    ExpectNear(mesh.vertices[29], v + side + up, 1e-3f);
    ExpectNear(mesh.vertices[30], v - side, 1e-3f);
    ExpectNear(mesh.vertices[31], v + side, 1e-3f);
    // The last vertex is not joined back to the first: no triangle uses both ends.
    const std::vector<int> tris = mesh.triangles();
    // Points i and i + 1 own the vertices 4i to 4i + 7, so a triangle between neighbours spans at
    // most 7; one that joined the last point to the first would span far more.
    for (size_t t = 0; t < tris.size(); t += 3) {
        const int lo = std::min({tris[t], tris[t + 1], tris[t + 2]}),
                  hi = std::max({tris[t], tris[t + 1], tris[t + 2]});
        ASSERT_LE(hi - lo, 7);
    }
    // The two triangles share the edge 2-3 and go round the same way, so both halves of the quad
    // face the same side.
    EXPECT_EQ(BandMeshGenerator::GenerateQuad(1, 2, 3, 4), (std::vector<int>{1, 2, 3, 2, 4, 3}));
}

// ---- mesh combiner --------------------------------------------------------------------------

std::shared_ptr<engine::Mesh> Triangle() {
    auto mesh = std::make_shared<engine::Mesh>();
    // The third corner is one unit along x, which lets the merge test tell the far end of a piece
    // from its start.
    mesh->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    mesh->SetTriangles({0, 1, 2});
    return mesh;
}

// `count` triangles under `parent`, the i-th at (i, 0, 0) and drawn with materials[i % size].
void AddPieces(engine::Transform& parent, int count,
               const std::vector<std::shared_ptr<engine::Material>>& materials) {
    // One mesh serves all the pieces, so a merge must apply each piece's own position to the
    // vertices instead of joining the meshes as they are.
    auto mesh = Triangle();
    for (int i = 0; i < count; ++i) {
        GameObject& piece = GameObject::Create("Piece" + std::to_string(i), &parent);
        piece.transform().SetPosition({static_cast<float>(i), 0, 0});
        piece.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
        piece.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
            materials[static_cast<size_t>(i) % materials.size()]);
    }
}

std::vector<GameObject*> Segments(GameObject& combiner) {
    std::vector<GameObject*> out;
    // Lists direct children; after a merge these are the segments, as the merged pieces are gone.
    for (engine::Transform* child : combiner.transform().children())
        out.push_back(&child->gameObject());
    return out;
}

TEST(MeshCombinerTest, TenMeshesInThreeSegmentsMakeFourFourAndTwo) {
    engine::testing::World world;
    GameObject& root = GameObject::Create("Band");
    root.layer = 9;
    auto material = engine::Material::Create(engine::Shader::Find("Toon"), "Boards");
    AddPieces(root.transform(), 10, {material});
    auto& combiner = root.AddComponent<MeshCombiner>();
    // Ten pieces over three segments is 3.33, taken up to 4 a segment, which leaves 2 for the
    // last. Taking it down to 3 would leave one piece over.
    combiner.SegmentsCount = 3;
    combiner.AdvancedMerge();

    const std::vector<GameObject*> segments = Segments(root);
    ASSERT_EQ(segments.size(), 3u);
    const size_t expected[] = {4, 4, 2};
    for (size_t s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(segments[s]->name, "MeshSegment" + std::to_string(s));
        // The segments take over the layer set on the root before the merge.
        EXPECT_EQ(segments[s]->layer, 9);
        const auto* filter = segments[s]->GetComponent<engine::MeshFilter>();
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->sharedMesh->vertices.size(), 3 * expected[s]);
        EXPECT_EQ(filter->sharedMesh->subMeshCount(), 1);
        const auto* collider = segments[s]->GetComponent<engine::MeshCollider>();
        ASSERT_NE(collider, nullptr);
        // One mesh serves both the collider and the renderer, so what is hit has the same shape as
        // what is drawn.
        EXPECT_EQ(collider->sharedMesh, filter->sharedMesh);
        EXPECT_EQ(segments[s]->GetComponent<engine::MeshRenderer>()->sharedMaterials,
                  (std::vector<std::shared_ptr<engine::Material>>{material}));
    }
    // The copies stayed where they were: segment 1 holds pieces 4 to 7.
    const auto& verts = segments[1]->GetComponent<engine::MeshFilter>()->sharedMesh->vertices;
    // Vertex 0 is the first corner of piece 4, and vertex 11 the last corner of piece 7, at 7 + 1
    // = 8.
    ExpectNear(verts[0], {4, 0, 0});
    ExpectNear(verts[11], {8, 0, 0});
    // With several segments masterMesh ends up pointing at the last one.
    EXPECT_EQ(combiner.masterMesh.get(), segments[2]->GetComponent<engine::MeshFilter>());
}

TEST(MeshCombinerTest, OneSegmentHasASubMeshPerMaterialAndSkipsFiltersWithoutRenderer) {
    engine::testing::World world;
    GameObject& root = GameObject::Create("Scenery");
    auto red = engine::Material::Create(engine::Shader::Find("Toon"), "Red");
    auto white = engine::Material::Create(engine::Shader::Find("Toon"), "White");
    AddPieces(root.transform(), 5, {red, white});  // red: 0, 2, 4; white: 1, 3
    // Has a mesh but nothing to draw it with, so there is no material to sort it under. The merge
    // leaves its mesh out, yet removes the object like the others.
    GameObject& bare = GameObject::Create("Bare", &root.transform());
    bare.AddComponent<engine::MeshFilter>().sharedMesh = Triangle();
    auto& combiner = root.AddComponent<MeshCombiner>();
    combiner.addCollider = false;
    combiner.AdvancedMerge();

    ASSERT_EQ(Segments(root).size(), 1u);
    GameObject& segment = *Segments(root)[0];
    const engine::Mesh& mesh = *segment.GetComponent<engine::MeshFilter>()->sharedMesh;
    ASSERT_EQ(mesh.subMeshCount(), 2);
    // Sub-mesh 0 holds the triangles of the first material and sub-mesh 1 those of the second. The
    // renderer's material list below must keep that order, or the colours would change places.
    EXPECT_EQ(mesh.GetTriangles(0).size(), 9u);  // three red triangles
    EXPECT_EQ(mesh.GetTriangles(1).size(), 6u);
    EXPECT_EQ(mesh.vertices.size(), 15u);  // the bare filter's mesh is left out
    EXPECT_EQ(segment.GetComponent<engine::MeshRenderer>()->sharedMaterials,
              (std::vector<std::shared_ptr<engine::Material>>{red, white}));
    EXPECT_EQ(segment.GetComponent<engine::MeshCollider>(), nullptr);
    EXPECT_EQ(world.log().Count(LogLevel::Error, "Bare has no MeshRenderer"),
              2);                                  // once per material
    EXPECT_EQ(GameObject::Find("Bare"), nullptr);  // every former child is gone
}

TEST(MeshCombinerTest, MergingAgainMergesThePreviousSegments) {
    engine::testing::World world;
    GameObject& root = GameObject::Create("Band");
    auto material = engine::Material::Create(engine::Shader::Find("Toon"), "Boards");
    AddPieces(root.transform(), 6, {material});
    auto& combiner = root.AddComponent<MeshCombiner>();
    combiner.SegmentsCount = 2;
    combiner.AdvancedMerge();
    // The first merge makes two segments of three triangles. The second takes those two as its
    // pieces, one to a segment, so each keeps 9 vertices; pieces left behind by the first merge
    // would add to them.
    combiner.AdvancedMerge();
    const std::vector<GameObject*> segments = Segments(root);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0]->GetComponent<engine::MeshFilter>()->sharedMesh->vertices.size(), 9u);
    EXPECT_EQ(segments[1]->GetComponent<engine::MeshFilter>()->sharedMesh->vertices.size(), 9u);

    auto& placer = root.AddComponent<engine::PathPlacer>();
    // Merging through CombineMeshes also has to turn autoUpdate off on a PathPlacer that sits on
    // the same object.
    combiner.CombineMeshes();
    EXPECT_FALSE(placer.autoUpdate);
}

// ---- ground ---------------------------------------------------------------------------------

engine::Template QuadTile() {
    auto mesh = std::make_shared<engine::Mesh>();
    // A square of 20 by 20 around its own origin, the same size as the step between tiles in the
    // ground test, so neighbours meet edge to edge.
    mesh->vertices = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return {"Tile", [mesh](GameObject& go) {
                go.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
                go.AddComponent<engine::MeshRenderer>();
            }};
}

TEST(TerrainGeneratorTest, DefaultFieldIsTenByTenTilesCentredAndRegeneratesCleanly) {
    engine::testing::World world;
    GameObject& go = GameObject::Create("Ground");
    auto& ground = go.AddComponent<TerrainGenerator>();
    ground.terrainFragment = QuadTile();
    ground.terrainMaterial = engine::Material::Create(engine::Shader::Find("Toon"), "Grass");
    ground.ClearAndGenerateGround();
    // The second run must remove the tiles of the first, or 200 would be counted below.
    ground.ClearAndGenerateGround();

    ASSERT_EQ(go.transform().childCount(), 100);
    std::map<std::pair<float, float>, int> at;
    for (engine::Transform* tile : go.transform().children()) {
        // The expected positions are whole numbers that a float holds exactly, which makes them
        // usable as map keys.
        ++at[{tile->localPosition().x, tile->localPosition().z}];
        EXPECT_EQ(tile->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial(),
                  ground.terrainMaterial);
    }
    EXPECT_EQ(at.size(), 100u);  // no two tiles in one place
    // The map sorts by x and then by z, so its first and last keys are opposite corners. Ten tiles
    // of 20 cover 200, and half of that is taken off to centre them: 10 - 100 = -90 and 190 - 100
    // = 90.
    EXPECT_EQ(at.begin()->first, std::make_pair(-90.0f, -90.0f));
    EXPECT_EQ(at.rbegin()->first, std::make_pair(90.0f, 90.0f));
    // The first tile made is the first column's first row: (20 i + 10, 0, 20 col + 10).
    ExpectNear(go.transform().GetChild(0)->localPosition(), {-90, 0, -90});
    ExpectNear(go.transform().GetChild(1)->localPosition(), {-70, 0, -90});
}

TEST(InsideTerrainGeneratorTest, SimplifiedPointsKeepEveryStepthVertex) {
    std::vector<Vector3> vertices;
    // x is the index plus one, so no vertex is zero and an unfilled entry cannot be mistaken for
    // vertex 0.
    for (int i = 0; i < 101; ++i) vertices.emplace_back(static_cast<float>(i) + 1, 0, 0);
    const auto all = InsideTerrainGenerator::SimplifyPath(vertices, 5);
    // 101 / 5 + 1 = 21 entries, for the vertices 0, 5, 10 and so on up to 100.
    ASSERT_EQ(all.size(), 21u);
    EXPECT_EQ(all.back(), Vector3(101, 0, 0));  // vertex 100

    // With 100 vertices the whole-number division still gives 100 / 5 + 1 = 21 entries, but there
    // is no vertex 100 any more, so the last one keeps its zero.
    vertices.pop_back();
    const auto short1 = InsideTerrainGenerator::SimplifyPath(vertices, 5);
    ASSERT_EQ(short1.size(), 21u);
    EXPECT_EQ(short1[19], Vector3(96, 0, 0));   // vertex 95
    EXPECT_EQ(short1.back(), Vector3::zero());  // left unfilled
    EXPECT_EQ(InsideTerrainGenerator::AveragePoint({{1, 0, 0}, {3, 2, 0}}), Vector3(2, 1, 0));
}

TEST(InsideTerrainGeneratorTest, FillsAClosedPathWithAFanFacingUp) {
    engine::testing::World world;
    GameObject& go = GameObject::Create("Infield");
    auto& path = go.AddComponent<engine::PathCreator>();
    auto& align = go.AddComponent<PathPerfectAlign>();
    align.radius = 8;
    align.length = 10;
    align.CreateTrack();
    auto& filter = go.AddComponent<engine::MeshFilter>();
    auto& fill = go.AddComponent<InsideTerrainGenerator>();
    fill.path = &path;
    fill.steps = 4;
    fill.GenerateMesh();

    // The number of points kept for steps of 4, by the same sum as in the test above. The mesh has
    // one vertex more, the hub of the fan at index 0.
    const int n = path.path().NumPoints() / 4 + 1;
    const engine::Mesh& mesh = *filter.sharedMesh;
    ASSERT_EQ(static_cast<int>(mesh.vertices.size()), n + 1);
    const std::vector<int> tris = mesh.GetTriangles(0);
    ASSERT_EQ(static_cast<int>(tris.size()), 3 * n);
    // The last triangle runs from rim vertex n back to rim vertex 1 and closes the fan; without it
    // one wedge of the infield would stay open.
    EXPECT_EQ(std::vector<int>(tris.end() - 3, tris.end()), (std::vector<int>{0, n, 1}));
    EXPECT_EQ(std::vector<int>(tris.begin(), tris.begin() + 3), (std::vector<int>{0, 1, 2}));
    EXPECT_GT(mesh.normals[0].y,
              0.99f);  // the path runs clockwise seen from above: the fan faces up
}

TEST(InsideTerrainAdjusterTest, SinksGroundOutsideTheOuterOvalOnly) {
    engine::testing::World world;
    GameObject& eqObject = GameObject::Create("Outside");
    auto& outside = eqObject.AddComponent<StadiumEquation>();
    // A rectangle of 10 by 10 around the origin, with a bend of radius 5 centred at z = 5 and
    // another at z = -5.
    outside.length = 10;
    outside.radius = 5;

    GameObject& root = GameObject::Create("INSIDE_TERRAIN");
    auto& adjuster = root.AddComponent<InsideTerrainAdjuster>();
    adjuster.trackOutsideEquation = &outside;
    GameObject& tile = GameObject::Create("Tile", &root.transform());
    tile.transform().SetPosition({1, 0, 0});
    tile.transform().SetLocalScale({2, 1, 1});  // only x scale counts, on every axis
    // A world point is the tile's position plus twice the local point. Vertex 2 becomes 1 + 2 * 3
    // = 7, beyond the edge at 5; vertex 3 becomes z = 2 * -4.5 = -9, where the z scale of 1 would
    // have left it at -4.5.
    auto shared = std::make_shared<engine::Mesh>();
    // World points: (1,0,0) inside; (5,0,0) on the rectangle's edge, inside; (7,0,0) outside;
    // (1,0,-9) in the left bend 4.12 from its centre; (1,0,-11) beyond it.
    shared->vertices = {{0, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0, 0, -4.5f}, {0, 0, -5.5f}};
    auto& filter = tile.AddComponent<engine::MeshFilter>();
    filter.sharedMesh = shared;
    adjuster.ShapeInsideTerrain();

    const auto& v = filter.sharedMesh->vertices;
    ASSERT_NE(filter.sharedMesh, shared);  // written to the tile's own copy
    // Other tiles may use the same mesh at other places, where this shape would be wrong.
    EXPECT_EQ(shared->vertices[2].y, 0.0f);
    // Vertices 2 and 4 are the ones outside and go down by 2. Vertex 4 is about 6.08 from the bend
    // centre, over the radius of 5.
    const float expectedY[] = {0, 0, -2, 0, -2};
    for (size_t i = 0; i < v.size(); ++i) EXPECT_FLOAT_EQ(v[i].y, expectedY[i]) << "vertex " << i;
}

// ---- the layout tool ------------------------------------------------------------------------

std::map<std::string, int> NameCounts() {
    // Counts objects across the whole runtime, so a stray left anywhere shows, not just one under
    // the builder.
    std::map<std::string, int> counts;
    engine::Runtime::current().ForEachObject([&](GameObject& go) { ++counts[go.name]; });
    return counts;
}

TEST(StadiumCreatorTest, RunningTheSchemeTwiceLeavesOneOfEachObject) {
    engine::testing::World world;
    GameObject& builder = GameObject::Create("Builder");
    auto& creator = builder.AddComponent<StadiumCreator>();
    auto material = engine::Material::Create(engine::Shader::Find("Toon"), "Boards");
    // The two templates come with the parts the creator works on: a path already laid, then a road
    // mesh maker for the track, and a placer with a merger for the band. The path is made first,
    // as the rest is built along it.
    creator.track = {"Track", [](GameObject& go) {
                         auto& path = go.AddComponent<engine::PathCreator>();
                         auto& align = go.AddComponent<PathPerfectAlign>();
                         align.track = &path;
                         align.CreateTrack();
                         go.AddComponent<engine::RoadMeshCreator>().roadWidth = 6;
                     }};
    creator.band = {"Band", [&](GameObject& go) {
                        auto& path = go.AddComponent<engine::PathCreator>();
                        auto& align = go.AddComponent<BandPerfectAlign>();
                        align.track = &path;
                        align.radius = 14;
                        align.CreateTrack();
                        auto& placer = go.AddComponent<engine::PathPlacer>();
                        placer.spacing = 5;
                        placer.autoUpdate = false;
                        auto piece = Triangle();
                        placer.prefab = {
                            "Piece", [piece, material](GameObject& p) {
                                p.AddComponent<engine::MeshFilter>().sharedMesh = piece;
                                p.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
                            }};
                        // Two segments, which is where MeshSegment0 and MeshSegment1 in the list
                        // of expected names come from.
                        go.AddComponent<MeshCombiner>().SegmentsCount = 2;
                    }};
    creator.CreateStadiumScheme();
    const std::map<std::string, int> first = NameCounts();
    // The second run must not add to what the first one made. Equal counts would also hold if each
    // run made the same object twice and cleared up fully, hence the list of names that must occur
    // once.
    creator.CreateStadiumScheme();
    const std::map<std::string, int> second = NameCounts();

    EXPECT_EQ(first, second);
    for (const char* name : {"ENVIRONMENT", "OUTSIDE_TERRAIN", "INSIDE_TERRAIN", "TRACK", "BAND",
                             "EQUATIONS", "OUSTIDE_EQUATION", "INSIDE_EQUATION", "STANDS", "OTHERS",
                             "MeshSegment0", "MeshSegment1"})
        EXPECT_EQ(second.count(name) ? second.at(name) : 0, 1) << name;
    EXPECT_EQ(second.count("Piece"), 0u);  // every placed piece was merged away

    GameObject* track = GameObject::FindWithTag("MainTrack");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->name, "TRACK");
    // Shows that the road mesh was built and not just the path.
    EXPECT_GT(track->GetComponent<engine::MeshFilter>()->sharedMesh->vertices.size(), 0u);
    GameObject* band = GameObject::Find("BAND");
    EXPECT_EQ(band->layer, engine::LayerMask::NameToLayer("Band"));
    // The merger gives segments the layer of its root, so they are expected to follow BAND.
    EXPECT_EQ(GameObject::Find("MeshSegment1")->layer, band->layer);
    EXPECT_EQ(GameObject::FindWithTag("OutsideEquation")->name, "OUSTIDE_EQUATION");
    EXPECT_EQ(GameObject::FindWithTag("InsideEquation")->name, "INSIDE_EQUATION");
    // These heights are about a hundredth of a unit, so the tolerance is much finer than the
    // default of ExpectNear.
    EXPECT_NEAR(GameObject::Find("INSIDE_EQUATION")->transform().position().y, -0.01f, 1e-6f);
    EXPECT_NEAR(GameObject::Find("OUTSIDE_TERRAIN")->transform().position().y, -0.015f, 1e-6f);
    // The one exception: the adjuster is added on every run.
    EXPECT_EQ(GameObject::Find("INSIDE_TERRAIN")->GetComponents<InsideTerrainAdjuster>().size(),
              2u);
    EXPECT_EQ(GameObject::Find("INSIDE_TERRAIN")->GetComponents<TerrainGenerator>().size(), 1u);
}

// ---- styling --------------------------------------------------------------------------------

TEST(ShadingAdditionalDataTest, APresetSetsTheLightAndTheShaderGlobals) {
    engine::testing::World world;
    GameObject& sun = GameObject::Create("Sun");
    auto& light = sun.AddComponent<engine::Light>();
    auto& shading = sun.AddComponent<ShadingAdditionalData>();
    // The colours and strengths differ from each other, so a value written to the wrong light
    // property or shader global would show.
    LightningPreset preset;
    preset.lightningColor = {1, 0.5f, 0.25f, 1};
    preset.lightningIntensity = 0.7f;
    preset.shadowsStrengh = 0.3f;
    preset.toonPrimaryColor = {0.9f, 0.8f, 0.7f, 1};
    preset.toonSecondaryColor = {0.1f, 0.2f, 0.3f, 1};
    preset.ambientColor = {0.4f, 0.4f, 0.5f, 1};
    preset.rampTexture = {0.2f, 0.6f, 1.0f};
    preset.rotation = {90, 0, 0};
    // One call reaches three places: the Light on the same object, the render settings and the
    // shader globals. The last two belong to no object and are read back through static calls.
    shading.SetData(preset);

    EXPECT_EQ(light.color, preset.lightningColor);
    EXPECT_FLOAT_EQ(light.intensity, 0.7f);
    EXPECT_FLOAT_EQ(light.shadowStrength, 0.3f);
    EXPECT_EQ(engine::RenderSettings::ambientSkyColor(), preset.ambientColor);
    EXPECT_EQ(engine::Shader::GetGlobalColor("_lightPrimaryColor"), preset.toonPrimaryColor);
    EXPECT_EQ(engine::Shader::GetGlobalColor("_lightSecondaryColor"), preset.toonSecondaryColor);
    const engine::Vector4 dir = engine::Shader::GetGlobalVector("_lightDir");
    EXPECT_NEAR(dir.y, -1.0f, 1e-5f);  // pitched 90 degrees: shining straight down
    // A w of 0 marks a direction and not a position, so a translation does not change it.
    EXPECT_EQ(dir.w, 0.0f);
    const auto ramp = engine::Shader::GetGlobalTexture("_rampTexture");
    ASSERT_TRUE(ramp);
    // The three ramp values are read at the left end, the middle and the right end of the texture.
    // The tolerance allows for pixel rounding and for a middle pixel that lies a little off the
    // exact half.
    EXPECT_NEAR(ramp->GetPixel(0, 0).r, 0.2f, 0.01f);
    EXPECT_NEAR(ramp->GetPixel(LightningPreset::RampWidth / 2, 0).r, 0.6f, 0.01f);
    EXPECT_NEAR(ramp->GetPixel(LightningPreset::RampWidth - 1, 0).r, 1.0f, 0.01f);
}

TEST(TerrainMaterialSetterTest, EveryRendererOfEachPartGetsItsMaterial) {
    engine::testing::World world;
    // The renderers sit on children and none on the part itself, so the setter has to search below
    // the transform it is given. Parts with three and two of them show that it does not stop at
    // the first.
    auto makePart = [](const char* name, int renderers) {
        GameObject& part = GameObject::Create(name);
        for (int i = 0; i < renderers; ++i)
            GameObject::Create("Tile", &part.transform()).AddComponent<engine::MeshRenderer>();
        return &part.transform();
    };
    auto& setter = GameObject::Create("Env").AddComponent<TerrainMaterialSetter>();
    setter.insideTerrain = makePart("Inside", 3);
    setter.outsideTerrain = makePart("Outside", 2);
    setter.track = makePart("Track", 1);
    EnvironmentData environment;
    environment.insideTerrainMaterial = {
        .name = "In", .shader = "Toon", .color = engine::Color::green()};
    environment.outsideTerrainMaterial = {
        .name = "Out", .shader = "Toon", .color = engine::Color::blue()};
    environment.trackMaterial = {.name = "Dirt", .shader = "Toon", .color = engine::Color::red()};
    setter.Apply(environment);

    for (auto [part, name] :
         {std::pair{setter.insideTerrain.get(), "In"},
          std::pair{setter.outsideTerrain.get(), "Out"}, std::pair{setter.track.get(), "Dirt"}})
        for (engine::MeshRenderer* r :
             part->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
            ASSERT_TRUE(r->sharedMaterial());
            EXPECT_EQ(r->sharedMaterial()->name, name);
        }
    // One material per name for the run: restyling twice shares it.
    EXPECT_EQ(environment.trackMaterial.Get(), environment.trackMaterial.Get());
    EXPECT_EQ(environment.trackMaterial.Get()->color(), engine::Color::red());
}

TEST(StadiumEffectsFactoryTest, TheLevelsOffTrackEffectIsLookedUpWhenSpawned) {
    engine::testing::World world;
    auto& factory = GameObject::Create("Env").AddComponent<StadiumEffectsFactory>();
    // Neither effect is set yet, and asking for one gives null instead of failing.
    EXPECT_EQ(factory.SpawnOutsideTrackEffect(), nullptr);
    EXPECT_EQ(factory.SpawnCollisionParticles(), nullptr);

    EnvironmentData environment;
    environment.offroadEffects = "Tests/Dust";
    // The environment names the effect by its path alone. The lookup waits until a spawn, so the
    // template can be registered after this call and is found without calling it again.
    factory.UseEnvironment(environment);
    EXPECT_EQ(factory.SpawnOutsideTrackEffect(), nullptr);  // not registered yet
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning,
                                     "Off-track effect template Tests/Dust is not registered"));
    engine::Templates::Register("Tests/Dust", {"Dust", [](GameObject&) {}});
    GameObject* dust = factory.SpawnOutsideTrackEffect();
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(dust->name, "Dust");
    // Collision particles are held by the factory as a template of their own, so they need no path
    // in the registry.
    factory.collisionParticles = {"Sparks", [](GameObject&) {}};
    ASSERT_NE(factory.SpawnCollisionParticles(), nullptr);
    // Empties the entry, so the dust template does not stay registered for a later test.
    engine::Templates::Register("Tests/Dust", {});
}

TEST(ApplyRandomMaterialTest, PicksEachMaterialSometimes) {
    engine::testing::World world;
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (const char* name : {"A", "B", "C"})
        materials.push_back(engine::Material::Create(engine::Shader::Find("Toon"), name));
    std::map<std::string, int> picked;
    // If the three materials are picked evenly, the chance that 60 flags miss one of them is about
    // 3 * (2/3)^60, less than one in ten billion, so the test does not fail by bad luck.
    for (int i = 0; i < 60; ++i) {
        engine::Instantiate(engine::Template{"Flag", [&](GameObject& go) {
                                                 // The renderer comes first, as it is what receives
                                                 // the material. The list is filled in after
                                                 // ApplyRandomMaterial has been added, so the pick
                                                 // must happen later than AddComponent.
                                                 go.AddComponent<engine::MeshRenderer>();
                                                 go.AddComponent<ApplyRandomMaterial>().materials =
                                                     materials;
                                             }});
    }
    for (auto* renderer : engine::FindObjectsOfType<engine::MeshRenderer>())
        ++picked[renderer->sharedMaterial()->name];
    EXPECT_EQ(picked.size(), 3u);
    auto& bare = GameObject::Create("Bare");
    auto& renderer = bare.AddComponent<engine::MeshRenderer>();
    // With an empty list the component must leave the renderer alone, as there is no index it
    // could draw.
    bare.AddComponent<ApplyRandomMaterial>();
    EXPECT_EQ(renderer.sharedMaterial(), nullptr);  // nothing to pick from
}

}  // namespace
