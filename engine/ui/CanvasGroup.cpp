/*
 * Works out the group state for a single object by climbing from it through its ancestors,
 * multiplying alphas and combining flags.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::State CanvasGroup::StateAt(const GameObject& go) {
    State s;
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto& c : t->gameObject().components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->enabled() || g->IsDestroyRequested()) continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Tested after the whole object is read, so other groups beside the one that ignores its
        // parents still count.
        if (stop) break;
    }
    return s;
}

}  // namespace engine
