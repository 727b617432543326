/*
 * Turns a stadium description into a scene: camera, light, track, band, ground, infield, kerb,
 * racing lines and a start point. RegisterStadiumScenes hands the scene manager one builder per
 * listed scene; when it runs, that builder loads its description and calls BuildStadiumScene,
 * which has RunStadiumTools lay the geometry and then runs the registered hooks. RunStadiumTools
 * depends on its order: the scheme comes first, the edge equations come before the inside ground
 * that is shaped by the outer one, and trimming follows shaping. The hook list is shared by the
 * stadium scenes and outlives each of them.
 */
#include "content/scenes/StadiumScene.h"

#include <cmath>
#include <utility>
#include <vector>

#include "content/scenes/StadiumMeshes.h"
#include "engine/core/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/paths/PathCreator.h"
#include "engine/paths/PathPlacer.h"
#include "engine/paths/RoadMeshCreator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/opponents/AIPath.h"
#include "game/opponents/AIPathsManager.h"
#include "game/core/StadiumEquation.h"
#include "game/scenery/BandMeshGenerator.h"
#include "game/scenery/BandPerfectAlign.h"
#include "game/scenery/EnvironmentData.h"
#include "game/scenery/InsideTerrainAdjuster.h"
#include "game/scenery/InsideTerrainGenerator.h"
#include "game/scenery/LightningPreset.h"
#include "game/scenery/MeshCombiner.h"
#include "game/scenery/PathPerfectAlign.h"
#include "game/scenery/ShadingAdditionalData.h"
#include "game/scenery/StadiumCreator.h"
#include "game/scenery/StadiumEffectsFactory.h"
#include "game/scenery/TerrainGenerator.h"
#include "game/scenery/TerrainMaterialSetter.h"

