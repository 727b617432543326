/*
 * Adds to the angle each frame in proportion to game time, and then derives position and heading
 * from that angle alone.
 */
#include "content/scenes/CircleMover.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace content {

using engine::Vector3;

void CircleMover::Awake() { Place(); }

void CircleMover::Update() {
    if (lapSeconds <= 0.0f) return;
    angle += 360.0f * engine::Time::deltaTime() / lapSeconds;
    // A loop, because one long frame can cover several laps: with 4 seconds a lap, 9 seconds add
    // 810 degrees, giving two laps and 90 left over.
    while (angle >= 360.0f) {
        angle -= 360.0f;
        ++lapsCompleted;
        engine::Debug::LogFormat("{} completed lap {}", gameObject().name, lapsCompleted);
    }
    Place();
}

void CircleMover::Place() {
    const float rad = angle * engine::Mathf::Deg2Rad;
    transform().SetPosition(center + Vector3(std::sin(rad), 0.0f, std::cos(rad)) * radius);
    // Yaw a + 90 faces along the direction of travel (clockwise seen from above).
    transform().SetRotation(engine::Quaternion::Euler(0.0f, angle + 90.0f, 0.0f));
}

}  // namespace content
