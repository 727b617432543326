/*
 * Fills a ServerOptions from environment variables and command-line arguments by way of one table
 * of options. ParseServerOptions reads the environment first and the arguments after it; both
 * passes hand each text to Apply, which checks it by the kind of range in the option's row and
 * gives the result to Store. Store picks the field by the option's name, so a new option needs a
 * row in kOptions and a branch in Store. The usage text is printed from the same table.
 */
#include "content/server/ServerOptions.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "content/server/GameServer.h"
#include "engine/platform/CommandLine.h"

namespace {

constexpr double kMaxClockOffset = GameServer::kMaxClockOffsetSeconds;

struct IntRange {
    long long min, max;
};
struct SecondsRange {
    double min, max;
};

// The kind of range also decides how Apply reads the text: as it stands, as a whole number or as
// decimal seconds.
struct OptionDef {
    std::string_view name;  // without the dashes
    std::string_view valueName;
    std::string_view help;
    std::variant<std::monostate, IntRange, SecondsRange> range;  // monostate: text
};

// The defaults named in the help are plain text. The real ones are the initial values in
// ServerOptions and its limits, so a changed default has to be changed in both places. The row
// count is part of the type and has to grow with a new row.
constexpr std::array<OptionDef, 10> kOptions{{
    {"host", "H", "address to listen on (default 127.0.0.1; 0.0.0.0 for every interface)", {}},
    {"port", "P", "port to listen on (default 8080; 0 picks a free one)", IntRange{0, 65535}},
    {"clock-offset", "SECONDS", "shift the reported server time (may be negative)",
     SecondsRange{-kMaxClockOffset, kMaxClockOffset}},
    {"threads", "N", "workers answering requests (default 4)", IntRange{1, 256}},
    {"max-connections", "N", "connections open at once; more get 503 (default 1024)",
     IntRange{1, 65536}},
    {"max-body-bytes", "N", "largest request body; larger ones get 413 (default 16384)",
     IntRange{1, 16 * 1024 * 1024}},
    {"request-timeout", "SECONDS", "time for a whole request to arrive; then 408 (default 5)",
     SecondsRange{0.05, 300}},
    {"idle-timeout", "SECONDS", "a kept-alive connection waits this long for more (default 5)",
     SecondsRange{0.05, 3600}},
    {"write-timeout", "SECONDS", "time for a client to take an answer (default 5)",
     SecondsRange{0.05, 300}},
    {"keep-alive-requests", "N", "requests on one connection before it closes (default 1000)",
     IntRange{1, 1000000}},
}};

// Taking 32 off an ASCII small letter gives its capital, 'p' (112) to 'P' (80), whatever the
// locale.
std::string EnvName(std::string_view option) {
    std::string out = "SPEEDWAY_SERVER_";
    for (char c : option) out += c == '-' ? '_' : static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return out;
}

std::optional<double> ParseSeconds(const std::string& text, SecondsRange r) {
    // strtod skips leading blanks by itself. On an empty text it stops at the start, which is also
    // the end, so the check below would let it through as 0.
    if (text.empty() || text.front() == ' ' || text.front() == '\t') return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The whole text must be used up, so "5s" is refused. strtod also reads "inf" and "nan"; NaN
    // needs its own check because it compares false with both ends of the range.
    if (end != text.c_str() + text.size() || !std::isfinite(v) || v < r.min || v > r.max)
        return std::nullopt;
    return v;
}

// The callers fill in the one argument that suits the option and pass 0 for the other numbers. The
// casts lose nothing, since Apply has already held the number to its range.
void Store(ServerOptions& o, std::string_view name, long long n, double seconds,
           const std::string& text) {
    HttpServerLimits& l = o.limits;
    if (name == "host") o.host = text;
    else if (name == "port") o.port = static_cast<int>(n);
    else if (name == "clock-offset") o.clockOffsetSeconds = seconds;
    else if (name == "threads") l.threads = static_cast<int>(n);
    else if (name == "max-connections") l.maxConnections = static_cast<int>(n);
    else if (name == "max-body-bytes") l.http.maxBodyBytes = static_cast<size_t>(n);
    else if (name == "request-timeout") l.requestTimeoutSeconds = seconds;
    else if (name == "idle-timeout") l.idleTimeoutSeconds = seconds;
    else if (name == "write-timeout") l.writeTimeoutSeconds = seconds;
    else if (name == "keep-alive-requests") l.keepAliveRequests = static_cast<int>(n);
}

// Checks `text` against the option's range and stores it; `source` names where it came from.
bool Apply(ServerOptions& o, const OptionDef& def, const std::string& text,
           const std::string& source, std::string& error) {
    // Text has no range, so the one check is that there is some. The message speaks of an address
    // because the host is the only text option.
    if (std::holds_alternative<std::monostate>(def.range)) {
        if (text.empty()) {
            error = source + " needs an address";
            return false;
        }
        Store(o, def.name, 0, 0, text);
        return true;
    }
    if (const auto* r = std::get_if<IntRange>(&def.range)) {
        const auto n = engine::CommandLine::ParseInteger(text, r->min, r->max);
        if (!n) {
            error = fmt::format("{} needs a whole number from {} to {}, not '{}'", source, r->min,
                                r->max, text);
            return false;
        }
        Store(o, def.name, *n, 0, text);
        return true;
    }
    const SecondsRange r = std::get<SecondsRange>(def.range);
    const auto v = ParseSeconds(text, r);
    if (!v) {
        // One message serves both for a text that is no number and for a number out of range. {:g}
        // prints the limits in short form, 0.05 and 300.
        error = fmt::format("{} needs a number of seconds from {:g} to {:g}, not '{}'", source,
                            r.min, r.max, text);
        return false;
    }
    Store(o, def.name, 0, *v, text);
    return true;
}

// The pointer leads into the constant table, so it stays valid for the whole run.
const OptionDef* Find(std::string_view name) {
    for (const OptionDef& d : kOptions)
        if (d.name == name) return &d;
    return nullptr;
}

}  // namespace

