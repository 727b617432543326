/*
 * Walks the loaded scenes depth first and gathers the visible graphics, then sorts them by canvas
 * order. The canvas, its order and the group state travel down the tree in a Walk, while one depth
 * counter runs on through all roots and scenes. The list is built anew on each call.
 */
#include "engine/ui/CanvasGraphics.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
struct Walk {
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    CanvasGroup::State group;
};

// w is taken by value, so what this object changes reaches its own subtree but not its siblings;
// depth and out are shared by the whole walk.
void Visit(GameObject& go, Walk w, int& depth, std::vector<CanvasGraphic>& out) {
    if (!go.activeSelf() || go.IsDestroyRequested()) return;
    bool stopGroups = false;
    CanvasGroup::State own;
    for (auto& c : go.components()) {
        if (c->IsDestroyRequested()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(c.get())) {
            if (!canvas->enabled()) return;  // a disabled canvas hides everything below it
            if (!w.canvas || canvas->overrideSorting) {
                w.canvas = canvas;
                w.sortingOrder = canvas->sortingOrder;
            }
        } else if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) {
            // The object's own groups are gathered apart from the inherited state, since a later
            // component may still ask to ignore the parents.
            own.alpha *= g->alpha;
            own.interactable = own.interactable && g->interactable;
            own.blocksRaycasts = own.blocksRaycasts && g->blocksRaycasts;
            stopGroups = stopGroups || g->ignoreParentGroups;
        }
    }
    if (stopGroups) {
        w.group = own;
    } else {
        // An inherited alpha of 0.5 and an own alpha of 0.5 give 0.25; with ignoreParentGroups the
        // result is 0.5.
        w.group.alpha *= own.alpha;
        w.group.interactable = w.group.interactable && own.interactable;
        w.group.blocksRaycasts = w.group.blocksRaycasts && own.blocksRaycasts;
    }
    if (w.canvas) {
        // A second pass, so that a canvas or group counts for a graphic on the same object even
        // when it comes after it in the component list.
        for (auto& c : go.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->enabled() || g->IsDestroyRequested()) continue;
            out.push_back({g, w.canvas, w.sortingOrder, depth++, w.group.alpha,
                           w.group.interactable, w.group.blocksRaycasts});
        }
    }
    // Copy: handlers run later, but a builder may still be adding children while we walk.
    const std::vector<Transform*> children = go.transform().children();
    for (Transform* ch : children) Visit(ch->gameObject(), w, depth, out);
}
}  // namespace

std::vector<CanvasGraphic> CollectCanvasGraphics() {
    std::vector<CanvasGraphic> out;
    int depth = 0;
    for (Scene* s : Runtime::current().loadedScenes())
        for (GameObject* root : s->GetRootGameObjects()) Visit(*root, Walk{}, depth, out);
    // Stable, so graphics with equal sorting orders keep the hierarchy order they were collected
    // in.
    std::stable_sort(out.begin(), out.end(), [](const CanvasGraphic& a, const CanvasGraphic& b) {
        return a.sortingOrder < b.sortingOrder;
    });
    return out;
}

}  // namespace engine
