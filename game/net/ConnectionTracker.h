// Whether the device is online: a ConnectionValidator check every RATIO seconds of real time
// for the whole run, with hysteresis: one good check turns the flag on, MAX_FAILED_PINGS
// failed checks in a row turn it off. Changes are announced through onConnectionStateChanged.
// Checks may overlap; their results apply in the order they arrive.
#pragma once
#include <optional>

#include "engine/core/Event.h"
#include "game/core/Singleton.h"

class ConnectionTracker : public Singleton<ConnectionTracker> {
public:
    static constexpr float RATIO = 2.0f;        // seconds between two checks
    static constexpr int MAX_FAILED_PINGS = 2;  // failed checks in a row that turn it off

    engine::Event<bool> onConnectionStateChanged;  // the new state, raised on a change
    float time = 0;                                // real seconds until the next check
    int failedPings = 0;                           // failed checks in a row

    bool IsConnected() const { return _isConnected; }
    void OnConnectionResult(bool result);

    // Whether the device is online, as the run's tracker last found it; nullopt while no
    // tracker exists or none of its checks has answered yet. Creates no tracker.
    static std::optional<bool> DeviceReachable();

protected:
    void Awake() override;
    void Update() override;

private:
    bool _isConnected = false;
    bool _checked = false;  // a check has answered
};
