// Base of the components that size or place rectangles (layout groups, content size
// fitters). Layout runs in two passes per axis, horizontal first: sizes are gathered from
// the leaves up, then rectangles are set from the root down, so a grid can count its
// columns from a width set in the same rebuild.
//
// A controller rebuilds its layout in LateUpdate (before drawing) when it is dirty: after
// SetDirty(), or when anything it reads changed since the last rebuild (children added,
// removed, activated or resized, layout elements edited, its own size or settings).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class LayoutController : public Behaviour {
public:
    // Rebuild at the next LateUpdate even if nothing it reads seems changed.
    void SetDirty() { dirty_ = true; }

    void OnEnable() override { dirty_ = true; }
    void OnDisable() override;
    void LateUpdate() override;

    RectTransform& rectTransform() const;

    // Pass hooks, axis 0 horizontal, 1 vertical. Gathering reads the children's results.
    virtual void CalculateLayoutInput(int /*axis*/) {}
    virtual void SetLayout(int axis) = 0;
    // Self controllers (fitters) size their own rectangle, before the groups place children.
    virtual bool controlsSelf() const { return false; }

protected:
    // Appends the controller's own settings to the change signature.
    virtual void AppendSettings(std::vector<float>& /*out*/) const {}

private:
    friend class LayoutRebuilder;
    std::vector<uint64_t> Signature() const;

    bool dirty_ = true;
    std::vector<uint64_t> signature_;
};

}  // namespace engine
