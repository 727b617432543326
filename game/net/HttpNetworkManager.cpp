/*
 * Sends queued requests one at a time, in the order they were added. HttpRequest queues a copy and
 * starts the queue if it is idle; Serve posts the request, retries on failure, hands the response
 * to the sender and then calls ServeNext. isRequestServed marks the one being served, and
 * inFlight_ holds its HTTP request so that OnDestroy can cancel it.
 */
#include "game/net/HttpNetworkManager.h"

#include <fmt/format.h>

#include <memory>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "game/core/GameSettings.h"

HttpNetworkManager::HttpNetworkManager() : serverUrl(GameSettings::ServerUrl()) {}

bool HttpNetworkManager::HttpRequest(const ::HttpRequest& request) {
    requests.push_back(request);
    if (!requests.empty() && !isRequestServed) ServeNext();
    return true;
}

int HttpNetworkManager::GetRequestsNumber() const {
    // The request being served has already left the queue, so it is added back here.
    return static_cast<int>(requests.size()) + (isRequestServed ? 1 : 0);
}

std::string HttpNetworkManager::AddressOf(HttpRequestType type) const {
    return serverUrl + std::string(HttpEndpointPath(type));
}

void HttpNetworkManager::ServeNext() {
    if (requests.empty() || isRequestServed) return;
    ::HttpRequest next = std::move(requests.front());
    requests.pop_front();
    StartCoroutine(Serve(std::move(next)));
}

engine::Coroutine HttpNetworkManager::Serve(::HttpRequest request) {
    isRequestServed = true;
    const std::string address = AddressOf(request.requestType);
    // An empty body goes as one zero byte, which the server has always been sent.
    const std::string body = request.data.empty() ? std::string(1, '\0') : request.data;
    static const engine::HttpHeaders kHeaders = {{"Content-Type", "application/json"}};

    auto& http = engine::Runtime::current().GetSystem<engine::HttpClient>();
    // Shared with the callback: the routine may end (object destroyed) before curl does.
    auto last = std::make_shared<std::optional<engine::HttpResult>>();
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        // Cleared before each attempt; otherwise the wait below would see the previous answer and
        // end at once.
        last->reset();
        inFlight_ = http.Post(address, body, kHeaders, static_cast<float>(timeout),
                              [last](const engine::HttpResult& r) { *last = r; });
        // A named awaitable: g++ 12 destroys a co_await operand's temporaries twice.
        engine::WaitUntil answered([last] { return last->has_value(); });
        co_await answered;
        // This attempt is finished, so OnDestroy must have nothing left to cancel.
        inFlight_ = 0;
        // Any failure is retried, HTTP errors included, with no pause between attempts; only the
        // last attempt's result reaches the sender.
        if ((*last)->ok()) break;
    }
    // Cleared before the sender is told, so a request it makes from OnMessageReceived can start
    // the queue again. The ServeNext at the end then returns if one is already being served.
    isRequestServed = false;

    HttpResponse response;
    response.requestType = request.requestType;
    // No result at all, as when maxAttempts is 0, is reported as a network error.
    if (!last->has_value() || (*last)->kind == engine::HttpResultKind::NetworkError) {
        response.result = HttpResponseResult::NetworkError;
    } else if ((*last)->kind == engine::HttpResultKind::HttpError) {
        response.result = HttpResponseResult::HttpError;
    } else {
        response.result = HttpResponseResult::Ok;
        // Only a successful answer carries its body; for either error the data stays empty.
        response.data = std::move((*last)->body);
    }
    engine::Debug::Log(
        fmt::format("URL: {0} Request: {1}  Response: {2}", address, request.data, response.data));

    // With no sender left the response is dropped, but the queue still moves on.
    if (INetworkReciver* sender = request.sender.get()) sender->OnMessageReceived(response);
    ServeNext();
}

void HttpNetworkManager::OnDestroy() {
    if (inFlight_ != 0) {
        if (auto* http = engine::Runtime::current().FindSystem<engine::HttpClient>())
            http->Cancel(inFlight_);
        inFlight_ = 0;
    }
    Singleton<HttpNetworkManager>::OnDestroy();
}