namespace content {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Sizes of the pieces that the description does not set.
constexpr int kInsideTileCells = 20;    // 1-unit cells, so the sunk ring follows the oval closely
constexpr float kGroundMargin = 60.0f;  // world units of outside ground beyond the band
constexpr float kBandPieceOverlap =
    1.02f;  // pieces a little longer than their spacing close the bends
constexpr int kInfieldSteps = 5;

// Null when the description names no environment, so callers test the result before reading a
// material from it.
const EnvironmentData* EnvironmentOf(const StadiumDescription& d) {
    return d.environmentData.empty() ? nullptr
                                     : engine::Assets::Get<EnvironmentData>(d.environmentData);
}

// The member pointer lets one helper serve the track, inside and outside materials. The fallback
// is used both when there is no environment and when the environment leaves that field empty.
std::shared_ptr<engine::Material> OrDefault(const EnvironmentData* env,
                                            MaterialDescription EnvironmentData::*field,
                                            const MaterialDescription& fallback) {
    if (env && !(env->*field).empty()) return (env->*field).Get();
    return fallback.Get();
}

// Looking the name up first lets the tools run again on the same stadium and reuse its objects
// instead of adding copies. Names therefore have to be distinct within the parent's subtree.
GameObject& FindOrCreate(Transform& parent, const std::string& name) {
    if (GameObject* found = StadiumCreator::FindInSubtree(parent, name)) return *found;
    return GameObject::Create(name, &parent);
}

// A closed oval path on `go`, laid out by PathPerfectAlign at the origin.
engine::PathCreator& LayOval(GameObject& go, float radius, float halfStraight) {
    // Both components are reused if present, so laying the oval again reshapes the same path
    // component rather than adding a second one.
    auto* path = go.GetComponent<engine::PathCreator>();
    if (!path) path = &go.AddComponent<engine::PathCreator>();
    auto* align = go.GetComponent<PathPerfectAlign>();
    if (!align) align = &go.AddComponent<PathPerfectAlign>();
    align->track = path;
    align->radius = radius;
    // This length is half a straight, while StadiumEquation's length in RunStadiumTools is the
    // whole one: with the default 22, the path gets 22 and the equation 44.
    align->length = halfStraight;
    align->CreateTrack();
    return *path;
}

engine::Template TrackTemplate(const StadiumDescription& d) {
    // The description is captured by copy, so the template can still run after the caller's
    // reference is gone.
    return {"Track", [d](GameObject& root) {
                engine::PathCreator& path = LayOval(root, d.trackRadius, d.straightHalfLength);
                auto& road = root.AddComponent<engine::RoadMeshCreator>();
                road.SetPathCreator(&path);
                road.roadWidth = d.trackWidth;
                road.thickness = d.roadThickness;
                road.flattenSurface = true;
                road.mergeTurnDegrees = 3.0f;  // straights as one quad, bends a ring per 3 degrees
                road.roadMaterial = OrDefault(
                    EnvironmentOf(d), &EnvironmentData::trackMaterial,
                    MaterialDescription{
                        .name = "Track_Dirt", .shader = "Toon", .color = {0.62f, 0.42f, 0.27f, 1}});
                road.undersideMaterial = d.underTrackMaterial.Get();
            }};
}

// The steps feed one another: the aligned path gives the lap length, the lap gives the piece count
// and spacing, and the spacing gives the size of the box that the placer repeats and the combiner
// merges.
engine::Template BandTemplate(const StadiumDescription& d) {
    return {"Band", [d](GameObject& root) {
                auto& path = root.AddComponent<engine::PathCreator>();
                auto& align = root.AddComponent<BandPerfectAlign>();
                auto& placer = root.AddComponent<engine::PathPlacer>();
                auto& combiner = root.AddComponent<MeshCombiner>();
                align.track = &path;
                align.radius = d.BandRadius();
                align.length = d.straightHalfLength;
                // The path must be laid before its length is read below.
                align.CreateTrack();

                // Pieces fill the lap evenly: a whole number of spacings close to pieceLength.
                const float lap = path.path().length();
                // With the default sizes the band's radius is 23.15 and the lap about 233.5 units;
                // divided by 2.5 that is 93.4, so 93 pieces about 2.51 apart. The inner floor
                // keeps the division away from zero, and at least 8 pieces are laid however short
                // the lap.
                const int pieces = std::max(
                    8, static_cast<int>(std::lround(lap / std::max(d.band.pieceLength, 0.1f))));
                placer.SetPathCreator(&path);
                placer.spacing = lap / static_cast<float>(pieces);
                placer.alignToPath = true;
                placer.autoUpdate = false;  // placing is GenerateBand's work, once per build
                // The box is sized from the real spacing, not from pieceLength, so the overlap
                // holds after rounding: a spacing of 2.51 gives a piece about 2.56 long.
                auto piece = MakeStandingBox(
                    {d.band.thickness, d.band.height, placer.spacing * kBandPieceOverlap});
                auto material = d.band.material.Get();
                // The mesh and material are made once outside the lambda and captured, so the
                // pieces share them instead of each building its own.
                placer.prefab = {
                    "BandPiece", [piece, material](GameObject& go) {
                        go.AddComponent<engine::MeshFilter>().sharedMesh = piece;
                        go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
                    }};
                // Keeps one segment even for a description filled in by code, which does not pass
                // through the range check of from_json.
                combiner.SegmentsCount = std::max(1, d.band.segments);
                combiner.addCollider = true;
                // Comes last, when the placer and combiner are on the object and have their
                // settings.
                align.LookUpTools();
            }};
}

// The mesh is built once, and the tiles made from this template start out with that same mesh. The
// renderer gets no material here; the terrain generator is given one separately as
// terrainMaterial.
engine::Template TileTemplate(float side, int cells) {
    auto mesh = MakeGroundTile(side, cells);
    return {"TerrainTile", [mesh](GameObject& go) {
                go.AddComponent<engine::MeshFilter>().sharedMesh = mesh;
                go.AddComponent<engine::MeshRenderer>();
            }};
}

int TilesToCover(float halfExtent) {
    // The description's ranges keep this to a few dozen tiles a side; the cap (and NaN reading
    // as one tile) keeps the builder itself from laying millions.
    const float tiles = std::ceil(halfExtent / TerrainGenerator::FragmentSize);
    // The cap is applied before the cast because converting a float too large for int is
    // undefined. A half extent of 85 over 20-unit tiles is 4.25, which rounds up to 5.
    return tiles >= 1.0f ? static_cast<int>(std::min(tiles, 200.0f)) : 1;
}

// The outside ground is one flat plane: a single quad laid on the first tile draws it in one
// call instead of one per 20-unit tile. Uvs keep running one per tile, so the texture repeats
// as it did.
void MergeOutsideTiles(Transform& terrain) {
    const std::vector<Transform*>& tiles = terrain.children();
    if (tiles.size() < 2) return;
    const float half = TerrainGenerator::FragmentSize * 0.5f;
    // These become the lowest and highest tile centres; half a tile is added on each side below to
    // reach the outer edges.
    Vector3 lo = tiles.front()->localPosition(), hi = lo;
    for (const Transform* tile : tiles) {
        lo = Vector3::Min(lo, tile->localPosition());
        hi = Vector3::Max(hi, tile->localPosition());
    }
    // The merged quad hangs on the first tile, so its corners are given relative to that tile's
    // position. This holds as long as the tiles are neither rotated nor scaled.
    const Vector3 at = tiles.front()->localPosition();
    // With centres from -90 to 90 and the first tile at -90, x runs from -10 to 190.
    const float x0 = lo.x - half - at.x, x1 = hi.x + half - at.x, z0 = lo.z - half - at.z,
                z1 = hi.z + half - at.z;
    // The uv range equals the number of tiles covered: a 200-unit side over 20-unit tiles gives 10
    // repeats.
    const float u = (x1 - x0) / TerrainGenerator::FragmentSize,
                v = (z1 - z0) / TerrainGenerator::FragmentSize;
    // A one-cell tile supplies the triangles and normals, and only positions and uvs are replaced.
    // The four corners must keep the tile's vertex order, x first and then z, or the triangles
    // would no longer match.
    auto mesh = MakeGroundTile(TerrainGenerator::FragmentSize, 1);
    mesh->vertices = {{x0, 0, z0}, {x1, 0, z0}, {x0, 0, z1}, {x1, 0, z1}};
    mesh->uv = {{0, 0}, {u, 0}, {0, v}, {u, v}};
    mesh->RecalculateBounds();
    for (Transform* tile : tiles) {
        // The other tiles stay in the hierarchy with their renderers off, so the terrain's child
        // list is unchanged.
        if (tile == tiles.front()) {
            if (auto* filter = tile->gameObject().GetComponent<engine::MeshFilter>())
                filter->sharedMesh = mesh;
        } else if (auto* renderer = tile->gameObject().GetComponent<engine::MeshRenderer>()) {
            renderer->SetEnabled(false);
        }
    }
}

// The shaped inside tiles are seen only where they dip into the sunk ring: their level cells
// lie under the road and the infield. Keep the cells that reach the ring, lay each row's run of
// wholly sunk cells as one quad, drop the rest, and switch off tiles left with nothing.
void TrimInsideTiles(Transform& terrain) {
    // Half the sink depth is the dividing line, so small height differences near the level or the
    // sunk ground do not change which side a corner falls on.
    constexpr float kSunk = -InsideTerrainAdjuster::SinkDepth * 0.5f;
    for (Transform* tile : terrain.children()) {
        auto* filter = tile->gameObject().GetComponent<engine::MeshFilter>();
        if (!filter || !filter->sharedMesh) continue;
        std::shared_ptr<engine::Mesh> mesh = filter->mesh();
        // The grid size is recovered from the vertex count: a 20-cell tile has 441 vertices, so n
        // is 21, with 400 cells and 2400 triangle indices. A mesh that does not fit both counts is
        // left alone.
        const int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(mesh->vertices.size()))));
        const size_t cellCount = static_cast<size_t>(n - 1) * static_cast<size_t>(n - 1);
        if (n < 2 || static_cast<size_t>(n * n) != mesh->vertices.size() ||
            mesh->triangles().size() != cellCount * 6)
            continue;  // not a grid tile
        // Vertices run along x within a row, then row by row along z, so column i of row j is at j
        // * n + i.
        auto sunk = [&](int i, int j) { return mesh->vertices[static_cast<size_t>(j * n + i)].y < kSunk; };
        std::vector<int> triangles;
        auto quad = [&](int i0, int i1, int j) {  // cells i0..i1-1 of row j, wound as the tile
            // The next row starts n vertices later: with n = 21, the first cell has bottom corners
            // 0 and 1 and top corners 21 and 22.
            const int bl = j * n + i0, br = j * n + i1, tl = bl + n, tr = br + n;
            triangles.insert(triangles.end(), {tl, tr, br, tl, br, bl});
        };
        for (int j = 0; j + 1 < n; ++j)
            for (int i = 0; i + 1 < n;) {
                // Each bool adds 0 or 1, so the sum is the number of sunk corners, 0 to 4.
                const int corners = sunk(i, j) + sunk(i + 1, j) + sunk(i, j + 1) + sunk(i + 1, j + 1);
                if (corners == 0) {
                    ++i;
                } else if (corners < 4) {
                    // A cell with one to three sunk corners is part of the slope, so it keeps its
                    // own quad; stretching it over its neighbours would change the shape.
                    quad(i, i + 1, j);
                    ++i;
                } else {
                    // The run grows while the next column is sunk in both rows. If columns 3 to 8
                    // are sunk, end stops at 8, five cells become one quad and the scan resumes at
                    // 8, where the slope begins. This relies on the sunk corners lying at one
                    // depth, since the corners in between are skipped.
                    int end = i + 1;
                    while (end + 1 < n && sunk(end + 1, j) && sunk(end + 1, j + 1)) ++end;
                    quad(i, end, j);
                    i = end;
                }
            }
        // Only the corners still used stay, in their old order.
        std::vector<int> remap(mesh->vertices.size(), -1);
        engine::Mesh trimmed;
        for (int& index : triangles) {
            const size_t old = static_cast<size_t>(index);
            // -1 marks a corner not yet taken. The first triangle to use it copies it and fixes
            // its new index, and later uses get the same index, so adjoining quads still share
            // corners.
            if (remap[old] < 0) {
                remap[old] = static_cast<int>(trimmed.vertices.size());
                trimmed.vertices.push_back(mesh->vertices[old]);
                // Normals and uvs are read with the vertex's index, so a grid tile must carry all
                // three lists at the same length.
                trimmed.normals.push_back(mesh->normals[old]);
                trimmed.uv.push_back(mesh->uv[old]);
            }
            index = remap[old];
        }
        mesh->vertices = std::move(trimmed.vertices);
        mesh->normals = std::move(trimmed.normals);
        mesh->uv = std::move(trimmed.uv);
        // Read before the list is moved into the mesh, after which its contents can no longer be
        // relied on.
        const bool empty = triangles.empty();
        mesh->SetTriangles(std::move(triangles));
        // The vertex lists were replaced directly, so the bounds are recomputed and the change is
        // flagged by hand.
        mesh->RecalculateBounds();
        mesh->MarkChanged();
        if (auto* renderer = tile->gameObject().GetComponent<engine::MeshRenderer>())
            renderer->SetEnabled(!empty);
    }
}

