// The game server's answers per second on loopback: clients that keep their connection
// (as ab -k does) against the floor of one new connection per request, alone and in a crowd
// larger than the worker pool. Kept-alive requests must be the faster of the two: before the
// server wrote each answer in one piece and read connections off the workers, they were
// about 30 times slower.
#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

#include "content/server/BoundedHttpServer.h"
#include "content/server/GameServer.h"
#include "tests/apps/server/RawHttp.h"

namespace {

// One server for every benchmark of the run, with the program's default limits.
class Server {
public:
    Server() {
        game_.Install(server_);
        port_ = server_.Bind("127.0.0.1", 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~Server() {
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }

private:
    GameServer game_;
    BoundedHttpServer server_;
    std::thread thread_;
    int port_ = 0;
};

Server& TheServer() {
    static Server server;
    return server;
}

void BM_KeptAliveRequest(benchmark::State& state) {
    auto conn = std::make_unique<rawhttp::Connection>(TheServer().port());
    for (auto _ : state) {
        const auto answer = conn->Send(rawhttp::kServerTime) ? conn->Read() : std::nullopt;
        if (!answer) {
            state.SkipWithError("no answer");
            break;
        }
        // Every --keep-alive-requests answers the server closes; open the next one as ab does.
        if (answer->header("connection") == "close")
            conn = std::make_unique<rawhttp::Connection>(TheServer().port());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_NewConnectionRequest(benchmark::State& state) {
    const std::string request = rawhttp::Post("/UserRequests.php?t=19", std::string(1, '\0'),
                                              "Connection: close\r\n");
    for (auto _ : state) {
        rawhttp::Connection conn(TheServer().port());
        if (!conn.Send(request) || !conn.Read()) {
            state.SkipWithError("no answer");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

// 32 clients: eight times the server's four workers.
BENCHMARK(BM_KeptAliveRequest)->Threads(1)->Threads(32)->UseRealTime();
BENCHMARK(BM_NewConnectionRequest)->Threads(1)->Threads(32)->UseRealTime();

BENCHMARK_MAIN();
