/*
 * Merges the meshes below this object into SegmentsCount new child objects and destroys the
 * children that were there before. AdvancedMerge lists the filters and renderers, cuts the list
 * into equal runs, and for each run merges first by material and then into one mesh with a
 * sub-mesh per material. The old children must live until the last run is done, since every run
 * reads their meshes and transforms.
 */
#include "game/scenery/MeshCombiner.h"

#include <algorithm>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/paths/PathPlacer.h"

using engine::CombineInstance;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshFilter;
using engine::MeshRenderer;

void MeshCombiner::CombineMeshes() {
    AdvancedMerge();
    if (auto* placer = GetComponent<engine::PathPlacer>()) placer->autoUpdate = false;
}

void MeshCombiner::AdvancedMerge() {
    if (SegmentsCount < 1) {
        engine::Debug::LogError("MeshCombiner on " + gameObject().name +
                                " needs at least one segment");
        return;
    }
    Allfilters.clear();
    Allrenderers.clear();
    for (MeshFilter* f : GetComponentsInChildren<MeshFilter>()) Allfilters.emplace_back(f);
    for (MeshRenderer* r : GetComponentsInChildren<MeshRenderer>()) Allrenderers.emplace_back(r);

    // Recorded before any segment exists, because segments become children too and would otherwise
    // be destroyed at the end.
    std::vector<engine::Ref<GameObject>> formerChildren;
    for (engine::Transform* child : transform().children())
        formerChildren.emplace_back(&child->gameObject());

    const int total = static_cast<int>(Allfilters.size());
    // Rounds up so that no filter is left over: 10 filters in 4 segments give runs of 3, 3, 3 and
    // 1.
    const int per = (total + SegmentsCount - 1) / SegmentsCount;
    const engine::Matrix4x4 ownMatrix = transform().localToWorldMatrix();

    for (int s = 0; s < SegmentsCount; ++s) {
        const int start = s * per;
        // Later runs can start past the end: 5 filters in 4 segments give 2, 2, 1 and then 0,
        // where total - start is -1.
        const int count = std::max(0, std::min(per, total - start));

        // Distinct materials of the segment's renderers, in the order first met.
        std::vector<std::shared_ptr<Material>> materials;
        // Renderers are taken from the same index range as the filters, cut short when there are
        // fewer of them.
        const int rendererEnd = std::min(start + count, static_cast<int>(Allrenderers.size()));
        for (int i = start; i < rendererEnd; ++i) {
            MeshRenderer* renderer = Allrenderers[static_cast<size_t>(i)].get();
            // The search includes this object itself, whose renderer adds no materials.
            if (!renderer || &renderer->gameObject() == &gameObject()) continue;
            for (const auto& m : renderer->sharedMaterials)
                if (std::find(materials.begin(), materials.end(), m) == materials.end())
                    materials.push_back(m);
        }

        // One mesh per material from every sub-mesh drawn with it, in world space.
        std::vector<CombineInstance> perMaterial;
        for (const auto& material : materials) {
            std::vector<CombineInstance> parts;
            for (int i = start; i < start + count; ++i) {
                MeshFilter* filter = Allfilters[static_cast<size_t>(i)].get();
                if (!filter) continue;
                const MeshRenderer* renderer = filter->GetComponent<MeshRenderer>();
                if (!renderer) {
                    engine::Debug::LogError(filter->gameObject().name + " has no MeshRenderer");
                    continue;
                }
                // Material slot k draws sub-mesh k, so an object with several materials adds a
                // part to several merged meshes.
                for (size_t k = 0; k < renderer->sharedMaterials.size(); ++k)
                    if (renderer->sharedMaterials[k] == material)
                        parts.push_back({filter->sharedMesh, static_cast<int>(k),
                                         filter->transform().localToWorldMatrix()});
            }
            perMaterial.push_back({Mesh::CombineMeshes(parts, true), 0, ownMatrix});
        }
        // Passing false keeps one sub-mesh per entry, in the order of materials, which is what
        // lets SetSharedMaterials below match them by index.
        std::shared_ptr<Mesh> merged = Mesh::CombineMeshes(perMaterial, false);
        merged->name = std::string(SegmentName) + std::to_string(s);

        GameObject& segment =
            GameObject::Create(std::string(SegmentName) + std::to_string(s), &transform());
        segment.transform().SetPosition(engine::Vector3::zero());
        segment.transform().SetRotation(engine::Quaternion::identity());
        segment.layer = gameObject().layer;
        // The master fields are overwritten on each pass and end up pointing at the last segment.
        masterRenderer = &segment.AddComponent<MeshRenderer>();
        masterMesh = &segment.AddComponent<MeshFilter>();
        masterMesh->sharedMesh = merged;
        masterRenderer->SetSharedMaterials(materials);
        if (addCollider) {
            masterCollider = &segment.AddComponent<engine::MeshCollider>();
            masterCollider->sharedMesh = merged;
        }
    }

    // The references resolve to null for children already gone, and those are skipped.
    for (const auto& child : formerChildren)
        if (GameObject* go = child.get()) engine::Object::DestroyImmediate(go);
}
