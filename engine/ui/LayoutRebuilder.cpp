/*
 * Lays out whole trees of nested controllers at once. LayoutRoot climbs from a rectangle while the
 * parent has an active controller, and Collect lists the active controllers from there down,
 * parents first. The rebuild walks that list backwards to gather sizes and forwards to set them,
 * finishing the horizontal axis before the vertical.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
bool HasController(const GameObject& go) {
    for (auto& c : go.components())
        if (auto* lc = dynamic_cast<LayoutController*>(c.get()); lc && lc->isActiveAndEnabled())
            return true;
    return false;
}

Transform& LayoutRoot(RectTransform& rect) {
    Transform* t = &rect.transform();
    while (t->parent() && HasController(t->parent()->gameObject())) t = t->parent();
    return *t;
}

// Active controllers in hierarchy order, parents before children; on one object the self
// controllers come first.
void Collect(Transform& t, std::vector<LayoutController*>& out) {
    if (!t.gameObject().activeInHierarchy()) return;
    for (bool self : {true, false})
        for (auto& c : t.gameObject().components())
            if (auto* lc = dynamic_cast<LayoutController*>(c.get());
                lc && lc->isActiveAndEnabled() && lc->controlsSelf() == self)
                out.push_back(lc);
    for (Transform* child : t.children()) Collect(*child, out);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    std::vector<LayoutController*> controllers;
    Collect(LayoutRoot(rect), controllers);
    for (int axis = 0; axis < 2; ++axis) {
        for (auto it = controllers.rbegin(); it != controllers.rend(); ++it)
            (*it)->CalculateLayoutInput(axis);
        for (LayoutController* c : controllers) c->SetLayout(axis);
    }
    // Signatures include sizes that SetLayout can change, so they are taken after both axes; taken
    // earlier, they could differ at the next check and cause another rebuild.
    for (LayoutController* c : controllers) {
        c->signature_ = c->Signature();
        c->dirty_ = false;
    }
}

void LayoutRebuilder::RebuildChangedLayouts(Transform& root) {
    std::vector<LayoutController*> controllers;
    Collect(root, controllers);
    // A rebuild also refreshes the other active controllers in the same tree, so several changed
    // ones there normally cost a single rebuild.
    for (LayoutController* c : controllers)
        if (c->dirty_ || c->Signature() != c->signature_) ForceRebuildLayoutImmediate(c->rectTransform());
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    Transform& root = LayoutRoot(rect);
    for (auto& c : root.gameObject().components())
        if (auto* lc = dynamic_cast<LayoutController*>(c.get())) lc->SetDirty();
}

}  // namespace engine
