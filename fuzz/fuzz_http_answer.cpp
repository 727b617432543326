// The HTTP answers the game receives: the body of an answer as HttpNetworkManager delivers
// it, read for its error object and, for the server-time request, its time. Input: the body;
// the first byte picks the request's outcome. Seeds: fuzz/seeds/http_answer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/core/DateTimeParser.h"
#include "game/net/HttpResponse.h"
#include "game/net/NetworkMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::Init();
    HttpResponse response;
    response.result = static_cast<HttpResponseResult>(data[0] % 4);
    response.requestType = HttpRequestType::GetServerTime;
    response.data.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    (void)response.GetDataError();
    (void)response.IsError();
    (void)response.GetErrorType();
    (void)NetworkError::FromJson(response.data);
    if (auto time = NetworkServerTime::FromJson(response.data))
        (void)DateTimeParser::ParseIso8601(time->server_time);
    return 0;
}
