/*
 * Reads the events list out of parsed JSON, keeping the entries that are complete and recording a
 * problem for those that are not, so one bad entry costs only itself. Load fetches the document,
 * passes it to Read and logs what Read reports; Read itself logs nothing.
 */
#include "game/tracking/GameplayEventsList.h"

#include <optional>

#include "engine/core/Assets.h"
#include "engine/core/Debug.h"

namespace Trackers {

const GameplayEvent* GameplayEventsList::FindEvent(std::string_view eventType) const {
    for (const GameplayEvent& e : GameplayEvents)
        if (e.type == eventType) return &e;
    return nullptr;
}

GameplayEventsList GameplayEventsList::Read(const nlohmann::json& j, std::vector<ReadProblem>& problems) {
    GameplayEventsList list;
    const auto events = j.is_object() ? j.find("GameplayEvents") : j.end();
    // For a document that is not an object, the first test ends the condition, so `events` is
    // dereferenced only after a successful find.
    if (!j.is_object() || events == j.end() || !events->is_array()) {
        problems.push_back({"GameplayEvents", "missing, or not an array"});
        return list;
    }
    for (size_t i = 0; i < events->size(); ++i) {
        const nlohmann::json& e = (*events)[i];
        const std::string where = "GameplayEvents[" + std::to_string(i) + "]";
        if (!e.is_object()) {
            problems.push_back({where, "not an object"});
            continue;
        }
        // Reports a fault under the entry's position in the document, not in the resulting list,
        // which may be shorter.
        const auto text = [&](const char* key) -> std::optional<std::string> {
            auto it = e.find(key);
            if (it == e.end() || !it->is_string() || it->get<std::string>().empty()) {
                problems.push_back({where + "." + key, "missing or empty"});
                return std::nullopt;
            }
            return it->get<std::string>();
        };
        GameplayEvent event;
        // Both keys are read before either is tested, so an entry lacking both gives two problems
        // in one pass.
        auto type = text("type");
        auto section = text("eventNameSection");
        if (!type || !section) continue;
        event.type = *type;
        event.eventNameSection = *section;
        auto formatter = e.find("EventFormatter");
        if (formatter == e.end()) {
            problems.push_back({where + ".EventFormatter", "missing"});
            continue;
        }
        std::string problem;
        event.EventFormatter = GameplayEvent::ReadFormatter(*formatter, problem);
        if (!event.EventFormatter) {
            problems.push_back({where + ".EventFormatter", problem});
            continue;
        }
        list.GameplayEvents.push_back(std::move(event));
    }
    return list;
}

std::shared_ptr<const GameplayEventsList> GameplayEventsList::Load(std::string_view resourcePath) {
    const nlohmann::json* doc = engine::Assets::LoadJson(resourcePath);
    // Null means that there was no document; a document without a usable array still gives a list,
    // an empty one.
    if (!doc) return nullptr;
    std::vector<ReadProblem> problems;
    auto list = std::make_shared<GameplayEventsList>(Read(*doc, problems));
    for (const ReadProblem& p : problems)
        engine::Debug::LogError("Data asset '" + std::string(resourcePath) + "', " + p.key + ": " +
                                p.message);
    return list;
}

}  // namespace Trackers
