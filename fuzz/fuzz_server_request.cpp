// The game server's request handling: bytes as a connection delivers them, in up to three
// pieces, read and checked by HttpRequestReader (framing, sizes, chunking, pipelining), then
// every request that passes answered by GameServer::Answer. Input: the bytes; the first byte
// picks where they are split. Seeds: fuzz/seeds/server_request.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/server/GameServer.h"
#include "content/server/HttpRequestReader.h"
#include "fuzz/FuzzSupport.h"

namespace {

GameServerRequest RequestOf(const HttpRequestHead& head) {
    const size_t q = head.target.find('?');
    return {head.method, head.target.substr(0, q),
            q == std::string::npos ? std::string() : head.target.substr(q + 1)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const GameServer server(0, [] { return GameServer::Clock::time_point{}; });
    const size_t cut = data[0] * (size - 1) / 255 + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    HttpRequestReader reader(HttpLimits{.maxHeadBytes = 2048, .maxBodyBytes = 1024});
    std::string received;
    size_t fed = 0;
    for (int requests = 0; requests < 16;) {
        // The connection's bytes arrive in two deliveries: up to the cut, then the rest.
        const size_t upTo = fed < cut ? std::min(cut, bytes.size()) : bytes.size();
        received.append(bytes.substr(fed, upTo - fed));
        fed = upTo;
        const HttpRequestReader::Progress progress = reader.Advance(received);
        if (progress == HttpRequestReader::Progress::Rejected) {
            const int status = reader.rejectStatus();
            fuzz::Check(status >= 400 && status < 600, "a rejection without an error status");
            break;
        }
        if (progress == HttpRequestReader::Progress::NeedMore) {
            if (fed == bytes.size()) break;
            continue;
        }
        fuzz::Check(reader.requestBytes() <= received.size(), "a request longer than its bytes");
        const GameServerReply reply = server.Answer(RequestOf(reader.head()));
        fuzz::Check(reply.status >= 200 && reply.status < 600, "an answer without a status");
        received.erase(0, reader.requestBytes());
        reader.Reset();
        ++requests;
    }
    return 0;
}
