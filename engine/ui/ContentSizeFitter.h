// Sizes its own rectangle to what its content needs (the layout group on the same object,
// or its LayoutElement): a list grows with its rows so a ScrollRect can scroll it.
// The size changes around the pivot, keeping anchors.
#pragma once
#include "engine/ui/LayoutController.h"

namespace engine {

class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis) override;
    bool controlsSelf() const override { return true; }

protected:
    void AppendSettings(std::vector<float>& out) const override;
};

}  // namespace engine
