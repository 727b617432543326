/*
 * Update counts down in unscaled time and starts a check when the countdown runs out. The answer
 * comes back on a later frame through OnConnectionResult, which alone changes the flag and raises
 * the event.
 */
#include "game/net/ConnectionTracker.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/net/ConnectionValidator.h"

void ConnectionTracker::Awake() {
    // Persistent when placed in a scene too, not only when created as the singleton.
    if (!gameObject().transform().parent()) engine::DontDestroyOnLoad(gameObject());
}

void ConnectionTracker::Update() {
    time -= engine::Time::unscaledDeltaTime();
    if (time > 0) return;
    time = RATIO;
    // The tracker may be destroyed before the answer arrives; the result is then dropped.
    engine::Ref<ConnectionTracker> self(this);
    ConnectionValidator::Validate(
        [self](bool result) {
            if (self) self->OnConnectionResult(result);
        },
        ConnectionValidator::MAX_EXECUTION_TIME);
}

std::optional<bool> ConnectionTracker::DeviceReachable() {
    const ConnectionTracker* tracker = engine::FindObjectOfType<ConnectionTracker>();
    if (!tracker || !tracker->_checked) return std::nullopt;
    return tracker->_isConnected;
}

void ConnectionTracker::OnConnectionResult(bool result) {
    // Set on a failure too: a first failed check raises no event, yet DeviceReachable then answers
    // false instead of nullopt.
    _checked = true;
    if (result) {
        failedPings = 0;
        if (_isConnected) return;
        _isConnected = true;
        onConnectionStateChanged.Invoke(true);
        return;
    }
    ++failedPings;
    // While offline, further failures are counted but not announced again.
    if (failedPings < MAX_FAILED_PINGS || !_isConnected) return;
    _isConnected = false;
    onConnectionStateChanged.Invoke(false);
}
