/*
 * Checks the answers of the game server and the parsing of its options. Most of the GameServer
 * tests call Answer directly with a request value, so no socket is involved, and an injected clock
 * makes the reported time exact. One test runs the server on a loopback port through ServerFixture
 * and talks to it with the engine's HttpClient, running frames until the callbacks have fired. The
 * ServerOptions tests pass argument lists, and in one case an environment lookup, to
 * ParseServerOptions and compare the filled struct or the error text. The tests share constants
 * and helpers but no changing state.
 */
#include "content/server/GameServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <ctime>
#include <nlohmann/json.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "content/server/ServerOptions.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HttpClient.h"
#include "engine/testing/World.h"
#include "tests/apps/server/ServerFixture.h"
#include "tests/engine/net/NetTestSupport.h"

using namespace engine;
using Clock = std::chrono::system_clock;

namespace {

// 2026-12-23T04:30:00Z
const Clock::time_point kFixedNow = Clock::from_time_t(1798000200);

// Skips the network layer: path and query are passed already split, so a query here carries no
// leading '?'.
GameServerReply Post(const GameServer& server, const std::string& path, const std::string& query) {
    return server.Answer(GameServerRequest{"POST", path, query});
}

// Reads "YYYY-MM-DDTHH:MM:SSZ" back; nullopt when the text is not exactly that.
std::optional<Clock::time_point> ParseUtc(const std::string& text) {
    // Zeroed first because strptime sets just the fields named in its format, and timegm reads
    // others too.
    std::tm tm{};
    const char* end = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm);
    // The length check matters because strptime also takes numbers without their leading zeros:
    // "2026-1-2T3:4:5Z" would parse to its end, but it is shorter than the 20 characters of the
    // full form.
    if (!end || *end != '\0' || text.size() != 20) return std::nullopt;
    // timegm reads the fields as UTC; mktime would apply the local time zone and make the result
    // depend on the machine.
    return Clock::from_time_t(timegm(&tm));
}

std::string ServerTimeOf(const std::string& body) {
    const auto json = nlohmann::json::parse(body);
    // An extra field in the answer fails here, yet the value is still returned so that the
    // caller's own check runs too. A missing server_time makes at() throw, which fails the test.
    EXPECT_EQ(json.size(), 1u) << body;
    return json.at("server_time").get<std::string>();
}

TEST(GameServer, ServerTimeIsUtcAndHonoursTheOffset) {
    struct Case {
        double offset;
        const char* expected;
    };
    // The two limit cases differ by a day because the limit is a fixed length, 36525 days, and not
    // a calendar century. Backwards from 2026 that span has 25 leap days, so it lands on the same
    // date, December 23. Forwards it has 24, since 2100 is no leap year, so the same number of
    // days reaches December 24.
    const Case cases[] = {
        {0, "2026-12-23T04:30:00Z"},
        {90, "2026-12-23T04:31:30Z"},
        {-3600 * 5, "2026-12-22T23:30:00Z"},  // across midnight
        {0.9, "2026-12-23T04:30:00Z"},        // whole seconds, rounded down
        {86400.0 * 9, "2027-01-01T04:30:00Z"},
        // Offsets past the clock's range stop at a century (once 1e19 reported the year 1734).
        {1e19, "2126-12-24T04:30:00Z"},
        {-1e19, "1926-12-23T04:30:00Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // The lambda replaces the real clock, which lets the text be compared exactly instead of
        // within a tolerance.
        const GameServer server(c.offset, [] { return kFixedNow; });
        const GameServerReply reply = Post(server, "/UserRequests.php", "t=19");
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.contentType, "application/json");
        EXPECT_EQ(ServerTimeOf(reply.body), c.expected);
    }
}

TEST(GameServer, RealClockTimeParsesBackToNow) {
    // Without a second argument the server uses its default clock, so this covers the path that
    // the fixed-clock tests leave out.
    const GameServer server(-120);
    const auto before = Clock::now();
    const std::string text = ServerTimeOf(Post(server, "/UserRequests.php", "t=19").body);
    const auto parsed = ParseUtc(text);
    ASSERT_TRUE(parsed) << text;
    // The expected time is the moment before the request less the 120 seconds of offset. The
    // answer drops fractions of a second, so the skew can be almost one second negative, hence the
    // -1.5. The upper bound leaves room for a slow machine.
    const double skew = std::chrono::duration<double>(*parsed - (before - std::chrono::seconds(120))).count();
    EXPECT_GT(skew, -1.5);
    EXPECT_LT(skew, 3.0);
}

