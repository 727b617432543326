/*
 * Awake and each return to the foreground go through Activate, which reports the activation,
 * starts the set-up coroutine, or leaves the work to one already running.
 */
#include "game/services/FacebookAnalyticsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/services/AnalyticsController.h"

void FacebookAnalyticsController::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    Activate();
}

void FacebookAnalyticsController::OnApplicationPause(bool paused) {
    if (!paused) Activate();
}

void FacebookAnalyticsController::Activate() {
    if (sdkInitialized) {
        ++activations;
        AnalyticsController::ActivateApp();
        return;
    }
    if (initializing_) return;  // the set-up under way activates when it completes
    initializing_ = true;
    StartCoroutine(InitializeThenActivate());
}

engine::Coroutine FacebookAnalyticsController::InitializeThenActivate() {
    co_await engine::NextFrame{};
    sdkInitialized = true;
    initializing_ = false;
    // Both flags are updated before this call, so Activate now takes its counting branch instead
    // of starting set-up again.
    Activate();
}
