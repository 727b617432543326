/*
 * Walks the arguments once and writes each accepted value straight into the caller's options. Each
 * value is checked before it is stored, and parsing stops at the first mistake, so a false result
 * can leave earlier options already changed. Options that are not named keep what the caller
 * passed in, and a repeated one takes its last value.
 */
#include "content/server/ServerOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// from_chars skips no spaces and takes no plus sign. The end check refuses leftovers: "80x" reads
// as 80 but stops before the x.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty();
}

// strtod reads "inf", "nan" and turns 1e999 into infinity, which isfinite then refuses.
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace

bool ParseServerOptions(const std::vector<std::string>& args, ServerOptions& options,
                        std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasValue = false;
        // Only names starting with "--" are split, so "-h=1" stays whole and ends as an unknown
        // option.
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        if (name == "--help" || name == "-h") {
            if (hasValue) {
                error = "--help takes no value";
                return false;
            }
            // Parsing goes on after --help, so a later bad argument still fails the call.
            options.help = true;
            continue;
        }
        if (name != "--port" && name != "--host" && name != "--clock-offset") {
            error = "unknown option '" + args[i] + "'";
            return false;
        }
        if (!hasValue) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            // The next argument is taken as it stands, even with a leading dash, which lets
            // "--clock-offset -30" work. Moving i keeps it from being read as an option.
            value = args[++i];
        }
        if (name == "--port") {
            int port = 0;
            if (!ParseInt(value, port) || port < 0 || port > 65535) {
                error = "--port needs a number from 0 to 65535, not '" + value + "'";
                return false;
            }
            options.port = port;
        } else if (name == "--host") {
            if (value.empty()) {
                error = "--host needs an address";
                return false;
            }
            options.host = value;
        } else {
            double offset = 0;
            if (!ParseDouble(value, offset)) {
                error = "--clock-offset needs a number of seconds, not '" + value + "'";
                return false;
            }
            options.clockOffsetSeconds = offset;
        }
    }
    return true;
}

std::string ServerUsage() {
    return "usage: speedway-server [--host H] [--port P] [--clock-offset SECONDS] [--help]\n"
           "  --host H                address to listen on (default 127.0.0.1)\n"
           "  --port P                port to listen on (default 8080; 0 picks a free one)\n"
           "  --clock-offset SECONDS  shift the reported server time (may be negative)\n"
           "Answers POST /UserRequests.php?t=19 with the server time; stops on Ctrl-C or "
           "SIGTERM.\n";
}
