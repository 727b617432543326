// A strip through a list of points (world or local space), width and colour lerped from the
// first point to the last.
#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    float startWidth = 1.0f, endWidth = 1.0f, widthMultiplier = 1.0f;
    Color startColor = Color::white(), endColor = Color::white();
    bool loop = false;
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int n) { positions_.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
    void SetPosition(int i, Vector3 p) { positions_.at(static_cast<size_t>(i)) = p; }
    Vector3 GetPosition(int i) const { return positions_.at(static_cast<size_t>(i)); }
    void SetPositions(std::vector<Vector3> ps) { positions_ = std::move(ps); }
    const std::vector<Vector3>& positions() const { return positions_; }
    // Width at fraction t (0 = first point, 1 = last).
    float WidthAt(float t) const;
    Bounds bounds() const override;

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
