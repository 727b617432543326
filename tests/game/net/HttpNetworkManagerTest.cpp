/*
 * Puts the game's HTTP clients in front of a loopback server whose answers the tests script, and
 * checks addresses, order, retries, time-outs and how answers are judged. The manager works
 * through a queue with one request in flight and a second attempt after a failure; the direct
 * requester sends without a queue and tries once. Tests hand over a request and then run frames
 * until its receiver has been called. The server handles requests on threads of its own, so its
 * scripts and its record of hits are shared under a lock.
 */
#include "game/net/HttpNetworkManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "game/core/GameSettings.h"
#include "game/net/ConnectionTracker.h"
#include "game/net/LittleHttpNetworkRequester.h"
#include "tests/engine/net/NetTestSupport.h"

namespace {

using testnet::RunFramesUntil;

// What the server saw of one request.
struct Hit {
    // The path without its query, starting with a slash.
    std::string path;
    // The value of the query parameter "t" as text, which tells the requests to one script apart.
    std::string type;
    std::string body;
    std::string contentType;
};

// A loopback server with the game's two scripts; each "t" answers as the test scripts it.
class ScriptedServer {
public:
    // A scripted answer starts out as status 200 with an empty body, unlike the "{}" sent when
    // nothing was scripted.
    struct Answer {
        int status = 200;
        std::string body;
        int holdMs = 0;  // answer this late
    };

    ScriptedServer() {
        // Runs on a thread of the server while the test runs frames on its own, so the shared
        // members are touched only under the lock.
        auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            Answer answer;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Recorded before the answer is held back, so a test can see that a request has
                // arrived while its answer is still outstanding.
                hits_.push_back({req.path, req.get_param_value("t"), req.body,
                                 req.get_header_value("Content-Type")});
                // The key is path and query together, such as "/UserRequests.php?t=19", in the
                // form that Script stores. An address without a script gets status 200 and an
                // empty object.
                if (auto it = answers_.find(req.path + "?t=" + req.get_param_value("t"));
                    it != answers_.end())
                    answer = it->second;
                else
                    answer = {200, "{}"};
            }
            // Waits after the lock is released, using the copy of the answer. Waiting under the
            // lock would block Script and hits in the test's thread for the whole delay.
            if (answer.holdMs > 0) server_.HoldFor(std::chrono::milliseconds(answer.holdMs));
            res.status = answer.status;
            res.set_content(answer.body, "application/json");
        };
        // Both scripts share one handler. The path in the key keeps them apart, since the same
        // value of "t" occurs under both.
        server_.server().Post("/UserRequests.php", handle);
        server_.server().Post("/GameRequest.php", handle);
        EXPECT_TRUE(server_.Start());
    }

    // Takes the address without its leading slash, which is how HttpEndpointPath gives it. A
    // second call for the same address replaces the answer for later requests; one that is already
    // being held keeps the answer it picked.
    void Script(const std::string& pathAndQuery, Answer answer) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_["/" + pathAndQuery] = std::move(answer);
    }
    // Returns a copy, so the caller can go through it without the lock while more requests come
    // in.
    std::vector<Hit> hits() {
        std::lock_guard<std::mutex> lock(mutex_);
        return hits_;
    }
    size_t hitCount() { return hits().size(); }
    // Ends with a slash, because the manager's addresses are made by appending the script's name
    // to it.
    std::string BaseUrl() const { return server_.Url("/"); }

private:
    testnet::LoopbackServer server_;
    std::mutex mutex_;
    std::vector<Hit> hits_;
    std::map<std::string, Answer> answers_;
};

struct Received {
    HttpResponse response;
    // Stays 0 when the receiver was made without a server to ask.
    size_t serverHitsWhenCalled = 0;
};

// Records every answer and how many requests the server had seen at that moment.
class Receiver : public INetworkReciver {
public:
    explicit Receiver(ScriptedServer* server = nullptr) : server_(server) {}
    std::vector<Received> received;
    void OnMessageReceived(const HttpResponse& response) override {
        received.push_back({response, server_ ? server_->hitCount() : 0});
    }

private:
    ScriptedServer* server_;
};

