// Checks of the game's data folder (text tables and data assets) run by `speedway-data check`
// and by tests. Each check reads the files it knows from the folder it is given and reports
// every problem with the file and the key it concerns; nothing here needs a running engine.
//
// New data gets its check by adding a function to the table in DataCheck.cpp.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DataCheck {

struct Problem {
    std::string file;     // relative to the data folder: "Languages/Strings_Polish.ini"
    std::string key;      // "[Loading_Text]", "GameplayEvents[3].type", or "" for the whole file
    std::string message;
};

// "Languages/Strings_Polish.ini: [Loading_Text]: missing"
std::string ToString(const Problem& problem);

class Context {
public:
    explicit Context(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }

    // The whole file at `file` (relative to the root), or nullopt, with a problem reported
    // when `reportMissing`.
    std::optional<std::string> ReadFile(const std::string& file, bool reportMissing = true) const;

    void Report(std::string file, std::string key, std::string message) const {
        problems_.push_back({std::move(file), std::move(key), std::move(message)});
    }
    const std::vector<Problem>& problems() const { return problems_; }

private:
    std::filesystem::path root_;
    mutable std::vector<Problem> problems_;
};

// One check: reads its files, reports problems to the context, returns a short summary of
// what it looked at ("2 language files, 280 texts").
struct Check {
    std::string_view name;
    std::string (*run)(const Context& context);
};

// Every check, in the order they run.
const std::vector<Check>& AllChecks();

struct Result {
    std::vector<Problem> problems;
    std::vector<std::string> summaries;  // "name: summary", one per check
};

Result Run(const std::filesystem::path& dataRoot, const std::vector<Check>& checks = AllChecks());

}  // namespace DataCheck
