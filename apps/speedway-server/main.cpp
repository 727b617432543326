// speedway-server: the game server, answering the server-time request and a health check.
// Exit codes: 0 after SIGINT/SIGTERM or --help, 1 when it cannot listen, 2 on bad options.
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "content/server/BoundedHttpServer.h"
#include "content/server/GameServer.h"
#include "content/server/ServerOptions.h"
#include "engine/core/Debug.h"

int main(int argc, char** argv) {
    ServerOptions options;
    std::string error;
    if (!ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc), options, error,
                            ProcessEnvironment())) {
        std::fprintf(stderr, "speedway-server: %s\n%s", error.c_str(), ServerUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(ServerUsage().c_str(), stdout);
        return 0;
    }

    // The signals are taken by sigwait below; blocked before any thread exists so that none
    // of the server's threads receives them. A shell starts background jobs with SIGINT
    // ignored, and an ignored signal never reaches sigwait: restore the default first.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // One JSON line per request on stderr; whole lines, whichever thread writes them.
    static std::mutex logMutex;
    BoundedHttpServer server(options.limits, [](const RequestLogEntry& entry) {
        const std::string line = FormatRequestLog(entry, std::chrono::system_clock::now()) + "\n";
        std::lock_guard lock(logMutex);
        std::fwrite(line.data(), 1, line.size(), stderr);
    });
    // cpp-httplib would share the port with SO_REUSEPORT; a second server must fail instead.
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    const GameServer game(options.clockOffsetSeconds);
    game.Install(server);

    const int port = server.Bind(options.host, options.port);
    if (port <= 0) {
        std::fprintf(stderr, "speedway-server: cannot listen on %s:%d\n", options.host.c_str(),
                     options.port);
        return 1;
    }
    std::printf("listening on http://%s:%d/\n", options.host.c_str(), port);
    std::fflush(stdout);

    std::atomic<bool> stopping{false}, ended{false};
    std::thread listener([&] {
        server.listen_after_bind();
        ended = true;
        if (!stopping) kill(getpid(), SIGTERM);  // the accept loop ended on its own
    });

    int received = 0;
    sigwait(&stopSignals, &received);
    stopping = true;
    // stop() does nothing before the accept loop runs; an early signal must not be lost.
    while (!server.is_running() && !ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine::Debug::LogFormat("speedway-server stopping ({})", received == SIGINT ? "SIGINT" : "SIGTERM");
    server.stop();
    listener.join();
    return 0;
}
