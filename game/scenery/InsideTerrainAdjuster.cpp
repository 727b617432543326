/*
 * Tests the mesh vertices of all descendants against the outer oval and lowers those outside it.
 * The descendants are gathered into a flat list first, and those without a filter or mesh are
 * skipped.
 */
#include "game/scenery/InsideTerrainAdjuster.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace {

void CollectDescendants(engine::Transform& t, std::vector<engine::Transform*>& out) {
    for (engine::Transform* child : t.children()) {
        out.push_back(child);
        CollectDescendants(*child, out);
    }
}

}  // namespace

void InsideTerrainAdjuster::ShapeInsideTerrain() {
    if (!trackOutsideEquation) {
        engine::Debug::LogWarning("InsideTerrainAdjuster on " + gameObject().name +
                                  " has no outside equation");
        return;
    }
    std::vector<engine::Transform*> below;
    CollectDescendants(transform(), below);
    for (engine::Transform* child : below) {
        auto* filter = child->gameObject().GetComponent<engine::MeshFilter>();
        if (!filter || !filter->sharedMesh) continue;
        // Edits go to a copy and then into the filter's own mesh, so other objects using the
        // shared mesh keep their shape.
        std::vector<engine::Vector3> vertices = filter->sharedMesh->vertices;
        const engine::Vector3 origin = child->position();
        const float scale = child->localScale().x;
        // With the child at x = 10 and a scale of 2, a vertex at x = 3 is tested at x = 16.
        for (size_t i = vertices.size(); i-- > 0;)
            if (!trackOutsideEquation->IsWithinEquation(origin + vertices[i] * scale))
                vertices[i].y -= SinkDepth;
        std::shared_ptr<engine::Mesh> own = filter->mesh();
        own->vertices = std::move(vertices);
        own->RecalculateBounds();
        own->MarkChanged();
    }
}
