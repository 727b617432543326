/*
 * Loads the stadium scenes without a window and compares what stands in them with the
 * StadiumDescription each was built from: track, edges, band, racing lines, start and ground.
 * Other tests check normals on toon-lit meshes, that running the stadium tools a second time
 * changes nothing, and that a scene hook is replaced by name. Each test makes a World first and
 * then loads through LoadStadium, which registers the scenes; Description supplies the expected
 * numbers. The tools test turns the whole scene into a text map with Snapshot, so two states can
 * be compared object by object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "content/scenes/Scenes.h"
#include "content/scenes/StadiumScene.h"
#include "engine/core/Assets.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/paths/PathCreator.h"
#include "engine/paths/RoadMeshCreator.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/testing/World.h"
#include "game/opponents/AIPath.h"
#include "game/opponents/AIPathsManager.h"
#include "game/core/StadiumEquation.h"
#include "game/scenery/InsideTerrainAdjuster.h"
#include "game/scenery/PathPerfectAlign.h"
#include "game/scenery/ShadingAdditionalData.h"
#include "game/scenery/StadiumCreator.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;

namespace {

// Returns the asset itself by reference, not a copy, found through the entry's resource path. The
// path is printed when the lookup fails.
const content::StadiumDescription& Description(const content::StadiumSceneEntry& entry) {
    const auto* d = engine::Assets::Get<content::StadiumDescription>(entry.resourcePath);
    EXPECT_NE(d, nullptr) << entry.resourcePath;
    return *d;
}

// Returns void because gtest's ASSERT macros need it. Two frames run after the load before the
// active scene's name is compared, so callers start from a scene that has already been updated.
void LoadStadium(engine::testing::World& world, const char* scene) {
    content::RegisterScenes();
    ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
    world.RunFrames(2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), scene);
}

// Gives null both when no object has the tag and when the tagged object lacks the component, so
// callers assert on the result before using it.
StadiumEquation* Equation(const char* tag) {
    GameObject* go = GameObject::FindWithTag(tag);
    return go ? go->GetComponent<StadiumEquation>() : nullptr;
}

// Every stadium loads headless with the objects the race looks up, shaped by its description.
TEST(StadiumSceneTest, EveryStadiumHasItsTrackObjectsTaggedAndPlaced) {
    for (const content::StadiumSceneEntry& entry : content::kStadiumScenes) {
        SCOPED_TRACE(entry.sceneName);
        engine::testing::World world;
        LoadStadium(world, entry.sceneName);
        const content::StadiumDescription& d = Description(entry);
        // Warnings count as failures here as well as errors, and the log is read before any
        // lookups so that it covers just the load and its two frames.
        for (const engine::LogEntry& e : world.log().entries())
            EXPECT_TRUE(e.level != LogLevel::Error && e.level != LogLevel::Warning) << e.message;

        // The main track: one object, its path an oval of the description's sizes, its road.
        ASSERT_EQ(GameObject::FindGameObjectsWithTag("MainTrack").size(), 1u);
        GameObject& track = *GameObject::FindWithTag("MainTrack");
        EXPECT_EQ(track.name, "TRACK");
        auto* path = track.GetComponent<engine::PathCreator>();
        ASSERT_NE(path, nullptr);
        // Two straights of twice the half length plus two half circles that make one full circle.
        // With a half length of 50 and a radius of 30 that is 200 + 188.5 = 388.5. The tolerance
        // leaves room for a length measured along sampled points.
        EXPECT_NEAR(path->path().length(),
                    4 * d.straightHalfLength + 2 * engine::Mathf::PI * d.trackRadius, 0.1f);
        ASSERT_NE(track.GetComponent<PathPerfectAlign>(), nullptr);
        EXPECT_FLOAT_EQ(track.GetComponent<PathPerfectAlign>()->radius, d.trackRadius);
        auto* road = track.GetComponent<engine::RoadMeshCreator>();
        ASSERT_NE(road, nullptr);
        EXPECT_FLOAT_EQ(road->roadWidth, d.trackWidth);
        const auto* roadRenderer = track.GetComponent<engine::MeshRenderer>();
        ASSERT_NE(roadRenderer, nullptr);
        ASSERT_TRUE(roadRenderer->drawnMesh());
        EXPECT_GT(roadRenderer->drawnMesh()->GetTriangles(0).size(), 0u);
        ASSERT_TRUE(roadRenderer->sharedMaterial());
        EXPECT_FALSE(roadRenderer->sharedMaterial()->name.empty());

        // Both edges: the infield edge and the outer edge of the road.
        StadiumEquation* inside = Equation("InsideEquation");
        StadiumEquation* outside = Equation("OutsideEquation");
        ASSERT_NE(inside, nullptr);
        ASSERT_NE(outside, nullptr);
        EXPECT_EQ(inside->gameObject().name, "INSIDE_EQUATION");
        EXPECT_EQ(outside->gameObject().name, "OUSTIDE_EQUATION");
        EXPECT_FLOAT_EQ(inside->radius, d.InsideEdgeRadius());
        EXPECT_FLOAT_EQ(outside->radius, d.OutsideEdgeRadius());
        // The description stores half a straight while the equation stores a whole one, hence the
        // factor of two.
        EXPECT_FLOAT_EQ(inside->length, 2 * d.straightHalfLength);
        // The straights run along z, so the bends are centred on the z axis at plus and minus the
        // half length; the left one is on the negative side.
        EXPECT_NEAR(inside->LeftBendCircleCenter().z, -d.straightHalfLength, 1e-4f);
        // The whole centre path lies on the road, between the two edges.
        for (const Vector3& v : path->path().points()) {
            // On the road means outside the infield edge and inside the outer edge. The ASSERTs
            // stop at the first stray point instead of reporting each one.
            ASSERT_FALSE(inside->IsWithinEquation(v));
            ASSERT_TRUE(outside->IsWithinEquation(v));
        }

        // The band: merged segments with static mesh colliders on layer "Band"; a ray from the
        // centre along +x meets it at the outer edge.
        GameObject* band = GameObject::Find("BAND");
        ASSERT_NE(band, nullptr);
        const int bandLayer = engine::LayerMask::NameToLayer("Band");
        EXPECT_EQ(band->layer, bandLayer);
        const auto colliders = band->GetComponentsInChildren<engine::MeshCollider>();
        EXPECT_EQ(static_cast<int>(colliders.size()), d.band.segments);
        for (const engine::MeshCollider* c : colliders) EXPECT_EQ(c->gameObject().layer, bandLayer);
        engine::RaycastHit hit;
        // The mask limits the ray to the band, so the road and other scenery cannot be hit first.
        // Along x the straights add nothing, so the distance is the outer radius alone.
        ASSERT_TRUE(engine::Physics::Raycast({0, 0.5f, 0}, Vector3::right(), hit, 200,
                                             engine::LayerMask::GetMask("Band")));
        EXPECT_NEAR(hit.distance, d.OutsideEdgeRadius(), 0.05f);
        ASSERT_TRUE(engine::Physics::Raycast({0, 0.5f, 0}, Vector3::forward(), hit, 300,
                                             engine::LayerMask::GetMask("Band")));
        // Along z the ray passes the bend's centre before reaching the edge. With a half length of
        // 50 and an outer radius of 35 it travels 85, against 35 along x.
        EXPECT_NEAR(hit.distance, d.straightHalfLength + d.OutsideEdgeRadius(), 0.1f);

        // Racing lines under the paths manager, each laid out from its offset.
        auto* manager = engine::FindObjectOfType<AIPathsManager>();
        ASSERT_NE(manager, nullptr);
        // Sizes must match before the loop, which pairs line i of the manager with line i of the
        // description; the order is therefore part of the check.
        ASSERT_EQ(manager->aiPaths.size(), d.racingLines.size());
        ASSERT_GE(manager->aiPaths.size(), 3u);
        for (size_t i = 0; i < manager->aiPaths.size(); ++i) {
            const AIPath& line = *manager->aiPaths[i];
            EXPECT_EQ(line.botsIds, d.racingLines[i].botsIds);
            ASSERT_NE(line.Path(), nullptr);
            const Vector3 apex = line.Path()->path().GetPoint(0);
            // The first point of a line is the top of the +z bend. With a half length of 50, a
            // radius of 30 and an offset of -2 it lies at z = 78, so the offset's sign is checked
            // too.
            EXPECT_NEAR(apex.z, d.straightHalfLength + d.trackRadius + d.racingLines[i].offset,
                        0.01f);
        }

        // The starting line on the +x straight's centre line, where the race puts it.
        GameObject* start = GameObject::Find("STARTING_LINE");
        ASSERT_NE(start, nullptr);
        EXPECT_NEAR((start->transform().position() - Vector3(d.trackRadius, 0, 0)).magnitude(),
                    0.0f, 0.01f);

        // Ground: infield ground beyond the outer edge sunk, inside it level.
        GameObject* insideTerrain = GameObject::Find("INSIDE_TERRAIN");
        ASSERT_NE(insideTerrain, nullptr);
        int sunk = 0, level = 0;
        for (engine::MeshFilter* f : insideTerrain->GetComponentsInChildren<engine::MeshFilter>()) {
            const Vector3 origin = f->transform().position();
            for (const Vector3& v : f->sharedMesh->vertices) {
                // Vertices are local to their mesh, so the object's position is added before
                // asking the outer edge. Only position is applied, which relies on the ground
                // pieces being neither rotated nor scaled. Height is compared in local terms.
                const bool in = outside->IsWithinEquation(origin + Vector3(v.x, 0, v.z));
                EXPECT_NEAR(v.y, in ? 0.0f : -InsideTerrainAdjuster::SinkDepth, 1e-5f);
                (in ? level : sunk)++;
            }
        }
        // Both counts must be above zero, otherwise ground lying wholly on one side of the edge
        // would pass without testing the other case.
        EXPECT_GT(level, 0);
        EXPECT_GT(sunk, 0);
        GameObject* infield = GameObject::Find("INFIELD");
        ASSERT_NE(infield, nullptr);
        EXPECT_GT(infield->GetComponent<engine::MeshFilter>()->sharedMesh->vertices.size(), 10u);

        ASSERT_NE(engine::Camera::main(), nullptr);
        ASSERT_NE(engine::FindObjectOfType<ShadingAdditionalData>(), nullptr);
    }
}

// What a stadium is made of, for comparing two runs of the tools.
std::map<std::string, std::string> Snapshot() {
    // Keys are the object's path from the root plus a running number, values a line of text on its
    // state. Two children called POST under BAND become BAND/POST#0 and BAND/POST#1, so equal
    // names do not overwrite each other. The numbers follow visiting order, which must be the same
    // in both runs.
    std::map<std::string, std::string> out;
    std::map<std::string, int> names;
    engine::Runtime::current().ForEachObject([&](GameObject& go) {
        std::string path = go.name;
        for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
            path = t->gameObject().name + "/" + path;
        const int n = names[path]++;
        std::string what = "layer " + std::to_string(go.layer) + " tag " + go.tag;
        const Vector3 p = go.transform().position();
        what +=
            " at " + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
        if (auto* f = go.GetComponent<engine::MeshFilter>(); f && f->sharedMesh) {
            // Condenses all vertices into one number. Each axis has its own weight, so moving a
            // vertex by 1 along x adds 0.37 but along y 1.91, and a swap of axes shows. The order
            // of the vertices hardly matters to it.
            double sum = 0;
            for (const Vector3& v : f->sharedMesh->vertices)
                sum += v.x * 0.37 + v.y * 1.91 + v.z * 0.73;
            what += " mesh " + std::to_string(f->sharedMesh->vertices.size()) + "/" +
                    std::to_string(f->sharedMesh->triangles().size()) + " sum " +
                    std::to_string(sum);
        }
        if (auto* c = go.GetComponent<engine::MeshCollider>(); c && c->sharedMesh)
            what += " collider " + std::to_string(c->sharedMesh->triangles().size());
        if (auto* e = go.GetComponent<StadiumEquation>())
            what += " equation " + std::to_string(e->length) + "x" + std::to_string(e->radius);
        out[path + "#" + std::to_string(n)] = what;
    });
    return out;
}

// Toon lighting reads the normals: a mesh without them lights as the driver pleases.
TEST(StadiumSceneTest, EveryToonLitMeshHasANormalPerVertex) {
    for (const content::StadiumSceneEntry& entry : content::kStadiumScenes) {
        SCOPED_TRACE(entry.sceneName);
        engine::testing::World world;
        LoadStadium(world, entry.sceneName);
        int checked = 0;
        for (engine::MeshRenderer* r : engine::FindObjectsOfType<engine::MeshRenderer>()) {
            const std::shared_ptr<engine::Mesh> mesh = r->drawnMesh();
            const std::shared_ptr<engine::Material> m = r->sharedMaterial();
            // Objects with no mesh, material or shader are passed over, as are those drawn with
            // another shader; only Toon meshes are held to the rule.
            if (!mesh || !m || !m->shader || m->shader->name() != "Toon") continue;
            EXPECT_EQ(mesh->normals.size(), mesh->vertices.size()) << r->gameObject().name;
            ++checked;
        }
        // Guards against an empty pass: if the filter above matched nothing, the loop would
        // succeed without checking a mesh.
        EXPECT_GT(checked, 10);
    }
}

TEST(StadiumSceneTest, RunningTheStadiumToolsAgainGivesTheSameScene) {
    engine::testing::World world;
    LoadStadium(world, "Stadium_003");
    const std::map<std::string, std::string> before = Snapshot();
    auto* creator = engine::FindObjectOfType<StadiumCreator>();
    ASSERT_NE(creator, nullptr);
    // Index 2 has to be the entry of Stadium_003, the scene loaded above. Another stadium's
    // description would reshape the track and the snapshots would differ.
    content::RunStadiumTools(*creator, Description(content::kStadiumScenes[2]));
    world.RunFrames(1);
    const std::map<std::string, std::string> after = Snapshot();

    // Equal sizes, together with every old key being found below, mean that no object was added
    // and none was lost.
    EXPECT_EQ(before.size(), after.size());
    for (const auto& [key, what] : before) {
        auto it = after.find(key);
        ASSERT_NE(it, after.end()) << key << " is gone";
        EXPECT_EQ(it->second, what) << key;
    }
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0);
}

TEST(StadiumSceneTest, StadiumsDifferInProportionsAndHooksCompleteTheScene) {
    // A set keeps one copy of equal pairs, so its size counts distinct proportions, not stadiums.
    std::set<std::pair<float, float>> shapes;
    for (const content::StadiumSceneEntry& entry : content::kStadiumScenes) {
        const content::StadiumDescription* d = nullptr;
        engine::testing::World world;
        d = &Description(entry);
        shapes.insert({d->trackRadius, d->straightHalfLength});
    }
    EXPECT_GE(shapes.size(), 4u);

    int calls = 0;
    std::string seen;
    content::SetStadiumSceneHook("test", [&](engine::Scene& scene,
                                             const content::StadiumDescription& d) {
        ++calls;
        seen = scene.name() + " " + d.nameSection;
        ASSERT_NE(GameObject::Find("STARTING_LINE"), nullptr);  // hooks run on the finished layout
    });
    // Same name as the hook above, so this one takes its place. The step of 10 tells the outcomes
    // apart: 10 is this hook once, 1 the first hook alone, 11 both, and 20 this one twice.
    content::SetStadiumSceneHook("test",
                                 [&](engine::Scene& scene, const content::StadiumDescription& d) {
                                     calls += 10;
                                     seen = scene.name() + " " + d.nameSection;
                                 });
    {
        // The inner scope ends this World before the hook is cleared and the results are read.
        engine::testing::World world;
        LoadStadium(world, "Stadium_Tutorial");
    }
    // Both hooks capture locals of this test by reference, so the entry must be cleared before the
    // test returns; a later scene load would otherwise write to variables that no longer exist.
    content::SetStadiumSceneHook("test", nullptr);
    EXPECT_EQ(calls, 10);  // the second hook replaced the first
    EXPECT_EQ(seen, "Stadium_Tutorial Stadium_Tutorial");
}

}  // namespace