class HttpNetworkManagerTest : public ::testing::Test {
protected:
    // The address has to be in the settings before the manager is first asked for, because it
    // takes its server URL from there.
    void SetUp() override {
        GameSettings::ResetForTests();
        GameSettings::Override(GameSettings::ServerUrlKey, server.BaseUrl());
    }
    // Removes the override again, so that later tests do not point at a server that has stopped.
    void TearDown() override { GameSettings::ResetForTests(); }

    // Asked for at each use and not stored in the fixture, so the first request for the manager
    // comes after SetUp has put the address in place.
    HttpNetworkManager& manager() { return *HttpNetworkManager::instance(); }

    // The server outlives the world: curl's kept-alive connections close with the world,
    // so stopping the server does not wait for them.
    ScriptedServer server;
    engine::testing::World world;
};

// A closed port on loopback: a server that was there and has gone.
std::string ClosedLoopbackUrl() {
    testnet::LoopbackServer gone;
    EXPECT_TRUE(gone.Start());
    // Read while the server is up and kept after it stops, which leaves a well-formed address
    // where nothing listens.
    const std::string url = gone.Url("/");
    gone.Stop();
    return url;
}

TEST_F(HttpNetworkManagerTest, AddressesFollowTheEndpointTable) {
    EXPECT_EQ(manager().serverUrl, server.BaseUrl());
    EXPECT_EQ(manager().AddressOf(HttpRequestType::GetServerTime),
              server.BaseUrl() + "UserRequests.php?t=19");
    EXPECT_EQ(manager().AddressOf(HttpRequestType::SaveUserPreferences),
              server.BaseUrl() + "UserRequests.php?t=4");
    // The numbers count separately for each script: 2 means RankGameWon here, but Login in
    // UserRequests.php.
    EXPECT_EQ(manager().AddressOf(HttpRequestType::RankGameWon),
              server.BaseUrl() + "GameRequest.php?t=2");
    // A type without an endpoint gives the bare server URL. That holds for Error and for numbers
    // on either side of the enumeration, so the lookup has to check both ends of its range.
    EXPECT_EQ(manager().AddressOf(HttpRequestType::Error), server.BaseUrl());
    EXPECT_EQ(manager().AddressOf(static_cast<HttpRequestType>(42)), server.BaseUrl());
    EXPECT_EQ(manager().AddressOf(static_cast<HttpRequestType>(-1)), server.BaseUrl());
}

TEST_F(HttpNetworkManagerTest, RequestsGoOneAfterAnotherInQueueOrder) {
    Receiver receiver(&server);
    manager().HttpRequest(::HttpRequest(&receiver, HttpRequestType::Register, "{\"n\":1}"));
    manager().HttpRequest(::HttpRequest(&receiver, HttpRequestType::Login));
    manager().HttpRequest(::HttpRequest(&receiver, HttpRequestType::RankGameStarted, "{\"n\":3}"));
    // No frame has run yet: the first request goes into service as soon as it is handed over and
    // counts along with the waiting ones.
    EXPECT_EQ(manager().GetRequestsNumber(), 3) << "one served, two queued";

    ASSERT_TRUE(RunFramesUntil(world, [&] { return receiver.received.size() == 3; }));
    // Each request reached the server only after the one before had been answered.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(receiver.received[i].serverHitsWhenCalled, i + 1);
    EXPECT_EQ(receiver.received[0].response.requestType, HttpRequestType::Register);
    EXPECT_EQ(receiver.received[1].response.requestType, HttpRequestType::Login);
    EXPECT_EQ(receiver.received[2].response.requestType, HttpRequestType::RankGameStarted);
    EXPECT_EQ(manager().GetRequestsNumber(), 0);

    const std::vector<Hit> hits = server.hits();
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].path, "/UserRequests.php");
    EXPECT_EQ(hits[0].type, "1");
    EXPECT_EQ(hits[0].body, "{\"n\":1}");
    EXPECT_EQ(hits[0].contentType, "application/json");
    EXPECT_EQ(hits[1].type, "2");
    EXPECT_EQ(hits[1].body, std::string(1, '\0')) << "an empty body goes as one zero byte";
    EXPECT_EQ(hits[2].path, "/GameRequest.php");
    // The same "t" as the first request; only the path tells Register and RankGameStarted apart.
    EXPECT_EQ(hits[2].type, "1");

    EXPECT_TRUE(world.log().Contains(
        engine::LogLevel::Info,
        "URL: " + server.BaseUrl() + "UserRequests.php?t=1 Request: {\"n\":1}  Response: {}"));
    // The log shows the data as it was handed in. For Login that is nothing at all, so the space
    // after "Request:" and the two before "Response:" stand together, with no sign of the zero
    // byte that was sent.
    EXPECT_TRUE(world.log().Contains(
        engine::LogLevel::Info,
        "URL: " + server.BaseUrl() + "UserRequests.php?t=2 Request:   Response: {}"));
}

