// Reading a JSON data asset the way the game does, for the checks: nullopt after reporting why
// the file cannot be read.
#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "content/datacheck/DataCheck.h"

namespace DataCheck {

template <class T>
std::optional<T> ReadAsset(const Context& context, const std::string& file) {
    const std::optional<std::string> text = context.ReadFile(file);
    if (!text) return std::nullopt;
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        context.Report(file, "", "not a JSON object");
        return std::nullopt;
    }
    try {
        return doc.get<T>();
    } catch (const nlohmann::json::exception& e) {
        context.Report(file, "", std::string("the game cannot read it: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace DataCheck
