/*
 * Static access to the clock values of the current Runtime, which must exist for every call.
 * Nothing is stored here, so a setter changes what the next read returns. Inside a fixed step, the
 * game-time reads switch to the fixed clock.
 */
#include "engine/core/Time.h"

#include "engine/core/Coroutine.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
TimeState& T() { return Runtime::current().time(); }
}  // namespace

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// Keeps the step positive: 0 or a negative value becomes 0.0001, and so does NaN, because it fails
// the comparison.
void Time::SetFixedDeltaTime(float s) { T().fixedDeltaTime = s > 0.0001f ? s : 0.0001f; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float s) { T().timeScale = s < 0.0f ? 0.0f : s; }
float Time::time() {
    return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtime); }
int Time::frameCount() { return static_cast<int>(T().frameCount); }
bool Time::inFixedTimeStep() { return T().inFixedStep; }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }

namespace detail {
long long CurrentFrameStamp() { return T().frameCount; }
long long CurrentFixedStamp() { return T().fixedStepCount; }
// Stays in double, whereas Time::time() narrows to float and loses fine resolution as the run
// grows longer.
double CurrentGameTime() { return T().inFixedStep ? T().fixedTime : T().time; }
double CurrentRealTime() { return T().realtime; }
}  // namespace detail

}  // namespace engine
