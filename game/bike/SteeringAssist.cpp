/*
 * Predicts a straight ride after a proposed turn by stepping velocity and position forward and
 * testing each point against the infield's edge. ReleasesTurn feeds it the bike's present state
 * and counts the refusals.
 */
#include "game/bike/SteeringAssist.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/bike/BikeController.h"

using engine::Vector3;

bool SteeringAssist::WouldRunOntoInfield(Vector3 position, Vector3 velocity, Vector3 forward, float turnDegrees,
                                         float acceleration, float speedCap) const {
    const StadiumEquation* edge = insideEquation.get();
    if (!edge || stepSeconds <= 0.0f) return false;
    // Turning right is clockwise seen from above: +z goes to +x.
    const float a = turnDegrees * engine::Mathf::Deg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    // The heading is kept flat. Facing +z, a turn of 90 degrees gives (1, 0, 0), which is +x.
    const Vector3 heading(forward.x * c + forward.z * s, 0.0f, -forward.x * s + forward.z * c);
    // The defaults give 4 / 0.02 = 200 steps.
    const int steps = static_cast<int>(horizonSeconds / stepSeconds);
    for (int i = 0; i < steps; ++i) {
        // Only the push follows the new heading; the velocity the bike already has carries on, so
        // sideways drift is part of the prediction.
        velocity += heading * acceleration * stepSeconds;
        const float speed = velocity.magnitude();
        if (speed > speedCap && speed > 0.0f) velocity = velocity * (speedCap / speed);
        position += velocity * stepSeconds;
        // The distance is negative outside the infield: with a margin of 0.6, -0.5 is too close
        // and -0.7 is not.
        if (edge->DistanceFromInside(position) > -margin) return true;
    }
    return false;
}

bool SteeringAssist::ReleasesTurn(const BikeController& bike, float turnDegrees) {
    const engine::Rigidbody* body = bike.RigidBody();
    if (!body) return false;
    const engine::Transform& t = bike.transform();
    const PlayerStatistics& stats = bike.GetPlayerStatistics();
    const float push = stats.Acceleration.Value() + bike.optionalBoost;
    // A bike already above its limit is predicted at its present speed rather than cut down to the
    // limit.
    const float cap = std::max(bike.velocityLimit, body->velocity().magnitude());
    const bool release = WouldRunOntoInfield(t.position(), body->velocity(), t.forward(), turnDegrees, push, cap);
    if (release) ++releasedSteps;
    return release;
}
