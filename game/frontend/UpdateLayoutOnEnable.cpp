/*
 * Each enable starts a coroutine that waits one frame, marks the rectangle and rebuilds it at
 * once; an object without a RectTransform is left alone.
 */
#include "game/frontend/UpdateLayoutOnEnable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

void UpdateLayoutOnEnable::OnEnable() { StartCoroutine(RebuildNextFrame()); }

engine::Coroutine UpdateLayoutOnEnable::RebuildNextFrame() {
    co_await engine::NextFrame{};
    if (engine::RectTransform* rect = GetComponent<engine::RectTransform>()) {
        engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}
