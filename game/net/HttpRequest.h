// One request for HttpNetworkManager: who receives the answer, which operation, the JSON body.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "game/core/InterfaceRef.h"
#include "game/net/HttpRequestType.h"
#include "game/net/INetworkReciver.h"

struct HttpRequest {
    // Receives the answer; none, or a destroyed scene object, means nobody is told.
    InterfaceRef<INetworkReciver> sender;
    HttpRequestType requestType = HttpRequestType::Error;
    std::string data;  // the JSON body; "" is sent as one zero byte

    HttpRequest() = default;
    HttpRequest(INetworkReciver* sender, HttpRequestType requestType, std::string data = "")
        : sender(sender), requestType(requestType), data(std::move(data)) {}

    // Same sender object, type and (ordinal) data.
    bool operator==(const HttpRequest& o) const {
        return sender == o.sender && requestType == o.requestType && data == o.data;
    }
    // The sum of the three fields' hashes.
    size_t Hash() const {
        return std::hash<const INetworkReciver*>()(sender.address()) +
               std::hash<int>()(static_cast<int>(requestType)) + std::hash<std::string>()(data);
    }
};

template <>
struct std::hash<HttpRequest> {
    size_t operator()(const HttpRequest& r) const { return r.Hash(); }
};
