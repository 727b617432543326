// Reading a JSON data asset the way the game does, for the checks: nullopt after reporting why
// the file cannot be read. The game's readers check each value's range as they load; what they
// report becomes a problem of the file and key.
#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "content/datacheck/DataCheck.h"
#include "engine/core/DataRead.h"

namespace DataCheck {

// The document as the game's record, with every value the game's reader refuses reported.
template <class T>
std::optional<T> AsRecord(const Context& context, const std::string& file,
                          const nlohmann::json& doc) {
    const engine::DataRead::Source source(file);
    const engine::DataRead::ReportCapture capture;
    std::optional<T> record;
    try {
        record = doc.get<T>();
    } catch (const nlohmann::json::exception& e) {
        context.Report(file, "", std::string("the game cannot read it: ") + e.what());
    }
    for (const auto& entry : capture.entries()) context.Report(file, entry.key, entry.message);
    return record;
}

// The document of `text`, parsed as the game parses data assets; nullopt after reporting why not.
inline std::optional<nlohmann::json> ParseAsset(const Context& context, const std::string& file,
                                                const std::string& text) {
    std::string why;
    std::optional<nlohmann::json> doc = engine::DataRead::Parse(text, &why, /*comments=*/true);
    if (!doc || !doc->is_object()) {
        context.Report(file, "", doc ? "not a JSON object" : why);
        return std::nullopt;
    }
    return doc;
}

template <class T>
std::optional<T> ReadAsset(const Context& context, const std::string& file) {
    const std::optional<std::string> text = context.ReadFile(file);
    if (!text) return std::nullopt;
    const std::optional<nlohmann::json> doc = ParseAsset(context, file, *text);
    return doc ? AsRecord<T>(context, file, *doc) : std::nullopt;
}

}  // namespace DataCheck
