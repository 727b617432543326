// Records of LittleHttpNetworkRequester: a request to a full address, sent at once without
// queue or retry, and its answer.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/core/InterfaceRef.h"

namespace engine {
class Sprite;
}

enum class LittleRequestType { HttpRequest = 0, SpriteDownloadRequest = 1 };

struct LittleResponse {
    std::string address;
    std::optional<std::string> data;         // the body; none on failure
    std::shared_ptr<engine::Sprite> sprite;  // empty for text requests
    bool result = false;                     // true on success
    LittleRequestType requestType = LittleRequestType::HttpRequest;
};

class ILittleReceiver {
public:
    virtual ~ILittleReceiver() = default;
    virtual void OnMessageReceived(const LittleResponse& response) = 0;
};

struct LittleRequest {
    std::string address;              // full address
    std::optional<std::string> data;  // body; none or "" is sent as one zero byte
    InterfaceRef<ILittleReceiver> sender;
};
