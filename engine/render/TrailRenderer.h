// A ribbon behind a moving object: a point is recorded whenever the object has moved
// minVertexDistance since the last one, and each point fades out `time` seconds (game time)
// after it was recorded. The backend draws a strip through the points, newest last, with
// the width and colour lerped from start (newest) to end (oldest).
#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderSystem;

struct TrailPoint {
    Vector3 position;  // world
    float age = 0;     // seconds since it was recorded
};

class TrailRenderer : public Renderer {
public:
    float time = 5.0f;            // seconds a point lives
    float startWidth = 1.0f;      // world units at the newest point
    float endWidth = 1.0f;        // at a point about to vanish
    float widthMultiplier = 1.0f;
    Color startColor = Color::white(), endColor = Color::white();
    float minVertexDistance = 0.1f;
    bool emitting = true;         // false keeps the trail fading without adding points
    bool autodestruct = false;    // destroy the object once the trail is empty and not moving

    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int i) const { return points_.at(static_cast<size_t>(i)).position; }
    const std::vector<TrailPoint>& points() const { return points_; }
    void AddPosition(Vector3 p) { points_.push_back({p, 0.0f}); }
    void Clear() { points_.clear(); }
    // Width and colour at a point of this age (0 = newest).
    float WidthAt(float age) const;
    Color ColorAt(float age) const;
    Bounds bounds() const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    void Advance(float dt);
    std::vector<TrailPoint> points_;
    float stillFor_ = 0;  // seconds without a new point
};

}  // namespace engine
