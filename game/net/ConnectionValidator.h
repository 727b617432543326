// One timed connectivity check: pings GameSettings::PingAddress() and reports true when an
// echo comes back with a round trip, false after `executionTime` seconds of real time or on a
// failed ping. Where the system opens no ICMP socket to the game, the ping is a TCP connect
// to the game server's host and port (GameSettings::ServerUrl()). Each check lives on its
// own temporary object "ConnectionValidator" and reports exactly once; a watchdog
// (2 x executionTime of game time) covers a routine that stalls.
//
//   ConnectionValidator::Validate([](bool online) { ... }, 2.0f);
#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/platform/Ping.h"

class ConnectionValidator : public engine::Behaviour {
public:
    static constexpr float PING_VALIDATE_STEP = 0.1f;  // seconds of real time between polls
    static constexpr float MAX_EXECUTION_TIME = 4.0f;  // longest check the tracker asks for
    // The pinged address (a setting): dotted IPv4.
    static std::string PING_URL();

    // Starts one check; `callbackAction` gets the result on a later frame.
    static void Validate(std::function<void(bool)> callbackAction, float executionTime);

protected:
    void OnDestroy() override;

private:
    void Begin(std::function<void(bool)> callback, float executionTime);
    void Report(bool result);
    engine::Coroutine PingRoutine(float executionTime);
    engine::Coroutine Watchdog(float executionTime);

    std::function<void(bool)> callback_;
    bool reported_ = false;
    engine::PingId ping_ = 0;
};
