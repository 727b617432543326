// The free camera of a replay: it circles the watched bike at a distance, turned by dragging
// with the mouse or by the keys (A / D round, W / S up and down, Q / E nearer and further)
// and zoomed by the wheel. It turns on real time, so it moves while the replay is paused.
// While it orbits the race camera stops following; switched off, the race camera is back as
// it was.
#pragma once
#include <chrono>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace engine {
class Transform;
}
class CameraFollowing;

class ReplayOrbitCamera : public engine::Behaviour {
public:
    static constexpr float kKeyDegreesPerSecond = 90.0f;
    static constexpr float kDragDegreesPerPixel = 0.3f;
    static constexpr float kZoomPerSecond = 12.0f;  // world units
    static constexpr float kZoomPerWheelStep = 1.5f;
    static constexpr float kMinDistance = 4.0f, kMaxDistance = 60.0f;
    static constexpr float kMinPitch = 5.0f, kMaxPitch = 85.0f;

    engine::Ref<engine::Transform> target;
    float yaw = 0.0f;       // degrees round the target
    float pitch = 30.0f;    // degrees above it
    float distance = 14.0f; // world units

    bool Orbiting() const { return orbiting_; }
    // On: starts from where the camera stands now, seen from the target.
    void SetOrbiting(bool on);

    void LateUpdate() override;

private:
    void Place();

    bool orbiting_ = false;
    engine::Ref<CameraFollowing> follow_;
    engine::Quaternion raceRotation_ = engine::Quaternion::identity();
    engine::Vector2 lastMouse_;
    bool dragging_ = false;
    std::chrono::steady_clock::time_point last_{};
};
