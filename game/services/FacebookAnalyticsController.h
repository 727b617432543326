// The social back end's app-event tracking: activated when the run starts and whenever the
// game comes back from the background (not when it goes there). The back end is set up on
// first use; its activation follows on the next frame, once set up.
#pragma once
#include "engine/core/Coroutine.h"
#include "game/core/Singleton.h"

class FacebookAnalyticsController : public Singleton<FacebookAnalyticsController> {
public:
    bool sdkInitialized = false;
    int activations = 0;  // this run

    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    void Activate();
    engine::Coroutine InitializeThenActivate();
    bool initializing_ = false;
};
