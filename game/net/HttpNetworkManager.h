// The request queue to the game server: one request served at a time in the order queued,
// each with up to `maxAttempts` POSTs of at most `timeout` seconds, over engine::HttpClient.
// Nothing blocks a frame: a request's routine waits across frames for curl's answer.
//
//   HttpNetworkManager::instance()->HttpRequest(
//       ::HttpRequest(this, HttpRequestType::GetServerTime));
//   ... later, on the main thread: this->OnMessageReceived(response)
//
// The base address is GameSettings::ServerUrl(), read when the manager is created.
#pragma once
#include <deque>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/platform/HttpClient.h"
#include "game/core/Singleton.h"
#include "game/net/HttpRequest.h"
#include "game/net/HttpResponse.h"

class HttpNetworkManager : public Singleton<HttpNetworkManager> {
public:
    int timeout = 3;      // seconds per attempt
    int maxAttempts = 2;  // POSTs per request before its failure is delivered
    std::deque<::HttpRequest> requests;
    bool isRequestServed = false;
    std::string serverUrl;  // base address, ends with '/'

    HttpNetworkManager();

    // Queues a request; always true.
    bool HttpRequest(const ::HttpRequest& request);
    // Queued requests, plus 1 while one is being served.
    int GetRequestsNumber() const;

    // The full address of a request type: base address + endpoint path.
    std::string AddressOf(HttpRequestType type) const;

protected:
    void OnDestroy() override;

private:
    void ServeNext();
    engine::Coroutine Serve(::HttpRequest request);

    engine::HttpRequestId inFlight_ = 0;
};
