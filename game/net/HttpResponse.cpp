/*
 * Judges an answer by the body's error object, the request's own result and the connection
 * tracker's last finding. The body is parsed once, by whichever check needs it first.
 */
#include "game/net/HttpResponse.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "game/net/ConnectionTracker.h"

const NetworkError& HttpResponse::GetDataError() const {
    // The kept object does not follow later changes to data, so data must be final before the
    // first check.
    if (networkDataAsError) return *networkDataAsError;
    if (data.empty()) {
        networkDataAsError = NetworkError{-1};
    } else if (auto parsed = NetworkError::FromJson(data)) {
        networkDataAsError = *parsed;
    } else {
        constexpr size_t kShown = 80;
        const auto type = static_cast<size_t>(requestType);
        // A negative type becomes a huge size_t and also shows as "?".
        const std::string_view name =
            type < kHttpEndpoints.size() ? kHttpEndpoints[type].name : "?";
        engine::Debug::LogWarning("HttpResponse: the answer to " + std::string(name) +
                                  " is not a JSON object: '" + data.substr(0, kShown) +
                                  (data.size() > kShown ? "...'" : "'"));
        networkDataAsError = NetworkError{-1};
    }
    return *networkDataAsError;
}

bool HttpResponse::IsError() const {
    return GetDataError().result < 0 || result != HttpResponseResult::Ok;
}

HttpResponseResult HttpResponse::GetErrorType() const {
    // An offline device is told first, before its empty data reads as a server error.
    const std::optional<bool> online = ConnectionTracker::DeviceReachable();
    // An unknown state is not equal to false, so it needs the second test. A request without an
    // answer or body gives NetworkError while nothing is known, but HttpError once the tracker has
    // found the device online, through the -1 of the empty body.
    if (online == false || (!online && result == HttpResponseResult::NetworkError))
        return HttpResponseResult::NetworkError;
    if (GetDataError().result < 0) return HttpResponseResult::HttpError;
    if (result == HttpResponseResult::HttpError) return HttpResponseResult::HttpError;
    return HttpResponseResult::Ok;
}

const char* HttpResponseResultName(HttpResponseResult result) {
    switch (result) {
        case HttpResponseResult::Error:
            return "Error";
        case HttpResponseResult::HttpError:
            return "HttpError";
        case HttpResponseResult::NetworkError:
            return "NetworkError";
        case HttpResponseResult::Ok:
            return "Ok";
    }
    // Reached just for a value outside the enumeration.
    return "?";
}
