// Receiver of an HttpNetworkManager answer; called on the main thread.
#pragma once

class HttpResponse;

class INetworkReciver {
public:
    virtual ~INetworkReciver() = default;
    virtual void OnMessageReceived(const HttpResponse& response) = 0;
};
