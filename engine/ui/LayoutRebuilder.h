// Runs a layout rebuild at once, for code that reads positions right after changing a
// layout (rebuilds otherwise wait for the next LateUpdate).
#pragma once

namespace engine {

class RectTransform;
class Transform;

class LayoutRebuilder {
public:
    // Rebuilds the layout `rect` belongs to: from the topmost controller of the chain of
    // layout controllers above it, through every controller below that.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Marks the layout `rect` belongs to for a rebuild at the next LateUpdate.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Rebuilds, now, every layout under `root` that its next LateUpdate would rebuild (marked,
    // or something it reads changed), parents first.
    static void RebuildChangedLayouts(Transform& root);
};

}  // namespace engine