TEST(GameServer, EveryOtherOperationAnswersAServerError) {
    const GameServer server(0, [] { return kFixedNow; });
    // These operations are recognised but answer with a failure in the body while the HTTP status
    // stays 200. That sets them apart from the unknown types in the next test, which get a 404.
    const std::pair<const char*, const char*> operations[] = {
        {"/UserRequests.php", "t=1"},  {"/UserRequests.php", "t=2"},  {"/UserRequests.php", "t=3"},
        {"/UserRequests.php", "t=4"},  {"/UserRequests.php", "t=5"},  {"/UserRequests.php", "t=6"},
        {"/UserRequests.php", "t=7"},  {"/UserRequests.php", "t=8"},  {"/UserRequests.php", "t=13"},
        {"/UserRequests.php", "t=14"}, {"/UserRequests.php", "t=15"}, {"/UserRequests.php", "t=17"},
        {"/UserRequests.php", "t=18"}, {"/UserRequests.php", "t=20"}, {"/GameRequest.php", "t=1"},
        {"/GameRequest.php", "t=2"},   {"/GameRequest.php", "t=4"},   {"/GameRequest.php", "t=5"},
    };
    for (const auto& [path, query] : operations) {
        SCOPED_TRACE(std::string(path) + "?" + query);
        const GameServerReply reply = Post(server, path, query);
        EXPECT_EQ(reply.status, 200);
        // Compared as parsed JSON, so spacing in the body does not matter here; the test over HTTP
        // further down pins the exact text.
        EXPECT_EQ(nlohmann::json::parse(reply.body), nlohmann::json({{"result", -1}}));
    }
}

TEST(GameServer, UnknownPathsAndTypesAreNotFoundAndOtherMethodsNotAllowed) {
    const GameServer server(0, [] { return kFixedNow; });
    // The near misses show that matching is exact: "019" is not accepted as 19, "type" does not
    // count as the key "t", and the path is case-sensitive.
    const std::pair<const char*, const char*> unknown[] = {
        {"/", ""},
        {"/UserRequests.php", ""},
        {"/UserRequests.php", "t=9"},
        {"/UserRequests.php", "t=019"},
        {"/UserRequests.php", "type=19"},
        {"/GameRequest.php", "t=19"},  // the server time lives in UserRequests only
        {"/Other.php", "t=19"},
        {"/userrequests.php", "t=19"},
    };
    for (const auto& [path, query] : unknown) {
        SCOPED_TRACE(std::string(path) + "?" + query);
        EXPECT_EQ(Post(server, path, query).status, 404);
    }
    // A known path with a wrong method gives 405 rather than 404, and the reply names the accepted
    // method for the Allow field.
    const GameServerReply get = server.Answer({"GET", "/UserRequests.php", "t=19"});
    EXPECT_EQ(get.status, 405);
    EXPECT_EQ(get.allow, "POST");
    EXPECT_EQ(server.Answer({"PUT", "/GameRequest.php", "t=1"}).status, 405);
}

TEST(GameServer, HealthAnswersGetAndHeadOnly) {
    const GameServer server(0, [] { return kFixedNow; });
    // The reply to HEAD holds the same body as the one to GET at this level, so leaving the body
    // off the wire is not Answer's task.
    for (const char* method : {"GET", "HEAD"}) {
        const GameServerReply reply = server.Answer({method, "/health", ""});
        EXPECT_EQ(reply.status, 200) << method;
        EXPECT_EQ(reply.body, "{\"status\":\"ok\"}") << method;
    }
    const GameServerReply post = server.Answer({"POST", "/health", ""});
    EXPECT_EQ(post.status, 405);
    EXPECT_EQ(post.allow, "GET, HEAD");
}

