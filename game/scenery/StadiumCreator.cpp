/*
 * Builds the stadium's object tree under one environment root, or completes one that is partly
 * there. Most steps look their object up by name in that subtree and create it only when the
 * lookup fails, so the names are what ties one run to the next. The steps hand nothing to each
 * other except through the scene, and each that needs the root fetches it again through
 * Environment. The track and band steps go further: they regenerate their content on whichever
 * object was found or instantiated, provided the needed components are there.
 */
#include "game/scenery/StadiumCreator.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/paths/PathCreator.h"
#include "engine/paths/PathPlacer.h"
#include "engine/paths/RoadMeshCreator.h"
#include "game/core/StadiumEquation.h"
#include "game/scenery/BandPerfectAlign.h"
#include "game/scenery/InsideTerrainAdjuster.h"
#include "game/scenery/MeshCombiner.h"
#include "game/scenery/TerrainGenerator.h"

using engine::GameObject;
using engine::Transform;

namespace {

// The search covers the whole subtree, not just direct children, so an object that was moved
// deeper below the parent is still found and not made twice. The drop applies only to a new
// object: one found by name keeps its position, so repeated runs do not sink it further.
GameObject& FindOrCreateChild(Transform& parent, std::string_view name, float drop,
                              bool* created = nullptr) {
    if (GameObject* found = StadiumCreator::FindInSubtree(parent, name)) {
        if (created) *created = false;
        return *found;
    }
    GameObject& go = GameObject::Create(std::string(name), &parent);
    go.transform().SetPosition(go.transform().position() + engine::Vector3(0, -drop, 0));
    if (created) *created = true;
    return go;
}

}  // namespace

// Each child is tested before its own descendants, and its whole subtree before the next sibling.
// With equal names, a match deep under the first child therefore wins over the second child
// itself.
GameObject* StadiumCreator::FindInSubtree(Transform& root, std::string_view name) {
    for (Transform* child : root.children()) {
        GameObject& go = child->gameObject();
        // An object already marked for destruction does not count as present, so the caller makes
        // a replacement instead of relying on one that is about to go.
        if (!go.IsDestroyRequested() && go.name == name) return &go;
        if (GameObject* deeper = FindInSubtree(*child, name)) return deeper;
    }
    return nullptr;
}

GameObject& StadiumCreator::Environment() {
    if (GameObject* env = GameObject::Find(EnvironmentName)) return *env;
    return GameObject::Create(std::string(EnvironmentName));
}

void StadiumCreator::CreateStadiumScheme() {
    // This step only logs warnings. Without a template the later steps still run, and a TRACK or
    // BAND already in the scene is still regenerated.
    DefineConnections();
    CreateOutsideTerrain();
    CreateInsideTerrain();
    GenerateTrack();
    GenerateBand();
    GenerateEquations();
    CreateStandsAndOthersEmptyObjects();
}

void StadiumCreator::DefineConnections() {
    if (!track)
        engine::Debug::LogWarning("StadiumCreator on " + gameObject().name +
                                  " has no Track template");
    if (!band)
        engine::Debug::LogWarning("StadiumCreator on " + gameObject().name +
                                  " has no Band template");
}

void StadiumCreator::CreateOutsideTerrain() {
    GameObject& terrain =
        FindOrCreateChild(Environment().transform(), OutsideTerrainName, OutsideTerrainDrop);
    // Checked apart from the object's own existence, so a terrain that was found without a
    // generator gets one, while an existing generator keeps its settings.
    if (!terrain.GetComponent<TerrainGenerator>()) terrain.AddComponent<TerrainGenerator>();
}

void StadiumCreator::CreateInsideTerrain() {
    GameObject& terrain =
        FindOrCreateChild(Environment().transform(), InsideTerrainName, InsideTerrainDrop);
    if (!terrain.GetComponent<TerrainGenerator>()) terrain.AddComponent<TerrainGenerator>();
    terrain.AddComponent<InsideTerrainAdjuster>();
}

