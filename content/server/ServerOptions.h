// Command line and environment of speedway-server. Every option has an environment
// variable, SPEEDWAY_SERVER_ and its name in capitals ("--max-body-bytes" is
// SPEEDWAY_SERVER_MAX_BODY_BYTES), so that each instance behind a load balancer can be set
// up by its environment; an option given on the command line wins over its variable. Every
// value is checked against its range.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/server/BoundedHttpServer.h"

struct ServerOptions {
    std::string host = "127.0.0.1";  // loopback unless asked otherwise
    int port = 8080;                 // 0: any free port (the chosen one is printed)
    double clockOffsetSeconds = 0;   // added to the reported server time
    HttpServerLimits limits;
    bool help = false;
};

// Looks up one environment variable; nullopt when it is not set.
using ServerEnvironment = std::function<std::optional<std::string>(const std::string& name)>;
// The process's environment.
ServerEnvironment ProcessEnvironment();

// Reads the environment (when given), then "--name VALUE" or "--name=VALUE" for each option
// and "--help"/"-h" from the arguments after the program name. False with `error` naming the
// option or variable and its range on an unknown option, a missing value or a value out of
// range; `options` is then partly set and not to be used.
bool ParseServerOptions(const std::vector<std::string>& args, ServerOptions& options,
                        std::string& error, const ServerEnvironment& environment = {});

std::string ServerUsage();
