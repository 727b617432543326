// The answer HttpNetworkManager delivers for one request, and its checks. A server answer
// that is not JSON is an error answer (error object -1), never a crash.
#pragma once
#include <optional>
#include <string>

#include "game/net/HttpRequestType.h"
#include "game/net/NetworkMessages.h"

enum class HttpResponseResult { Error = 0, HttpError = 1, NetworkError = 2, Ok = 3 };

class HttpResponse {
public:
    std::string data;  // the body received, or "" when nothing usable arrived
    HttpResponseResult result = HttpResponseResult::Error;
    HttpRequestType requestType = HttpRequestType::Error;

    // The error object of `data`, parsed on first use and kept: result -1 for an empty or
    // non-JSON body (logged), else the body's "result" (0 when absent).
    const NetworkError& GetDataError() const;
    // The server reported an error (negative result) or the request did not end Ok.
    bool IsError() const;
    // NetworkError when the device itself is offline (the connectivity watch's last finding;
    // without one, a request that got no answer is the only sign of it); else HttpError for
    // a server-reported error, no usable answer or an HTTP error status; else Ok. So a server
    // that is down while the device is online is an HttpError.
    HttpResponseResult GetErrorType() const;

private:
    mutable std::optional<NetworkError> networkDataAsError;
};

const char* HttpResponseResultName(HttpResponseResult result);
