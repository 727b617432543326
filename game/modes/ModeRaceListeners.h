// The race events a mode controller follows from enabling until it lets go: laps of any bike,
// optionally the local player's laps, and disqualifications. Letting go is idempotent, so the
// finish, a lost connection and disabling may each call Remove, and after it no late lap or
// disqualification reaches the controller.
#pragma once
#include "engine/core/Delegate.h"
#include "game/core/GameObservers.h"

class BikeController;
namespace engine {
class Transform;
}

class ModeRaceListeners {
public:
    using LapHandler = engine::Delegate<void(BikeController&)>;
    using DisqualificationHandler = engine::Delegate<void(engine::Transform&, DisqualificationType)>;

    // Subscribes the handlers (an empty local-lap handler is skipped); a second call while
    // listening does nothing.
    void Listen(LapHandler onLap, DisqualificationHandler onDisqualification, LapHandler onLocalLap = {}) {
        if (listening_) return;
        onLap_ = std::move(onLap);
        onDisqualification_ = std::move(onDisqualification);
        onLocalLap_ = std::move(onLocalLap);
        GameObservers::OnLapFinishedByPlayer() += onLap_;
        GameObservers::OnPlayerDisqualified() += onDisqualification_;
        if (onLocalLap_) GameObservers::OnLapFinishedByLocalPlayer() += onLocalLap_;
        listening_ = true;
    }

    void Remove() {
        if (!listening_) return;
        listening_ = false;
        GameObservers::OnLapFinishedByPlayer().Remove(onLap_);
        GameObservers::OnPlayerDisqualified().Remove(onDisqualification_);
        if (onLocalLap_) GameObservers::OnLapFinishedByLocalPlayer().Remove(onLocalLap_);
    }

    bool IsListening() const { return listening_; }

private:
    bool listening_ = false;
    LapHandler onLap_;
    LapHandler onLocalLap_;
    DisqualificationHandler onDisqualification_;
};
