/*
 * Keeps one deal counter per key in memory and mirrors the list to a JSON file. GetNextAI takes a
 * key's position, which also advances it, and then saves, so the file holds the position to deal
 * next. Loading parses into a local list that replaces the member only when the whole text is
 * valid.
 */
#include "game/opponents/AIDataManager.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "game/core/JsonFields.h"

namespace {

bool ReadInt32(const nlohmann::ordered_json& object, const char* key, int32_t& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return false;
    const int64_t v = it->get<int64_t>();
    // Compared as 64 bits before narrowing, so 3000000000 is rejected instead of wrapping into
    // another id.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

// The counters of the file's text; false with `why` when it is not the stored form.
bool ParseIndexers(const std::string& text, std::vector<AIIndexer>& out, std::string& why) {
    auto root = JsonFields::ParseObject(text, &why);
    if (!root) return false;
    auto list = root->find("indexers");
    if (list == root->end() || !list->is_array()) {
        why = "no indexers list";
        return false;
    }
    for (const auto& entry : *list) {
        AIIndexer indexer;
        if (!entry.is_object() || !ReadInt32(entry, "id", indexer.id) ||
            !ReadInt32(entry, "botId", indexer.botId)) {
            why = "an indexer is not {\"id\": int, \"botId\": int}";
            return false;
        }
        out.push_back(indexer);
    }
    return true;
}

}  // namespace

std::filesystem::path AIDataManager::FilePath() {
    return std::filesystem::path(engine::Application::persistentDataPath()) / NAMES_FILE;
}

int32_t AIDataManager::GetNextAI(int32_t id) {
    // BotId() returns the old position and stores the next one: a new key yields 0 and is left at
    // 1. The save has to follow it, or a restart would deal the same bot again.
    const int32_t result = GetAIIndexer(id).BotId();
    if (persistent) SaveAIData();
    return result;
}

AIIndexer& AIDataManager::GetAIIndexer(int32_t id) {
    // The first match wins, so a second entry with the same id is never advanced, though it is
    // still saved.
    for (AIIndexer& indexer : AIsIndexers)
        if (indexer.id == id) return indexer;
    AIsIndexers.push_back(AIIndexer{id, 0});
    return AIsIndexers.back();
}

void AIDataManager::InitializeAIData() {
    std::error_code ec;
    // With the error code overload a failing check does not throw; it counts as no file.
    if (std::filesystem::exists(FilePath(), ec)) LoadAIData();
}

void AIDataManager::LoadAIData() {
    // Cleared before reading, so both ways of failing below end with an empty list.
    AIsIndexers.clear();
    const std::filesystem::path file = FilePath();
    std::optional<std::string> text = engine::FileUtil::ReadFile(file);
    std::string why = "it cannot be read";
    // Entries read before a faulty one are dropped with this local list.
    std::vector<AIIndexer> indexers;
    if (text && ParseIndexers(*text, indexers, why)) {
        AIsIndexers = std::move(indexers);
        return;
    }
    engine::Debug::LogWarning("Bot counters '" + file.string() + "' cannot be used (" + why +
                              "); counting starts again");
    engine::FileUtil::KeepBadCopy(file);
}

bool AIDataManager::SaveAIData() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AIIndexer& indexer : AIsIndexers) {
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        entry["id"] = indexer.id;
        entry["botId"] = indexer.botId;
        list.push_back(std::move(entry));
    }
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["indexers"] = std::move(list);
    return engine::FileUtil::WriteFileAtomic(FilePath(), root.dump());
}