// A function-local static is built on first use, so a hook can be set even during static
// initialisation. Hooks run in the order their keys were first added.
std::vector<std::pair<std::string, StadiumSceneHook>>& Hooks() {
    static std::vector<std::pair<std::string, StadiumSceneHook>> hooks;
    return hooks;
}

}  // namespace

void RunStadiumTools(StadiumCreator& creator, const StadiumDescription& d) {
    // Templates are filled in only where the creator has none, so a caller can supply its own
    // track or band beforehand.
    if (!creator.track) creator.track = TrackTemplate(d);
    if (!creator.band) creator.band = BandTemplate(d);
    // Has to run before the lookups below, which count on finding the named objects under the
    // environment.
    creator.CreateStadiumScheme();

    GameObject& env = creator.Environment();
    Transform& envT = env.transform();
    const EnvironmentData* environment = EnvironmentOf(d);

    // The two track edges.
    auto* inside = StadiumCreator::FindInSubtree(envT, StadiumCreator::InsideEquationName)
                       ->GetComponent<StadiumEquation>();
    auto* outside = StadiumCreator::FindInSubtree(envT, StadiumCreator::OutsideEquationName)
                        ->GetComponent<StadiumEquation>();
    for (auto [equation, radius] :
         {std::pair{inside, d.InsideEdgeRadius()}, std::pair{outside, d.OutsideEdgeRadius()}}) {
        // With the default radius 18 and width 10, the inside equation gets radius 13 and the
        // outside one 23, both with a straight of 44.
        equation->length = d.StraightLength();
        equation->radius = radius;
        equation->drawGizmos = false;
        // The bend centres follow from the straight's length, so they are reset after the new
        // values are in.
        equation->ResetBendCircleCenters();
    }

    // Ground: a coarse field outside, a fine one inside sunk beyond the outer edge.
    const float outerHalfX = d.OutsideEdgeRadius() + 2.0f,
                outerHalfZ = d.straightHalfLength + d.OutsideEdgeRadius() + 2.0f;
    GameObject& outsideTerrain =
        *StadiumCreator::FindInSubtree(envT, StadiumCreator::OutsideTerrainName);
    auto* outsideGround = outsideTerrain.GetComponent<TerrainGenerator>();
    // One cell is enough here, because the outside ground stays flat.
    outsideGround->terrainFragment = TileTemplate(TerrainGenerator::FragmentSize, 1);
    outsideGround->terrainMaterial =
        OrDefault(environment, &EnvironmentData::outsideTerrainMaterial,
                  {.name = "Outside_Ground", .shader = "Toon", .color = {0.36f, 0.5f, 0.28f, 1}});
    // Length covers x and width covers z. By default the half extents are 23 + 2 + 60 = 85 and 22
    // + 23 + 2 + 60 = 107, giving 5 and 6 tiles.
    outsideGround->length = TilesToCover(outerHalfX + kGroundMargin);
    outsideGround->width = TilesToCover(outerHalfZ + kGroundMargin);
    outsideGround->ClearAndGenerateGround();
    MergeOutsideTiles(outsideTerrain.transform());

    GameObject& insideTerrain =
        *StadiumCreator::FindInSubtree(envT, StadiumCreator::InsideTerrainName);
    auto* insideGround = insideTerrain.GetComponent<TerrainGenerator>();
    // These tiles need inner vertices, because shaping moves single vertices down to form the
    // ring.
    insideGround->terrainFragment = TileTemplate(TerrainGenerator::FragmentSize, kInsideTileCells);
    insideGround->terrainMaterial =
        OrDefault(environment, &EnvironmentData::insideTerrainMaterial,
                  {.name = "Inside_Ground", .shader = "Toon", .color = {0.42f, 0.3f, 0.2f, 1}});
    insideGround->length = TilesToCover(outerHalfX);
    insideGround->width = TilesToCover(outerHalfZ);
    insideGround->ClearAndGenerateGround();
    std::vector<InsideTerrainAdjuster*> adjusters =
        insideTerrain.GetComponents<InsideTerrainAdjuster>();
    // Each adjuster is given the outer edge, though only the first one is run.
    for (InsideTerrainAdjuster* adjuster : adjusters) adjuster->trackOutsideEquation = outside;
    adjusters.front()->ShapeInsideTerrain();  // once: every run starts from fresh tiles
    // Must follow the shaping: on level tiles no corner counts as sunk, so trimming would empty
    // them all.
    TrimInsideTiles(insideTerrain.transform());

    // The infield fill and the kerb along the infield edge.
    Transform& others =
        StadiumCreator::FindInSubtree(envT, StadiumCreator::OthersName)->transform();
    GameObject& infield = FindOrCreate(others, "INFIELD");
    auto* fill = infield.GetComponent<InsideTerrainGenerator>();
    if (!fill) fill = &infield.AddComponent<InsideTerrainGenerator>();
    if (!infield.GetComponent<engine::MeshFilter>()) infield.AddComponent<engine::MeshFilter>();
    if (!infield.GetComponent<engine::MeshRenderer>()) infield.AddComponent<engine::MeshRenderer>();
    // The infield is filled from a path on the road's inner edge, so the grass ends where the dirt
    // begins.
    fill->path = &LayOval(infield, d.InsideEdgeRadius(), d.straightHalfLength);
    fill->steps = kInfieldSteps;
    fill->GenerateMesh();
    infield.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(d.infieldMaterial.Get());

    GameObject& kerb = FindOrCreate(others, "INNER_KERB");
    auto* kerbMesh = kerb.GetComponent<BandMeshGenerator>();
    if (!kerbMesh) kerbMesh = &kerb.AddComponent<BandMeshGenerator>();
    if (!kerb.GetComponent<engine::MeshFilter>()) kerb.AddComponent<engine::MeshFilter>();
    if (!kerb.GetComponent<engine::MeshRenderer>()) kerb.AddComponent<engine::MeshRenderer>();
    // The kerb's path lies half a kerb width inside the infield edge: 13 - 0.2 = 12.8 by default,
    // so a strip reaching 0.2 to either side ends on the edge without covering the road.
    kerbMesh->pathCreator =
        &LayOval(kerb, d.InsideEdgeRadius() - d.kerbHalfWidth, d.straightHalfLength);
    // The band generator lays a ring per path vertex; a kerb this thin needs no half-unit
    // steps (1.5 units on a 12-unit bend leave it within 2 cm of the oval).
    kerbMesh->pathCreator->SetVertexSpacing(1.5f);
    kerbMesh->bandSize = {d.kerbHalfWidth, d.kerbHeight};
    // The path, its vertex spacing and the band size must all be set by now, as the kerb is built
    // from them.
    kerbMesh->GenerateBand();
    // The band generator makes no normals, and toon lighting of a zero normal is undefined
    // (NaN on most GPUs): give the kerb smooth ones, a rounded strip.
    if (const auto& mesh = kerb.GetComponent<engine::MeshFilter>()->sharedMesh)
        mesh->RecalculateNormals();
    kerb.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(d.kerbMaterial.Get());

    // Racing lines.
    GameObject& aiPaths = FindOrCreate(envT, kAIPathsName);
    auto* manager = aiPaths.GetComponent<AIPathsManager>();
    if (!manager) manager = &aiPaths.AddComponent<AIPathsManager>();
    for (size_t i = 0; i < d.racingLines.size(); ++i) {
        const RacingLineDescription& line = d.racingLines[i];
        // Names count from 1, so the first racing line gets the suffix 1, and a later run finds
        // the same object for the same place in the list.
        GameObject& go = FindOrCreate(aiPaths.transform(), kAIPathPrefix + std::to_string(i + 1));
        auto* aiPath = go.GetComponent<AIPath>();
        if (!aiPath) aiPath = &go.AddComponent<AIPath>();
        aiPath->path = &LayOval(go, d.trackRadius + line.offset, d.straightHalfLength);
        aiPath->botsIds = line.botsIds;
    }
    // Called once the lines are in place, so the manager sees the full set.
    manager->OnValidate();

    // Restyling for the scene's own look; a level sets its own before the scene starts.
    auto* styling = env.GetComponent<TerrainMaterialSetter>();
    if (!styling) styling = &env.AddComponent<TerrainMaterialSetter>();
    styling->environmentData = d.environmentData;
    styling->insideTerrain = &insideTerrain.transform();
    styling->outsideTerrain = &outsideTerrain.transform();
    styling->track = &StadiumCreator::FindInSubtree(envT, StadiumCreator::TrackName)->transform();
    // The path is stored on the component either way; the look is applied at once only when the
    // environment was found.
    if (environment) styling->Apply(*environment);
    auto* effects = env.GetComponent<StadiumEffectsFactory>();
    if (!effects) effects = &env.AddComponent<StadiumEffectsFactory>();
    effects->environmentData = d.environmentData;
}

