// Shared pieces of the data-check tests: readable problem lists, file reads, planting a fault
// in a scratch copy of the data and asking whether the check named it.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "content/datacheck/DataCheck.h"

namespace datacheck_test {

inline std::string Describe(const DataCheck::Result& result) {
    std::string text;
    for (const auto& p : result.problems) text += DataCheck::ToString(p) + "\n";
    return text;
}

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// True when the result holds a problem of that file and key whose message contains `part`.
inline bool HasProblem(const DataCheck::Result& result, std::string_view file, std::string_view key,
                       std::string_view part) {
    for (const DataCheck::Problem& p : result.problems)
        if (p.file == file && p.key == key && p.message.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace datacheck_test
