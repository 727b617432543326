/*
 * Turns a request's method, path and query into a status and JSON body, without touching a socket.
 * Install hooks Answer in front of the library's own routing. Answer takes the type from the query
 * with QueryValue, looks it up with OperationName, and for the server time formats the shifted
 * clock through Now and FormatUtc. The methods are const and keep nothing between requests, so an
 * answer depends on the request, the offset and the clock source.
 */
#include "content/server/GameServer.h"

#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <ctime>


namespace {

struct Operation {
    const char* path;
    const char* type;
    const char* name;
};

// The game's request types and where each one is posted.
constexpr Operation kOperations[] = {
    {"/UserRequests.php", "1", "Register"},
    {"/UserRequests.php", "2", "Login"},
    {"/UserRequests.php", "4", "SaveUserPreferences"},
    {"/UserRequests.php", "6", "SaveProgress"},
    {"/UserRequests.php", "3", "SetFacebookId"},
    {"/UserRequests.php", "5", "UpdateUserName"},
    {"/UserRequests.php", "13", "RegisterDevice"},
    {"/UserRequests.php", "14", "GetRanksRanges"},
    {"/UserRequests.php", "15", "GetPlayerRankScore"},
    {"/UserRequests.php", "17", "GetGlobalRanking"},
    {"/UserRequests.php", "18", "GetFriendsRanking"},
    {"/UserRequests.php", "19", "GetServerTime"},
    {"/UserRequests.php", "7", "SetFacebookFriends"},
    {"/GameRequest.php", "1", "RankGameStarted"},
    {"/GameRequest.php", "2", "RankGameWon"},
    {"/GameRequest.php", "4", "GameFriendInvite"},
    {"/GameRequest.php", "5", "FriendGameRejected"},
    {"/UserRequests.php", "8", "SetUserMoney"},
    {"/UserRequests.php", "20", "GetFriendsMoney"},
};

const char kErrorBody[] = "{\"result\":-1}";

}  // namespace

// Not-a-number is tested first because std::clamp would pass it through, and Now could not convert
// it to clock ticks. An empty clock source falls back to the system clock, since calling an empty
// std::function throws.
GameServer::GameServer(double clockOffsetSeconds, ClockSource now)
    : clockOffsetSeconds_(std::isnan(clockOffsetSeconds)
                              ? 0
                              : std::clamp(clockOffsetSeconds, -kMaxClockOffsetSeconds,
                                           kMaxClockOffsetSeconds)),
      now_(now ? std::move(now) : ClockSource(&Clock::now)) {}

// Path and type are matched together because types repeat between scripts: "1" is Register on one
// and RankGameStarted on the other.
const char* GameServer::OperationName(const std::string& path, const std::string& type) {
    for (const Operation& op : kOperations)
        if (path == op.path && type == op.type) return op.name;
    return nullptr;
}

// Walks the parts between '&' and returns at the first match, without percent-decoding. For
// "x=1&t=19" and "t", the part "x=1" is passed over, start becomes 4, and "t=19" gives "19". A key
// without '=' gives an empty value, just like an absent one.
std::string GameServer::QueryValue(const std::string& query, const std::string& key) {
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string part = query.substr(start, end - start);
        const size_t eq = part.find('=');
        if (part.substr(0, eq) == key) return eq == std::string::npos ? "" : part.substr(eq + 1);
        start = end + 1;
    }
    return {};
}

std::string GameServer::FormatUtc(Clock::time_point t) {
    // floor rounds towards the past even before 1970, where a plain cast would round half a second
    // before the epoch up to it.
    const auto secs = std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count();
    const std::time_t tt = static_cast<std::time_t>(secs);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

GameServer::Clock::time_point GameServer::Now() const {
    return now_() + std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double>(clockOffsetSeconds_));
}

GameServerReply GameServer::Answer(const GameServerRequest& request) const {
    GameServerReply reply;
    if (request.path == kHealthPath) {
        // For load balancers: the process answers; it holds no state that could be unwell.
        if (request.method != "GET" && request.method != "HEAD") {
            reply.status = 405;
            reply.allow = "GET, HEAD";
            reply.body = kErrorBody;
            return reply;
        }
        reply.body = "{\"status\":\"ok\"}";
        return reply;
    }
    // The lookup precedes the method check, so an unknown type answers 404 whatever the method.
    const char* op = OperationName(request.path, QueryValue(request.query, "t"));
    if (!op) {
        reply.status = 404;
        reply.body = kErrorBody;
        return reply;
    }
    if (request.method != "POST") {
        reply.status = 405;
        reply.allow = "POST";
        reply.body = kErrorBody;
        return reply;
    }
    // Wrapping op in a std::string compares the text; comparing the two pointers would not.
    if (std::string(op) == "GetServerTime")
        reply.body = "{\"server_time\":\"" + FormatUtc(Now()) + "\"}";
    else
        reply.body = kErrorBody;
    return reply;
}

void GameServer::Install(httplib::Server& server) const {
    // The handler keeps a pointer to this GameServer, which must therefore outlive the server's
    // use of it. Returning Handled stops the library from looking for a route.
    server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        const size_t q = req.target.find('?');
        const GameServerRequest request{req.method, req.path,
                                        q == std::string::npos ? "" : req.target.substr(q + 1)};
        const GameServerReply reply = Answer(request);
        res.status = reply.status;
        if (!reply.allow.empty()) res.set_header("Allow", reply.allow);
        res.set_content(reply.body, reply.contentType.c_str());
        return httplib::Server::HandlerResponse::Handled;
    });
}