ServerEnvironment ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        // A variable set to nothing gives an empty text, not null, and goes on as a value; Apply
        // then refuses it for the host and for seconds.
        const char* v = std::getenv(name.c_str());
        if (!v) return std::nullopt;
        return std::string(v);
    };
}

// Store overwrites, so the later source wins, and of an option given twice the last one counts. A
// bad variable ends the parse even when an argument would have replaced it.
bool ParseServerOptions(const std::vector<std::string>& args, ServerOptions& options,
                        std::string& error, const ServerEnvironment& environment) {
    if (environment) {
        for (const OptionDef& def : kOptions) {
            const std::string var = EnvName(def.name);
            if (const auto value = environment(var))
                if (!Apply(options, def, *value, var, error)) return false;
        }
    }
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasValue = false;
        // The split is at the first '=', so "--host=a=b" gives the name "--host" and the value
        // "a=b".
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
            // Help does not end the parse: the arguments after it are still checked and can still
            // fail.
            options.help = true;
            continue;
        }
        const OptionDef* def = name.rfind("--", 0) == 0 ? Find(std::string_view(name).substr(2)) : nullptr;
        if (!def) {
            error = "unknown option '" + args[i] + "'";
            return false;
        }
        if (!hasValue) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            // The next argument is taken whatever it begins with, which lets "--clock-offset -30"
            // work.
            value = args[++i];
        }
        if (!Apply(options, *def, value, name, error)) return false;
    }
    return true;
}

std::string ServerUsage() {
    std::string out =
        "usage: speedway-server [options]\n"
        "Answers POST /UserRequests.php?t=19 with the server time and GET /health with\n"
        "{\"status\":\"ok\"}; logs one JSON line per request on stderr; stops on Ctrl-C or "
        "SIGTERM.\n";
    for (const OptionDef& d : kOptions) {
        // The option and its value name share a column of 28: "--max-connections N" has 19
        // characters and gets 9 spaces.
        const std::string left = fmt::format("--{} {}", d.name, d.valueName);
        out += fmt::format("  {:<28}{}\n", left, d.help);
    }
    out += "  --help                      show this text\n"
           "Each option can also be set by its environment variable: SPEEDWAY_SERVER_ and the\n"
           "name in capitals, e.g. SPEEDWAY_SERVER_PORT=8080; the command line wins.\n";
    return out;
}