void StadiumCreator::GenerateTrack() {
    Transform& env = Environment().transform();
    GameObject* trackObject = FindInSubtree(env, TrackName);
    // The template is used only when no track exists, so changing it has no effect on a stadium
    // that already has one.
    if (!trackObject && track) {
        trackObject = &engine::Instantiate(track, &env);
        // The next run finds the track by this name; without it a second track would be
        // instantiated.
        trackObject->name = std::string(TrackName);
        trackObject->tag = std::string(MainTrackTag);
    }
    if (!trackObject) return;
    auto* road = trackObject->GetComponent<engine::RoadMeshCreator>();
    if (!road) {
        engine::Debug::LogWarning("TRACK has no RoadMeshCreator; no road mesh was made");
        return;
    }
    // A path assigned earlier is kept. Otherwise the path on the same object is used, and it has
    // to be set before the mesh is created from it.
    if (!road->pathCreator())
        road->SetPathCreator(trackObject->GetComponent<engine::PathCreator>());
    road->autoUpdate = true;
    road->CreateRoadMesh();
}

void StadiumCreator::GenerateBand() {
    Transform& env = Environment().transform();
    GameObject* bandObject = FindInSubtree(env, BandName);
    if (!bandObject && band) {
        bandObject = &engine::Instantiate(band, &env);
        bandObject->name = std::string(BandName);
        bandObject->layer = engine::LayerMask::AddLayer(BandLayer);
    }
    if (!bandObject) return;

    engine::PathPlacer* placer = nullptr;
    MeshCombiner* combiner = nullptr;
    // The tools chosen by the align component take precedence, and LookUpTools runs before they
    // are read. Whichever is still empty afterwards is looked for on the band object itself.
    if (auto* align = bandObject->GetComponent<BandPerfectAlign>()) {
        align->LookUpTools();
        placer = align->pathPlacer.get();
        combiner = align->meshCombiner.get();
    }
    if (!placer) placer = bandObject->GetComponent<engine::PathPlacer>();
    if (!combiner) combiner = bandObject->GetComponent<MeshCombiner>();
    if (!placer || !combiner) {
        engine::Debug::LogWarning(
            "BAND needs a PathPlacer and a MeshCombiner; the band was not generated");
        return;
    }
    // A band regenerated in place replaces the segments of its earlier merge instead of
    // merging them in again with the new pieces.
    std::vector<engine::Ref<GameObject>> oldSegments;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that also accepts segment names with a suffix. The segments are collected first because
    // destroying them here could change the child list being walked.
    for (Transform* child : bandObject->transform().children())
        if (child->gameObject().name.rfind(MeshCombiner::SegmentName, 0) == 0)
            oldSegments.emplace_back(&child->gameObject());
    // The reference is asked again for each segment, so one that has gone in the meantime is
    // skipped.
    for (const auto& segment : oldSegments)
        if (GameObject* go = segment.get()) engine::Object::DestroyImmediate(go);

    if (!placer->pathCreator())
        placer->SetPathCreator(bandObject->GetComponent<engine::PathCreator>());
    // The pieces must be placed before the merge, which works on what the placer has put under the
    // band.
    placer->TriggerUpdate();
    combiner->AdvancedMerge();
}

void StadiumCreator::GenerateEquations() {
    Transform& equations =
        FindOrCreateChild(Environment().transform(), EquationsName, 0.0f).transform();
    struct Edge {
        std::string_view name, tag;
    };
    for (const Edge& edge : {Edge{OutsideEquationName, OutsideEquationTag},
                             Edge{InsideEquationName, InsideEquationTag}}) {
        // An edge that exists is skipped as a whole, so its component and tag stay as they are.
        // Past this line the object is known to be absent, so the call below creates it and the
        // component is added once.
        if (FindInSubtree(equations, edge.name)) continue;
        GameObject& go = FindOrCreateChild(equations, edge.name, EquationDrop);
        go.AddComponent<StadiumEquation>();
        go.tag = std::string(edge.tag);
    }
}

void StadiumCreator::CreateStandsAndOthersEmptyObjects() {
    Transform& env = Environment().transform();
    FindOrCreateChild(env, StandsName, 0.0f);
    FindOrCreateChild(env, OthersName, 0.0f);
}