TEST(GameServer, QueryValueTakesTheFirstMatchingKey) {
    struct Case {
        const char* query;
        const char* expected;
    };
    // A missing key and a key with an empty value both give "", so a caller cannot tell them
    // apart. "tt=19" checks that the whole key is compared, and "a&t=4&" that a part without '='
    // and a trailing '&' do not stop the search.
    const Case cases[] = {
        {"t=19", "19"}, {"x=1&t=19", "19"}, {"t=19&t=2", "19"}, {"tt=19", ""},
        {"t=", ""},     {"", ""},           {"a&t=4&", "4"},    {"t", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameServer::QueryValue(c.query, "t"), c.expected) << c.query;
}

TEST(GameServer, AnswersTheGamesHttpClientAndLogsEachRequest) {
    // Created first: the game's connections close before the server stops.
    servertest::ServerFixture http(servertest::TestLimits(), 3600);
    ASSERT_GT(http.port(), 0);
    engine::testing::World world;
    // The callbacks below write to these by reference, so they must stay alive until the requests
    // are finished; an empty optional means that no result has come yet.
    std::optional<HttpResult> time, other, missing;

    auto& client = Runtime::current().GetSystem<HttpClient>();
    const HttpHeaders json = {{"Content-Type", "application/json"}};
    const auto before = Clock::now();
    // The body is a single zero byte, built by count because a string made from the literal "\0"
    // would be empty.
    client.Post(http.Url("/UserRequests.php?t=19"), std::string(1, '\0'), json, 2.0f,
                [&](const HttpResult& r) { time = r; });
    client.Post(http.Url("/GameRequest.php?t=2"), "{}", json, 2.0f,
                [&](const HttpResult& r) { other = r; });
    client.Post(http.Url("/nowhere"), "{}", json, 2.0f, [&](const HttpResult& r) { missing = r; });
    // Waits for the three results together, as their order of arrival is not fixed.
    ASSERT_TRUE(testnet::RunFramesUntil(world, [&] { return time && other && missing; }));

    ASSERT_EQ(time->kind, HttpResultKind::Ok) << time->error;
    const auto parsed = ParseUtc(ServerTimeOf(time->body));
    ASSERT_TRUE(parsed) << time->body;
    const double ahead = std::chrono::duration<double>(*parsed - before).count();
    EXPECT_GT(ahead, 3600 - 1.5);
    EXPECT_LT(ahead, 3600 + 3.0);

    // The client counts a result of -1 as Ok because the HTTP status is 200; the unknown path is
    // reported as an HttpError with its 404.
    EXPECT_EQ(other->kind, HttpResultKind::Ok);
    EXPECT_EQ(other->body, "{\"result\":-1}");
    EXPECT_EQ(missing->kind, HttpResultKind::HttpError);
    EXPECT_EQ(missing->status, 404);

    const auto entries = http.WaitForEntries(3);
    // Sorted storage makes the comparison independent of the order in which the workers log. A
    // multiset also keeps duplicates, so a request logged twice would fail the test.
    std::multiset<std::string> logged;
    for (const RequestLogEntry& e : entries)
        logged.insert(e.method + " " + e.target + " " + std::to_string(e.status));
    EXPECT_EQ(logged, (std::multiset<std::string>{"POST /UserRequests.php?t=19 200",
                                                  "POST /GameRequest.php?t=2 200",
                                                  "POST /nowhere 404"}));
}

TEST(ServerOptions, ReadsEachOptionInBothForms) {
    ServerOptions o;
    std::string error;
    // An empty argument list succeeds and leaves the defaults, which these checks pin.
    ASSERT_TRUE(ParseServerOptions({}, o, error));
    EXPECT_EQ(o.host, "127.0.0.1");
    EXPECT_EQ(o.port, 8080);
    EXPECT_EQ(o.clockOffsetSeconds, 0);
    EXPECT_FALSE(o.help);

    // Mixes "--name value" with "--name=value". The offset also shows that a value may begin with
    // '-' without being taken for an option.
    ASSERT_TRUE(ParseServerOptions({"--port", "9000", "--host=0.0.0.0", "--clock-offset", "-86400.5"},
                                   o, error))
        << error;
    EXPECT_EQ(o.port, 9000);
    EXPECT_EQ(o.host, "0.0.0.0");
    EXPECT_DOUBLE_EQ(o.clockOffsetSeconds, -86400.5);

    ServerOptions h;
    // Port 0 is valid and asks the system for a free port. Asking for help is no parse error: the
    // call succeeds and sets a flag for the caller to act on.
    ASSERT_TRUE(ParseServerOptions({"--port=0", "-h"}, h, error));
    EXPECT_EQ(h.port, 0);
    EXPECT_TRUE(h.help);
}

TEST(ServerOptions, RejectsValuesOutOfTheirRanges) {
    struct Case {
        std::vector<std::string> args;
        const char* message;  // part of the error
    };
    // Numbers must use the whole text: "80x" and " 5" are refused, though strtod would skip the
    // space and stop at the letter. "inf" and "nan" are refused as well, although strtod reads
    // them. The offset -3155760001 is one second beyond 36525 days of 86400 seconds.
    const Case cases[] = {
        {{"--port"}, "--port needs a value"},
        {{"--port", "http"}, "--port needs a whole number from 0 to 65535, not 'http'"},
        {{"--port", "65536"}, "from 0 to 65535"},
        {{"--port", "-1"}, "from 0 to 65535"},
        {{"--port", "80x"}, "not '80x'"},
        {{"--host", ""}, "--host needs an address"},
        {{"--clock-offset", "soon"}, "--clock-offset needs a number of seconds"},
        {{"--clock-offset", "inf"}, "not 'inf'"},
        {{"--clock-offset", "nan"}, "not 'nan'"},
        // Past the clock's range the reported year was garbage (1734): refused instead.
        {{"--clock-offset", "1e19"}, "from -3.15576e+09 to 3.15576e+09, not '1e19'"},
        {{"--clock-offset=-3155760001"}, "not '-3155760001'"},
        {{"--threads", "0"}, "--threads needs a whole number from 1 to 256"},
        {{"--threads", "100000"}, "from 1 to 256"},
        {{"--max-body-bytes", "0"}, "--max-body-bytes needs a whole number from 1 to 16777216"},
        {{"--max-connections", "9999999999999999999999"}, "--max-connections"},
        {{"--request-timeout", "0"}, "--request-timeout needs a number of seconds from 0.05 to 300"},
        {{"--idle-timeout", "-5"}, "--idle-timeout"},
        {{"--write-timeout", " 5"}, "--write-timeout"},
        {{"--keep-alive-requests", "1.5"}, "--keep-alive-requests"},
        {{"--verbose"}, "unknown option '--verbose'"},
        {{"8080"}, "unknown option '8080'"},
        {{"--help=yes"}, "--help takes no value"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so an earlier message cannot satisfy a later search.
        ServerOptions o;
        std::string error;
        EXPECT_FALSE(ParseServerOptions(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << c.args[0] << ": " << error;
    }
}

TEST(ServerOptions, LimitsAndAddressComeFromTheEnvironmentUnlessGivenOnTheCommandLine) {
    const std::map<std::string, std::string> env = {
        {"SPEEDWAY_SERVER_HOST", "0.0.0.0"},       {"SPEEDWAY_SERVER_PORT", "9100"},
        {"SPEEDWAY_SERVER_THREADS", "12"},         {"SPEEDWAY_SERVER_MAX_BODY_BYTES", "4096"},
        {"SPEEDWAY_SERVER_REQUEST_TIMEOUT", "2.5"}, {"SPEEDWAY_SERVER_IDLE_TIMEOUT", "30"},
        {"SPEEDWAY_SERVER_MAX_CONNECTIONS", "50"}, {"SPEEDWAY_SERVER_KEEP_ALIVE_REQUESTS", "7"},
        {"SPEEDWAY_SERVER_WRITE_TIMEOUT", "1"},    {"SPEEDWAY_SERVER_CLOCK_OFFSET", "60"},
    };
    // Stands in for the process environment, so the test neither reads nor changes real variables.
    const ServerEnvironment lookup = [&](const std::string& name) -> std::optional<std::string> {
        auto it = env.find(name);
        return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    ServerOptions o;
    std::string error;
    // The port is set in both places and the argument must win, 9200 over 9100; likewise 3 threads
    // over 12. The other values have no argument and must come from the map.
    ASSERT_TRUE(ParseServerOptions({"--port", "9200", "--threads=3"}, o, error, lookup)) << error;
    EXPECT_EQ(o.host, "0.0.0.0");
    EXPECT_EQ(o.port, 9200);  // the command line wins
    EXPECT_EQ(o.limits.threads, 3);
    EXPECT_EQ(o.limits.http.maxBodyBytes, 4096u);
    EXPECT_DOUBLE_EQ(o.limits.requestTimeoutSeconds, 2.5);
    EXPECT_DOUBLE_EQ(o.limits.idleTimeoutSeconds, 30);
    EXPECT_DOUBLE_EQ(o.limits.writeTimeoutSeconds, 1);
    EXPECT_EQ(o.limits.maxConnections, 50);
    EXPECT_EQ(o.limits.keepAliveRequests, 7);
    EXPECT_DOUBLE_EQ(o.clockOffsetSeconds, 60);

    // A bad variable is refused by its name, even when the option would override it.
    const ServerEnvironment bad = [](const std::string& name) -> std::optional<std::string> {
        // The variable is out of range while the argument in the call below is valid, so success
        // would mean that the variable had been skipped unchecked.
        if (name == "SPEEDWAY_SERVER_CLOCK_OFFSET") return "1e19";
        return std::nullopt;
    };
    ServerOptions b;
    EXPECT_FALSE(ParseServerOptions({"--clock-offset", "0"}, b, error, bad));
    // rfind with position 0 can match just at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind("SPEEDWAY_SERVER_CLOCK_OFFSET needs", 0), 0u) << error;
}

}  // namespace
