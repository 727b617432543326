// Real elapsed time for time-locked features, measured by the game server's clock so that a
// device clock set forward gains nothing. Asks the server for its time at start and after
// every return from the background; while running hands every registered timer the unscaled
// frame time, and after a return the server time that passed meanwhile, in one call.
// While the server cannot be reached no time is handed out at all; requests are retried
// after 1, 2, 3, 4, 5, 5, ... seconds of game time.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "game/core/ITimeElapsed.h"
#include "game/core/InterfaceRef.h"
#include "game/core/Singleton.h"
#include "game/net/HttpRequest.h"
#include "game/net/INetworkReciver.h"

class GlobalTimer : public Singleton<GlobalTimer>, public INetworkReciver {
public:
    static constexpr int minSecondsRequestDelay = 1;
    static constexpr int maxSecondsRequestDelay = 5;

    std::string lastKnowServerTime;   // server time text of the last good answer; "" before
    double secondsElapsedInGame = 0;  // real seconds handed out since that answer
    std::optional<::HttpRequest> httpRequest;  // the one server-time request, made on first use
    std::vector<InterfaceRef<ITimeElapsed>> timers;  // in registration order
    bool sendWebRequest = false;                     // a server-time request is queued or under way
    bool updateTimers = false;                       // frame time is being handed out
    // The next pause notice is the foreground notice platforms send at start-up (ignored).
    bool isStartAppPauseMethod = true;
    int currentSecondsRequestDelay = minSecondsRequestDelay;  // seconds before the next retry

    // False when the same object is already registered.
    bool RegisterTimer(ITimeElapsed* timer);
    // True when it was found and removed; drops entries of destroyed objects on the way.
    bool UnregisterTimer(ITimeElapsed* timer);

    void OnMessageReceived(const HttpResponse& response) override;

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void SendRequestTime();
    void UpdateTimeElapsed(double seconds);
    void ScheduleRetry();
    void CancelRetry();
    engine::Coroutine RetryAfter(int seconds);

    engine::CoroutineHandle retry_;
};
