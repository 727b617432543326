/*
 * Resolves what a canvas takes from the canvases above it: its root, its scale and its draw order.
 * Each query climbs the hierarchy afresh and nothing is cached, so reparenting takes effect on the
 * next call. The static update walks every loaded scene.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Starts at the parent transform so the search cannot return c itself; the climbs below rely on
// that to end.
Canvas* ParentCanvas(const Canvas& c) {
    Transform* p = c.transform().parent();
    return p ? p->gameObject().GetComponentInParent<Canvas>() : nullptr;
}

void UpdateTree(Transform& t) {
    if (auto* rt = t.gameObject().GetComponent<RectTransform>()) rt->ForceUpdateRectTransforms();
    for (Transform* c : t.children()) UpdateTree(*c);
}
}  // namespace

void Canvas::Awake() {
    // A canvas is what pointer events are for: make sure they are dispatched.
    Runtime::current().GetSystem<EventSystem>();
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* p = ParentCanvas(*c)) c = p;
    return *c;
}

float Canvas::scaleFactor() const {
    // A nested canvas's own scaler is ignored.
    const Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
    const auto* scaler = root.GetComponent<CanvasScaler>();
    return scaler ? scaler->ComputeScaleFactor(Screen::size()) : 1.0f;
}

int Canvas::renderOrder() const {
    const Canvas* c = this;
    // With a root at 0, an overriding canvas at 5 and a plain canvas inside it, the plain one gets
    // 5.
    while (!c->overrideSorting) {
        const Canvas* p = ParentCanvas(*c);
        if (!p) break;
        c = p;
    }
    return c->sortingOrder;
}

void Canvas::ForceUpdateCanvases() {
    for (Scene* s : Runtime::current().loadedScenes())
        for (GameObject* root : s->GetRootGameObjects()) {
            LayoutRebuilder::RebuildChangedLayouts(root->transform());
            UpdateTree(root->transform());
        }
}

}  // namespace engine