TEST_F(HttpNetworkManagerTest, OneRequestInFlightCountsAsOne) {
    // Held for 300 ms, so that the request is still unanswered when the checks after three frames
    // look at it.
    server.Script("UserRequests.php?t=19", {200, "{}", 300});
    Receiver receiver;
    manager().HttpRequest(::HttpRequest(&receiver, HttpRequestType::GetServerTime));
    world.RunFrames(3);
    EXPECT_TRUE(manager().isRequestServed);
    // The request leaves the queue when its service begins. The number is therefore the length of
    // the queue plus one for the request being served, here 0 + 1.
    EXPECT_TRUE(manager().requests.empty());
    EXPECT_EQ(manager().GetRequestsNumber(), 1);
    ASSERT_TRUE(RunFramesUntil(world, [&] { return receiver.received.size() == 1; }));
    EXPECT_EQ(manager().GetRequestsNumber(), 0);
}

// One scripted answer with what the manager should make of it, from the number of attempts up to
// the error type the game sees.
struct AnswerCase {
    const char* name;
    HttpRequestType type;
    ScriptedServer::Answer answer;
    // How many requests the server should see: 2 when the first attempt fails and is repeated.
    size_t attempts;
    // How the exchange itself went. It stays Ok for an answer with status 200, whatever its body
    // says.
    HttpResponseResult result;
    std::string data;
    bool isError;
    // The "result" number in the body: 0 when the object has none, and -1 when there is no usable
    // object or the value is not a number.
    int dataError;
    // The verdict with the body taken into account, so a response whose result is Ok can still be
    // an HttpError here.
    HttpResponseResult errorType;
};

TEST_F(HttpNetworkManagerTest, AnswersAndTheirChecks) {
    // Only the failed status is tried again; a body that cannot be used is delivered after one
    // attempt. The 500 answer also loses its body: it carries a 5, yet the data is empty and the
    // number read is -1. Among readable results a negative one is an error and a positive one,
    // such as 7, is not. The cases use different request types, so no answer replaces that of
    // another.
    const std::vector<AnswerCase> cases = {
        {"empty object",
         HttpRequestType::Register,
         {200, "{}"},
         1,
         HttpResponseResult::Ok,
         "{}",
         false,
         0,
         HttpResponseResult::Ok},
        {"server time",
         HttpRequestType::GetServerTime,
         {200, "{\"server_time\":\"2026-12-23T04:30:00Z\"}"},
         1,
         HttpResponseResult::Ok,
         "{\"server_time\":\"2026-12-23T04:30:00Z\"}",
         false,
         0,
         HttpResponseResult::Ok},
        {"empty body",
         HttpRequestType::Login,
         {200, ""},
         1,
         HttpResponseResult::Ok,
         "",
         true,
         -1,
         HttpResponseResult::HttpError},
        {"server-reported error",
         HttpRequestType::SetFacebookId,
         {200, "{\"result\":-1}"},
         1,
         HttpResponseResult::Ok,
         "{\"result\":-1}",
         true,
         -1,
         HttpResponseResult::HttpError},
        {"positive result",
         HttpRequestType::UpdateUserName,
         {200, "{\"result\":7}"},
         1,
         HttpResponseResult::Ok,
         "{\"result\":7}",
         false,
         7,
         HttpResponseResult::Ok},
        {"status 500",
         HttpRequestType::SaveUserPreferences,
         {500, "{\"result\":5}"},
         2,
         HttpResponseResult::HttpError,
         "",
         true,
         -1,
         HttpResponseResult::HttpError},
        {"not JSON",
         HttpRequestType::SaveProgress,
         {200, "<html>Bad gateway</html>"},
         1,
         HttpResponseResult::Ok,
         "<html>Bad gateway</html>",
         true,
         -1,
         HttpResponseResult::HttpError},
        {"JSON but not an object",
         HttpRequestType::RegisterDevice,
         {200, "[1,2]"},
         1,
         HttpResponseResult::Ok,
         "[1,2]",
         true,
         -1,
         HttpResponseResult::HttpError},
        {"result not a number",
         HttpRequestType::GetRanksRanges,
         {200, "{\"result\":\"-1\"}"},
         1,
         HttpResponseResult::Ok,
         "{\"result\":\"-1\"}",
         true,
         -1,
         HttpResponseResult::HttpError},
    };
    for (const AnswerCase& c : cases) {
        // Path and query in one, ready to be used as the address for Script.
        const std::string path(HttpEndpointPath(c.type));
        server.Script(path, c.answer);
        // The server's hits add up over all the cases, so the attempts of one case are the
        // difference from here.
        const size_t before = server.hitCount();
        // The request carries a pointer to this receiver, which therefore has to live until the
        // answer is in; the wait below sees to that.
        Receiver receiver;
        manager().HttpRequest(::HttpRequest(&receiver, c.type));
        ASSERT_TRUE(RunFramesUntil(world, [&] { return !receiver.received.empty(); })) << c.name;
        const HttpResponse& r = receiver.received[0].response;
        EXPECT_EQ(server.hitCount() - before, c.attempts) << c.name;
        EXPECT_EQ(r.requestType, c.type) << c.name;
        EXPECT_EQ(r.result, c.result) << c.name;
        EXPECT_EQ(r.data, c.data) << c.name;
        EXPECT_EQ(r.IsError(), c.isError) << c.name;
        EXPECT_EQ(r.GetDataError().result, c.dataError) << c.name;
        EXPECT_EQ(r.GetErrorType(), c.errorType) << c.name;
    }
    // The warning names the request type and quotes the body, which is what makes a wrong answer
    // traceable in the log.
    EXPECT_TRUE(
        world.log().ContainsSubstring("HttpResponse: the answer to SaveProgress is not a JSON "
                                      "object: '<html>Bad gateway</html>'"));
}

