/*
 * Runs each check on a temporary object with two coroutines side by side: one sends the ping and
 * polls for its answer, the other is a fallback deadline. Either may call Report, which passes
 * just the first result to the callback. The object is destroyed after reporting, and OnDestroy
 * withdraws a ping still under way.
 */
#include "game/net/ConnectionValidator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/core/GameSettings.h"

std::string ConnectionValidator::PING_URL() {
    return GameSettings::PingAddress();
}

void ConnectionValidator::Validate(std::function<void(bool)> callbackAction, float executionTime) {
    engine::GameObject& go = engine::GameObject::Create("ConnectionValidator");
    go.AddComponent<ConnectionValidator>().Begin(std::move(callbackAction), executionTime);
}

void ConnectionValidator::Begin(std::function<void(bool)> callback, float executionTime) {
    callback_ = std::move(callback);
    StartCoroutine(PingRoutine(executionTime));
    StartCoroutine(Watchdog(executionTime));
}

void ConnectionValidator::Report(bool result) {
    if (reported_) return;
    reported_ = true;
    // Moved out first: the callback may start another check or end the run.
    auto callback = std::move(callback_);
    if (callback) callback(result);
}

engine::Coroutine ConnectionValidator::PingRoutine(float executionTime) {
    auto& ping = engine::Runtime::current().GetSystem<engine::Ping>();
    // Where ICMP is forbidden the check becomes a connect to the game server: reaching it is
    // what the online features need.
    ping.SetFallback(engine::TcpEndpoint::FromUrl(GameSettings::ServerUrl()));
    // Shared with the ping's callback, so an answer still has a place to be written if this
    // routine is already gone.
    auto answer = std::make_shared<std::optional<engine::PingResult>>();
    ping_ = ping.Send(PING_URL(), executionTime,
                      [answer](const engine::PingResult& r) { *answer = r; });
    // Whole steps, so 4 s is 40 steps and not 41 through rounding.
    const int steps =
        std::max(1, static_cast<int>(std::ceil(executionTime / PING_VALIDATE_STEP - 1e-4f)));
    for (int step = 1;; ++step) {
        co_await engine::WaitForSecondsRealtime(PING_VALIDATE_STEP);
        // Success needs a positive round trip; an answer with 0 falls to the next test and ends
        // the check as false.
        if (answer->has_value() && (*answer)->success && (*answer)->roundTripMs > 0) {
            Report(true);
            break;
        }
        // A failed ping ends the check at once, without waiting out the remaining steps.
        if (step >= steps || answer->has_value()) {
            Report(false);
            break;
        }
    }
    ping.Cancel(ping_);
    // Cleared so that OnDestroy does not cancel the same id again.
    ping_ = 0;
    engine::Object::Destroy(gameObject());
}

engine::Coroutine ConnectionValidator::Watchdog(float executionTime) {
    // Twice the limit keeps this behind the routine's own deadline: 8 s against 4 s at normal time
    // scale.
    co_await engine::WaitForSeconds(2.0f * executionTime);
    if (reported_) co_return;
    Report(false);
    engine::Object::Destroy(gameObject());
}

void ConnectionValidator::OnDestroy() {
    if (ping_ != 0) {
        // The ping system may already be gone during teardown, hence the lookup that can give
        // null.
        if (auto* ping = engine::Runtime::current().FindSystem<engine::Ping>()) ping->Cancel(ping_);
        ping_ = 0;
    }
}
