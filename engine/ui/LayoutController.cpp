/*
 * Decides when a layout has to be rebuilt and leaves the rebuilding to LayoutRebuilder. LateUpdate
 * compares a fresh Signature, a list of settings, own size and child data, with signature_ from
 * the last rebuild. The rebuild stores the new signature and clears dirty_, so an unchanged layout
 * is left alone.
 */
#include "engine/ui/LayoutController.h"

#include <bit>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextScale.h"

namespace engine {

RectTransform& LayoutController::rectTransform() const {
    return RectTransform::Of(gameObject());
}

void LayoutController::OnDisable() {
    // The layout above may have relied on this one's sizes.
    if (Transform* p = transform().parent())
        if (auto* c = p->gameObject().GetComponent<LayoutController>()) c->SetDirty();
}

void LayoutController::LateUpdate() {
    if (dirty_ || Signature() != signature_) LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform());
}

std::vector<uint64_t> LayoutController::Signature() const {
    std::vector<uint64_t> s;
    // Exact bits are compared, not float values: a NaN would otherwise differ from itself and
    // rebuild the layout every frame.
    auto add = [&s](float v) { s.push_back(std::bit_cast<uint32_t>(v)); };
    std::vector<float> settings;
    AppendSettings(settings);
    for (float v : settings) add(v);
    const Rect own = rectTransform().rect();
    add(own.width), add(own.height);
    for (Transform* child : transform().children()) {
        GameObject& go = child->gameObject();
        // The address and its place in the list reveal children added, removed or reordered.
        s.push_back(reinterpret_cast<uintptr_t>(child));
        s.push_back(go.activeSelf() ? 1 : 0);
        if (auto* rt = go.GetComponent<RectTransform>()) {
            const Rect r = rt->rect();
            add(r.width), add(r.height);
        }
        if (auto* le = go.GetComponent<LayoutElement>()) {
            s.push_back(le->enabled() ? 1 : 0);
            s.push_back(le->ignoreLayout ? 1 : 0);
            add(le->scaleWithText ? TextScale::Get() : 1.0f);
            for (float v : {le->minWidth, le->minHeight, le->preferredWidth, le->preferredHeight,
                            le->flexibleWidth, le->flexibleHeight})
                add(v);
        }
    }
    return s;
}

}  // namespace engine