TEST_F(HttpNetworkManagerTest, UnreachableServerMakesTwoAttemptsThenNetworkError) {
    // Addresses are built from this field, so changing it redirects the requests made afterwards.
    manager().serverUrl = ClosedLoopbackUrl();
    Receiver receiver;
    manager().HttpRequest(::HttpRequest(&receiver, HttpRequestType::GetServerTime));
    ASSERT_TRUE(RunFramesUntil(world, [&] { return !receiver.received.empty(); }));
    const HttpResponse& r = receiver.received[0].response;
    EXPECT_EQ(r.result, HttpResponseResult::NetworkError);
    EXPECT_EQ(r.data, "");
    EXPECT_TRUE(r.IsError());
    EXPECT_EQ(r.GetErrorType(), HttpResponseResult::NetworkError);
}

// A server that is down while the device is online is the server's problem (HttpError);
// only an offline device makes it a NetworkError, whatever the answer was.
TEST_F(HttpNetworkManagerTest, TheErrorTypeOfAnUnansweredRequestFollowsTheDevicesReachability) {
    manager().serverUrl = ClosedLoopbackUrl();
    Receiver receiver;
    manager().HttpRequest(::HttpRequest(&receiver, HttpRequestType::GetServerTime));
    ASSERT_TRUE(RunFramesUntil(world, [&] { return !receiver.received.empty(); }));
    // Held by reference, as the same response is asked for its error type again after each change
    // in the tracker. The type is worked out at the call and not stored with the answer.
    const HttpResponse& down = receiver.received[0].response;
    ASSERT_EQ(down.result, HttpResponseResult::NetworkError);
    HttpResponse answered;  // a server error answer
    answered.result = HttpResponseResult::Ok;
    answered.data = R"({"result":-3})";

    ConnectionTracker* tracker = ConnectionTracker::instance();
    tracker->time = 1e9f;  // no checks of its own: its findings are scripted below
    // No value is a third state beside reachable and not reachable. Until a check has finished,
    // the error type simply follows the response's own result.
    EXPECT_EQ(ConnectionTracker::DeviceReachable(), std::nullopt);
    EXPECT_EQ(down.GetErrorType(), HttpResponseResult::NetworkError);  // no finding yet

    // One successful check is enough to count the device as online, and the same unanswered
    // request is now put down to the server.
    tracker->OnConnectionResult(true);
    EXPECT_EQ(down.GetErrorType(), HttpResponseResult::HttpError);
    EXPECT_EQ(answered.GetErrorType(), HttpResponseResult::HttpError);

    tracker->OnConnectionResult(false);
    tracker->OnConnectionResult(false);  // two failed checks turn it off
    ASSERT_EQ(ConnectionTracker::DeviceReachable(), false);
    EXPECT_EQ(down.GetErrorType(), HttpResponseResult::NetworkError);
    EXPECT_EQ(answered.GetErrorType(), HttpResponseResult::NetworkError);
}

