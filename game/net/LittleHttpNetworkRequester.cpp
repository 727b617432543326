/*
 * Posts a request straight to the engine's HTTP client and turns the client's result into a
 * LittleResponse for the sender. The callback owns copies of the address and the sender reference,
 * so it does not depend on the caller's request object still existing.
 */
#include "game/net/LittleHttpNetworkRequester.h"

#include "engine/core/Runtime.h"
#include "engine/platform/HttpClient.h"

void LittleHttpNetworkRequester::SendRequest(const LittleRequest& request) {
    const std::string body =
        request.data && !request.data->empty() ? *request.data : std::string(1, '\0');
    static const engine::HttpHeaders kHeaders = {{"Content-Type", "application/json"}};
    // The callback holds the sender weakly: a receiver destroyed meanwhile is not called.
    engine::Runtime::current().GetSystem<engine::HttpClient>().Post(
        request.address, body, kHeaders, kTimeoutSeconds,
        [address = request.address, sender = request.sender](const engine::HttpResult& r) {
            LittleResponse response;
            response.address = address;
            response.requestType = LittleRequestType::HttpRequest;
            response.result = r.ok();
            // On failure `data` stays unset, which lets a receiver tell a failed request from a
            // successful empty body.
            if (r.ok()) response.data = r.body;
            if (ILittleReceiver* receiver = sender.get()) receiver->OnMessageReceived(response);
        });
}
