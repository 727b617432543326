/*
 * Compares the gameplay events list with the event types the game knows, in both directions. The
 * parsed document is used twice: the game's own reader turns it into typed events for the
 * per-event checks, and the raw JSON is scanned afterwards for types that reader left out. Both
 * passes fill one set of seen types, which must be complete before the last loop looks for missing
 * ones.
 */
#include "content/datacheck/GameplayEventsCheck.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "content/datacheck/LanguageFilesCheck.h"
#include "content/datacheck/ReadAsset.h"
#include "game/core/GameplayActions.h"
#include "game/tracking/GameplayEventsList.h"

namespace DataCheck {

std::string CheckGameplayEvents(const Context& context) {
    const std::string file = std::string(Trackers::GameplayEventsList::ResourcePath) + ".json";
    const std::optional<std::string> text = context.ReadFile(file);
    if (!text) return "not checked";
    std::string why;
    const std::optional<nlohmann::json> parsed = engine::DataRead::Parse(*text, &why, true);
    if (!parsed) {
        context.Report(file, "", "not JSON: " + why);
        return "not checked";
    }
    const nlohmann::json& doc = *parsed;

    std::vector<Trackers::GameplayEventsList::ReadProblem> readProblems;
    const Trackers::GameplayEventsList list = Trackers::GameplayEventsList::Read(doc, readProblems);
    for (const auto& p : readProblems) context.Report(file, p.key, p.message);

    const auto& known = Trackers::GameplayEventTypes::All;
    // A language whose file is absent is left out of this vector without a report here, so titles
    // are tested against the files that exist.
    const std::vector<LanguageFile> languages = LoadLanguageFiles(context, false);
    std::set<std::string> seen;
    for (size_t i = 0; i < list.GameplayEvents.size(); ++i) {
        const Trackers::GameplayEvent& e = list.GameplayEvents[i];
        const std::string at = "type \"" + e.type + "\"";
        if (std::find(known.begin(), known.end(), e.type) == known.end())
            context.Report(file, at, "not an event type the game raises");
        if (!seen.insert(e.type).second) context.Report(file, at, "listed twice");
        for (const LanguageFile& language : languages)
            if (!language.HasText(e.eventNameSection))
                context.Report(file, at,
                               "title section \"" + e.eventNameSection + "\" has no text in " + language.file);
    }
    // Types of events left out above were reported already.
    if (!doc.is_object()) return fmt::format("{} events", list.GameplayEvents.size());
    // An entry the reader refused is absent from the typed list, but its type still stands in the
    // raw JSON. Adding it here keeps one bad entry from also being reported as missing.
    if (const auto events = doc.find("GameplayEvents"); events != doc.end() && events->is_array())
        for (const nlohmann::json& e : *events)
            if (e.is_object() && e.contains("type") && e["type"].is_string())
                seen.insert(e["type"].get<std::string>());
    for (std::string_view type : known)
        if (!seen.count(std::string(type)))
            context.Report(file, "type \"" + std::string(type) + "\"", "missing from the list");
    return fmt::format("{} events", list.GameplayEvents.size());
}

}  // namespace DataCheck