TEST_F(HttpNetworkManagerTest, SlowAnswerTimesOutOnEachOfTwoAttempts) {
    // Pins the normal settings, as the next lines shorten the time-out and the rest of the test no
    // longer shows them.
    EXPECT_EQ(manager().timeout, 3);
    EXPECT_EQ(manager().maxAttempts, 2);
    manager().timeout = 1;  // the rule is the same at 3 s; the test waits less
    // The delay of 2.5 s is longer than the time-out of 1 s, so neither attempt can get its answer
    // in time.
    server.Script("UserRequests.php?t=19", {200, "{}", 2500});
    Receiver receiver;
    // Measures real time with a clock that cannot jump, because the server holds its answers in
    // real time and not in frames.
    const auto start = std::chrono::steady_clock::now();
    manager().HttpRequest(::HttpRequest(&receiver, HttpRequestType::GetServerTime));
    ASSERT_TRUE(RunFramesUntil(
        world, [&] { return !receiver.received.empty(); }, 10.0));
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(server.hitCount(), 2u);
    // Two time-outs of 1 s make about 2 s, and the lower limit leaves a little room for rounding.
    // Sitting out both slow answers would take 5 s and break the upper limit.
    EXPECT_GE(wall, 1.9);
    EXPECT_LT(wall, 4.0) << "each attempt ends at its time-out, not at the slow answer";
    EXPECT_EQ(receiver.received[0].response.result, HttpResponseResult::NetworkError);
    EXPECT_EQ(receiver.received[0].response.GetErrorType(), HttpResponseResult::NetworkError);
}

TEST_F(HttpNetworkManagerTest, RetryAfterAFailedFirstAttemptDeliversTheSecondAnswer) {
    // The first attempt times out, the second is answered at once.
    manager().timeout = 1;
    // Held for longer than the time-out, so the first attempt fails although the server did
    // receive it.
    server.Script("UserRequests.php?t=1", {200, "{}", 1500});
    Receiver receiver(&server);
    manager().HttpRequest(::HttpRequest(&receiver, HttpRequestType::Register));
    // Waits until the first attempt has arrived. The server records a hit and picks its answer
    // under one lock, so the new script below can only reach the second attempt.
    ASSERT_TRUE(RunFramesUntil(world, [&] { return server.hitCount() == 1; }));
    server.Script("UserRequests.php?t=1", {200, "{\"result\":1}"});
    ASSERT_TRUE(RunFramesUntil(
        world, [&] { return !receiver.received.empty(); }, 5.0));
    EXPECT_EQ(server.hitCount(), 2u);
    EXPECT_EQ(receiver.received[0].response.result, HttpResponseResult::Ok);
    // The text of the second script; the "{}" held back for the first attempt must not be the one
    // delivered.
    EXPECT_EQ(receiver.received[0].response.data, "{\"result\":1}");
}

TEST_F(HttpNetworkManagerTest, ReceiverThatQueuesAgainIsServedAfterItsCall) {
    // The timer service queues its next request from inside its answer.
    class Requeue : public INetworkReciver {
    public:
        int calls = 0;
        void OnMessageReceived(const HttpResponse&) override {
            // The first and second calls queue another request and the third does not, which makes
            // three requests in all.
            if (++calls < 3)
                HttpNetworkManager::instance()->HttpRequest(
                    ::HttpRequest(this, HttpRequestType::GetServerTime));
        }
    } receiver;
    manager().HttpRequest(::HttpRequest(&receiver, HttpRequestType::GetServerTime));
    ASSERT_TRUE(RunFramesUntil(world, [&] { return receiver.calls == 3; }));
    EXPECT_EQ(server.hitCount(), 3u);
    // The receiver queues while its own answer is being delivered, so the count must come back to
    // 0 with nothing lost or left in service.
    EXPECT_EQ(manager().GetRequestsNumber(), 0);
}

