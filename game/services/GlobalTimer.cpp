#include "game/services/GlobalTimer.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/core/DateTimeParser.h"
#include "game/net/HttpNetworkManager.h"
#include "game/net/HttpResponse.h"
#include "game/net/NetworkMessages.h"

bool GlobalTimer::RegisterTimer(ITimeElapsed* timer) {
    for (const auto& t : timers)
        if (t.Is(timer)) return false;
    timers.emplace_back(timer);
    return true;
}

bool GlobalTimer::UnregisterTimer(ITimeElapsed* timer) {
    for (size_t i = timers.size(); i-- > 0;) {
        if (!timers[i]) {
            timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (timers[i].Is(timer)) {
            timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

void GlobalTimer::Start() {
    SendRequestTime();
}

void GlobalTimer::Update() {
    if (!updateTimers) return;
    // Real time: a paused race (time scale 0) does not stop an unboxing.
    const double seconds = engine::Time::unscaledDeltaTime();
    UpdateTimeElapsed(seconds);
    secondsElapsedInGame += seconds;
}

void GlobalTimer::OnApplicationPause(bool paused) {
    if (isStartAppPauseMethod) {
        isStartAppPauseMethod = false;
        // Platforms announce the foreground once at start-up; a first notice that is a real
        // trip to the background still counts.
        if (!paused) return;
    }
    if (paused) {
        updateTimers = false;
        return;
    }
    CancelRetry();
    SendRequestTime();
}

void GlobalTimer::SendRequestTime() {
    if (sendWebRequest) return;
    HttpNetworkManager* queue = HttpNetworkManager::instance();
    if (!queue) return;  // quitting
    if (!httpRequest) httpRequest.emplace(this, HttpRequestType::GetServerTime);
    sendWebRequest = true;
    queue->HttpRequest(*httpRequest);
}

void GlobalTimer::OnMessageReceived(const HttpResponse& response) {
    sendWebRequest = false;
    std::optional<NetworkServerTime> answer;
    if (!response.IsError() && !response.data.empty())
        answer = NetworkServerTime::FromJson(response.data);
    if (!answer || answer->server_time.empty()) {
        ScheduleRetry();
        return;
    }

    const DateCulture culture = DateTimeText::CurrentCulture();
    const std::optional<DateTime> now = DateTimeParser::Parse(answer->server_time, culture);
    if (!now) {
        engine::Debug::LogWarning("GlobalTimer: server time '" + answer->server_time +
                                  "' could not be read; asking again");
        ScheduleRetry();
        return;
    }
    currentSecondsRequestDelay = minSecondsRequestDelay;

    if (!lastKnowServerTime.empty()) {
        // Only texts that parsed are kept, so the last one reads again.
        const std::optional<DateTime> last = DateTimeParser::Parse(lastKnowServerTime, culture);
        if (last) {
            const double serverSeconds = std::chrono::duration<double>(*now - *last).count();
            UpdateTimeElapsed(serverSeconds - secondsElapsedInGame);
        }
    }
    lastKnowServerTime = answer->server_time;
    secondsElapsedInGame = 0;
    updateTimers = true;
}

void GlobalTimer::UpdateTimeElapsed(double seconds) {
    // By index, re-reading the size: a timer may unregister itself (or others) during its
    // call. The index moves on only while the entry is still the one just called, so the
    // timer after a removed one is not passed over.
    for (size_t i = 0; i < timers.size();) {
        ITimeElapsed* timer = timers[i].get();
        if (!timer) {
            ++i;
            continue;
        }
        timer->TimeElapsed(seconds);
        if (i < timers.size() && timers[i].Is(timer)) ++i;
    }
}

void GlobalTimer::ScheduleRetry() {
    CancelRetry();
    retry_ = StartCoroutine(RetryAfter(currentSecondsRequestDelay));
    currentSecondsRequestDelay = std::min(currentSecondsRequestDelay + 1, maxSecondsRequestDelay);
}

void GlobalTimer::CancelRetry() {
    if (retry_) StopCoroutine(retry_);
    retry_ = {};
}

engine::Coroutine GlobalTimer::RetryAfter(int seconds) {
    co_await engine::WaitForSeconds(static_cast<float>(seconds));
    retry_ = {};
    SendRequestTime();
}
