#include "engine/platform/StopSignals.h"

#include <signal.h>

namespace engine {

namespace {

volatile sig_atomic_t g_pending = 0;

void OnStopSignal(int sig) {
    if (g_pending != 0) {
        // Asked twice: the first request is stuck somewhere; end now, by the signal itself.
        signal(sig, SIG_DFL);
        raise(sig);
        return;
    }
    g_pending = sig;
}

}  // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignals::Pending() { return g_pending; }

void StopSignals::Clear() { g_pending = 0; }

const char* StopSignals::Name(int sig) {
    switch (sig) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "a signal";
    }
}

}  // namespace engine
