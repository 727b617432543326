// SIGINT and SIGTERM ask a program to stop, not kill it: the handler only notes the signal,
// and the main loop acts on it between frames (Application::Quit, so that the game saves as on
// any quit), which nothing inside a signal handler could do safely. A second signal while the
// first is still pending ends the process at once, as pressing Ctrl-C again should.
#pragma once

namespace engine {

struct StopSignals {
    // Takes over both signals, an inherited "ignore" included (shells start background jobs
    // with SIGINT ignored, and such a game could then not be stopped by it).
    static void Install();
    // The signal received and not yet acted on (SIGINT or SIGTERM), or 0.
    static int Pending();
    // The main loop has acted on it; a later signal is a new request.
    static void Clear();
    static const char* Name(int signal);
};

}  // namespace engine