// The sender counts by identity: two receivers that are otherwise alike make different requests.
// The data is compared as text, so "{}" and "{ }" differ although they mean the same JSON. Equal
// requests must also have equal hashes, or a hashed container would not find them.
TEST(HttpRequest, EqualityIsSenderTypeAndData) {
    engine::testing::World world;
    Receiver a, b;
    const ::HttpRequest r(&a, HttpRequestType::Login, "{}");
    EXPECT_EQ(r, ::HttpRequest(&a, HttpRequestType::Login, "{}"));
    EXPECT_EQ(r.Hash(), ::HttpRequest(&a, HttpRequestType::Login, "{}").Hash());
    EXPECT_FALSE(r == ::HttpRequest(&b, HttpRequestType::Login, "{}"));
    EXPECT_FALSE(r == ::HttpRequest(&a, HttpRequestType::Register, "{}"));
    EXPECT_FALSE(r == ::HttpRequest(&a, HttpRequestType::Login, "{ }"));
}

// ---- direct requests ------------------------------------------------------------------------

class LittleReceiver : public ILittleReceiver {
public:
    // Keeps every response, so that a second delivery for the same request would show.
    std::vector<LittleResponse> received;
    void OnMessageReceived(const LittleResponse& response) override {
        received.push_back(response);
    }
};

// Three requests run side by side, each with its own receiver: one answered, one refused with
// status 500 and one that reaches no server.
TEST_F(HttpNetworkManagerTest, DirectRequestsMakeOneAttemptEach) {
    server.Script("UserRequests.php?t=19", {200, "{\"server_time\":\"2026-12-23T04:30:00Z\"}"});
    server.Script("UserRequests.php?t=1", {500, "{}"});
    LittleReceiver ok, failed, unreachable;
    auto* requester = LittleHttpNetworkRequester::instance();
    requester->SendRequest({server.BaseUrl() + "UserRequests.php?t=19", std::nullopt, &ok});
    requester->SendRequest({server.BaseUrl() + "UserRequests.php?t=1", "{\"a\":1}", &failed});
    requester->SendRequest({ClosedLoopbackUrl() + "UserRequests.php?t=19", "", &unreachable});
    // The three may finish in any order, so the wait is for all of them and not for a particular
    // last one.
    ASSERT_TRUE(RunFramesUntil(world, [&] {
        return !ok.received.empty() && !failed.received.empty() && !unreachable.received.empty();
    }));
    // Gives a retry or a repeated delivery a few frames to show up before the counts are checked.
    world.RunFrames(5);

    ASSERT_EQ(ok.received.size(), 1u);
    EXPECT_TRUE(ok.received[0].result);
    EXPECT_EQ(ok.received[0].data, "{\"server_time\":\"2026-12-23T04:30:00Z\"}");
    EXPECT_EQ(ok.received[0].address, server.BaseUrl() + "UserRequests.php?t=19");
    EXPECT_EQ(ok.received[0].requestType, LittleRequestType::HttpRequest);

    ASSERT_EQ(failed.received.size(), 1u);
    EXPECT_FALSE(failed.received[0].result);
    // The data is optional and has no value after a failure, even though the server sent "{}"
    // along with its status 500.
    EXPECT_FALSE(failed.received[0].data);
    ASSERT_EQ(unreachable.received.size(), 1u);
    EXPECT_FALSE(unreachable.received[0].result);

    const std::vector<Hit> hits = server.hits();
    // The third request reaches no server, so two hits remain; a second attempt after the status
    // 500 would make it three.
    ASSERT_EQ(hits.size(), 2u) << "no retry";
    int withBody = 0;
    // The requests are not queued, so their order at the server is not fixed and each hit is
    // recognised by its type.
    for (const Hit& h : hits) {
        if (h.type == "1") {
            EXPECT_EQ(h.body, "{\"a\":1}");
            ++withBody;
        } else {
            // A request sent with no body at all arrives as one zero byte, just as the queued
            // manager sends an empty one.
            EXPECT_EQ(h.body, std::string(1, '\0'));
        }
        EXPECT_EQ(h.contentType, "application/json");
    }
    // Makes sure the loop did meet the request with a body; without this, its check could have
    // been passed over unnoticed.
    EXPECT_EQ(withBody, 1);
}

}  // namespace
