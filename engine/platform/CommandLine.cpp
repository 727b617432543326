/*
 * Reads the arguments once from left to right, checks each against the caller's specs, and stores
 * options in given_ and plain arguments in positionals_, both in order and with repeats. Has,
 * Value and Values then search given_. Names and values are copied, so the result does not depend
 * on the specs or arguments staying alive. After an error, what was read before it is still there,
 * so check ok() first.
 */
#include "engine/platform/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace engine {

namespace {

const OptionSpec* FindSpec(std::span<const OptionSpec> specs, std::string_view name) {
    for (const OptionSpec& s : specs)
        if (s.name == name) return &s;
    return nullptr;
}

const OptionSpec* FindShort(std::span<const OptionSpec> specs, char c) {
    // Options without a short name hold 0, which must not match.
    for (const OptionSpec& s : specs)
        if (s.shortName != 0 && s.shortName == c) return &s;
    return nullptr;
}

}  // namespace

CommandLine CommandLine::Parse(std::span<const OptionSpec> specs,
                               std::span<const std::string_view> args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--") {
            // Everything after "--" is plain, even text that starts with a dash.
            for (++i; i < args.size(); ++i) cl.positionals_.emplace_back(args[i]);
            break;
        }
        const OptionSpec* def = nullptr;
        // Tells "--name=", an empty value, from "--name", no value yet.
        std::optional<std::string_view> inlineValue;
        if (arg.starts_with("--")) {
            std::string_view body = arg.substr(2);
            // Splits at the first '=' only: "--set=a=b" is option "set" with value "a=b".
            if (size_t eq = body.find('='); eq != std::string_view::npos) {
                inlineValue = body.substr(eq + 1);
                body = body.substr(0, eq);
            }
            def = FindSpec(specs, body);
        } else if (arg.size() == 2 && arg[0] == '-' && arg[1] != '-') {
            // Exactly one letter: short flags cannot be joined, and "-n5" is an unknown option. A
            // lone "-" counts as a plain argument.
            def = FindShort(specs, arg[1]);
        } else if (arg.size() > 1 && arg[0] == '-') {
            def = nullptr;  // "-x…": an option we do not know
        } else {
            cl.positionals_.emplace_back(arg);
            continue;
        }
        if (!def) {
            cl.error_ = "unknown option '" + std::string(arg) + "'";
            return cl;
        }
        const std::string shown = "--" + std::string(def->name);
        if (def->valueName.empty()) {
            if (inlineValue) {
                cl.error_ = "option '" + shown + "' takes no value";
                return cl;
            }
            cl.given_.push_back({std::string(def->name), {}});
            continue;
        }
        // A value may start with one dash, so "--offset -5" works; one starting with "--" has to
        // be written with '='. Advancing i consumes the value, so the loop does not read it again
        // as an argument.
        if (!inlineValue) {
            // "--scene --headless" forgot the name; it does not load a scene "--headless".
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                cl.error_ = "option '" + shown + "' needs a value (" +
                            std::string(def->valueName) + ")";
                return cl;
            }
            inlineValue = args[++i];
        }
        cl.given_.push_back({std::string(def->name), std::string(*inlineValue)});
    }
    return cl;
}

CommandLine CommandLine::Parse(std::span<const OptionSpec> specs, int argc,
                               const char* const* argv) {
    // Starts at 1 to skip the program name.
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(specs, args);
}

bool CommandLine::Has(std::string_view name) const {
    return std::any_of(given_.begin(), given_.end(), [&](const Given& g) { return g.name == name; });
}

std::optional<std::string> CommandLine::Value(std::string_view name) const {
    // Searched from the back, so the last one given wins. A flag that was given yields an empty
    // string, not nullopt.
    for (auto it = given_.rbegin(); it != given_.rend(); ++it)
        if (it->name == name) return it->value;
    return std::nullopt;
}

std::vector<std::string> CommandLine::Values(std::string_view name) const {
    std::vector<std::string> out;
    for (const Given& g : given_)
        if (g.name == name) out.push_back(g.value);
    return out;
}

std::optional<long long> CommandLine::ParseInteger(std::string_view text, long long min,
                                                   long long max) {
    long long v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // from_chars stops at the first character it cannot use, so the check on ptr rejects "12x". It
    // accepts no leading space or '+', and reports overflow through ec.
    if (text.empty() || ec != std::errc() || ptr != end || v < min || v > max) return std::nullopt;
    return v;
}

std::string CommandLine::Usage(std::string_view program, std::span<const OptionSpec> specs) {
    std::vector<std::string> heads;
    size_t width = 0;
    for (const OptionSpec& s : specs) {
        // Four spaces stand in for "-h, " so the long names line up.
        std::string head = s.shortName ? std::string("-") + s.shortName + ", " : "    ";
        head += "--" + std::string(s.name);
        if (!s.valueName.empty()) head += " " + std::string(s.valueName);
        width = std::max(width, head.size());
        heads.push_back(std::move(head));
    }
    std::string out = "usage: " + std::string(program) + " [options]\n";
    for (size_t i = 0; i < specs.size(); ++i) {
        // Pads to the longest head plus two: beside "    --frames N" (14 characters), "-h, --help"
        // (10) gets 6 spaces.
        out += "  " + heads[i] + std::string(width - heads[i].size() + 2, ' ');
        out += std::string(specs[i].help) + "\n";
    }
    return out;
}

}  // namespace engine
