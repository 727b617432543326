// Direct requests to a full address: sent at once (several may run together), one POST of at
// most 5 seconds, no retry; the sender is told success with the body, or failure without data.
// Used beside the queue of HttpNetworkManager, never through it.
#pragma once
#include "game/core/Singleton.h"
#include "game/net/LittleRequest.h"

class LittleHttpNetworkRequester : public Singleton<LittleHttpNetworkRequester> {
public:
    static constexpr float kTimeoutSeconds = 5.0f;

    void SendRequest(const LittleRequest& request);
};
