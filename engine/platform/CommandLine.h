// Command-line options for the programs: "--name value", "--name=value", flags, an optional
// one-letter alias ("-h"), and "--" before plain arguments. Parsing never exits or prints;
// the program decides what to do with error().
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct OptionSpec {
    std::string_view name = {};       // without the dashes: "frames"
    std::string_view valueName = {};  // shown in the usage ("N"); empty for a flag
    std::string_view help = {};
    char shortName = 0;               // 'h' for "-h"; 0 for none
};

class CommandLine {
public:
    // Parses the arguments after the program name. Stops at the first problem (unknown
    // option, missing value, a value given to a flag) with error() saying which.
    static CommandLine Parse(std::span<const OptionSpec> specs,
                             std::span<const std::string_view> args);
    static CommandLine Parse(std::span<const OptionSpec> specs, int argc,
                             const char* const* argv);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    bool Has(std::string_view name) const;
    // The value given last for an option, or nullopt when absent.
    std::optional<std::string> Value(std::string_view name) const;
    // Every value given for a repeatable option, in order.
    std::vector<std::string> Values(std::string_view name) const;
    // Arguments that are not options, in order.
    const std::vector<std::string>& positionals() const { return positionals_; }

    // The whole text as a decimal integer within [min, max]; nullopt otherwise.
    static std::optional<long long> ParseInteger(std::string_view text, long long min,
                                                 long long max);
    // "usage: <program> [options]" and one aligned line per option.
    static std::string Usage(std::string_view program, std::span<const OptionSpec> specs);

private:
    struct Given {
        std::string name;
        std::string value;
    };
    std::vector<Given> given_;
    std::vector<std::string> positionals_;
    std::string error_;
};

}  // namespace engine
