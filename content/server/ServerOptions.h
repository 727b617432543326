// Command line of speedway-server.
#pragma once
#include <string>
#include <vector>

struct ServerOptions {
    std::string host = "127.0.0.1";  // loopback unless asked otherwise
    int port = 8080;                 // 0: any free port (the chosen one is printed)
    double clockOffsetSeconds = 0;   // added to the reported server time
    bool help = false;
};

// Reads "--port P", "--host H", "--clock-offset SECONDS" (each also as --name=value) and
// "--help"/"-h" from the arguments after the program name. False with `error` set on an
// unknown option, a missing value or a bad number.
bool ParseServerOptions(const std::vector<std::string>& args, ServerOptions& options,
                        std::string& error);

std::string ServerUsage();
