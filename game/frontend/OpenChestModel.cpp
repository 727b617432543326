/*
 * Animates the chest in one coroutine of three timed phases: drop, rattle, lid. Each phase ends by
 * setting its exact final pose, since the last frame rarely lands on the end time. A phase of zero
 * seconds skips its loop, and with it the division by its length.
 */
#include "game/frontend/OpenChestModel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"

void OpenChestModel::Start() {
    if (!body) body = &transform();
    StartCoroutine(Play());
}

engine::Coroutine OpenChestModel::Play() {
    engine::Transform* chest = body.get();
    if (!chest) co_return;
    // Read before the first move, as the drop is measured from this spot.
    const engine::Vector3 rest = chest->localPosition();

    // Falls in with a small bounce at the end.
    for (float t = 0.0f; t < dropSeconds; t += engine::Time::deltaTime()) {
        const float k = std::clamp(t / dropSeconds, 0.0f, 1.0f);
        // Falls faster and faster: halfway through, k = 0.5 gives 0.75, or 1.875 units up for a
        // drop of 2.5. The bounce adds up to 0.08, at k = 0.9.
        const float fall = 1.0f - k * k;
        const float bounce = k > 0.8f ? std::sin((k - 0.8f) / 0.2f * 3.14159f) * 0.08f : 0.0f;
        chest->SetLocalPosition({rest.x, rest.y + dropHeight * fall + bounce, rest.z});
        co_await engine::NextFrame{};
        // The body may be destroyed during the wait, which would leave the chest pointer dangling.
        if (!body) co_return;
    }
    chest->SetLocalPosition(rest);

    // Rattles harder and harder, as if something pushed from inside.
    for (float t = 0.0f; t < rattleSeconds; t += engine::Time::deltaTime()) {
        const float k = std::clamp(t / rattleSeconds, 0.0f, 1.0f);
        // The swing's reach grows from 2 to 12 degrees.
        const float swing = std::sin(t * 38.0f) * (2.0f + 10.0f * k);
        chest->SetLocalEulerAngles({0.0f, 0.0f, swing});
        const float squash = 1.0f + 0.05f * k * std::sin(t * 19.0f);
        chest->SetLocalScale({1.0f / squash, squash, 1.0f / squash});
        co_await engine::NextFrame{};
        if (!body) co_return;
    }
    chest->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    chest->SetLocalScale({1.0f, 1.0f, 1.0f});

    // The lid flies open, overshooting a little.
    for (float t = 0.0f; t < lidSeconds; t += engine::Time::deltaTime()) {
        const float k = std::clamp(t / lidSeconds, 0.0f, 1.0f);
        // Starts at 0, ends at 1 and peaks near 1.1 in between, so a lid angle of 110 swings to
        // about 121 degrees and settles back.
        const float eased = 1.0f + 2.70158f * std::pow(k - 1.0f, 3.0f) + 1.70158f * std::pow(k - 1.0f, 2.0f);
        if (lid) lid->SetLocalEulerAngles({lidOpenAngle * eased, 0.0f, 0.0f});
        co_await engine::NextFrame{};
        if (!body) co_return;
    }
    if (lid) lid->SetLocalEulerAngles({lidOpenAngle, 0.0f, 0.0f});
    // Set before the event, so listeners already see IsOpen as true.
    open_ = true;
    onChestOpened.Invoke();
}