void BuildStadiumScene(engine::Scene& scene, const StadiumDescription& d) {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    auto& view = camera.AddComponent<engine::Camera>();
    view.fieldOfView = 50.0f;
    // Portrait screens keep the width of a square view: all four bikes at the start.
    view.minimumAspect = 1.0f;
    // The distance from the centre to the outer edge beyond a bend, 22 + 23 = 45 by default.
    // Scaling the camera position by it, here to (40.5, 49.5, -54), lets the view grow with the
    // stadium.
    const float reach = d.straightHalfLength + d.OutsideEdgeRadius();
    camera.transform().SetPosition({reach * 0.9f, reach * 1.1f, -reach * 1.2f});
    camera.transform().LookAt(Vector3::zero());

    GameObject& sun = GameObject::Create("Directional Light");
    sun.AddComponent<engine::Light>();
    auto& shading = sun.AddComponent<ShadingAdditionalData>();
    // With no preset named, or none found, the shading component keeps its own defaults.
    if (!d.lightningPreset.empty())
        if (const LightningPreset* preset = engine::Assets::Get<LightningPreset>(d.lightningPreset))
            shading.SetData(*preset);

    GameObject& builder = GameObject::Create("STADIUM_CREATOR");
    auto& creator = builder.AddComponent<StadiumCreator>();
    // The track must exist before the start point below can be placed on it.
    RunStadiumTools(creator, d);

    const auto* track =
        StadiumCreator::FindInSubtree(creator.Environment().transform(), StadiumCreator::TrackName)
            ->GetComponent<engine::PathCreator>();
    GameObject& start = GameObject::Create(kStartingLineName);
    // The middle of the straight on the +x side, snapped to the path so that the start lies on the
    // track as it was really laid.
    start.transform().SetPosition(track->path().GetClosestPointOnPath({d.trackRadius, 0.0f, 0.0f}));

    // Hooks come last so that they find the finished scene, including the start point. An empty
    // hook is skipped.
    for (const auto& [key, hook] : Hooks())
        if (hook) hook(scene, d);
}

// Setting a known key replaces its hook in place and keeps its turn in the order. Passing an empty
// hook switches that key off.
void SetStadiumSceneHook(const std::string& key, StadiumSceneHook hook) {
    for (auto& [existing, h] : Hooks())
        if (existing == key) {
            h = std::move(hook);
            return;
        }
    Hooks().emplace_back(key, std::move(hook));
}

void RegisterStadiumScenes() {
    for (const StadiumSceneEntry& entry : kStadiumScenes) {
        // An owned copy of the path, captured by value, because the builder runs long after this
        // loop has ended.
        const std::string path = entry.resourcePath;
        engine::SceneManager::RegisterScene(entry.sceneName, [path](engine::Scene& scene) {
            // The description is fetched when the scene is built, so registering the scenes loads
            // nothing.
            const StadiumDescription* description = engine::Assets::Get<StadiumDescription>(path);
            if (!description) {
                // Without a description the builder logs and returns before it creates any object
                // or runs any hook.
                engine::Debug::LogError("Stadium scene " + scene.name() +
                                        " has no readable description " + path);
                return;
            }
            BuildStadiumScene(scene, *description);
        });
    }
}

}  // namespace content
