/*
 * Converts the progress list to and from JSON text, leaving the fields of each record to the
 * templates beside LevelProgress.
 */
#include "game/career/LevelProgress.h"

std::string LevelProgressListSerializable::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // An absent list is written as an empty one, so reading the text back replaces the current
    // records instead of keeping them.
    JsonFields::Write(j, "LevelProgressList",
                      LevelProgressList.value_or(std::deque<LevelProgress>{}));
    return j.dump();
}

std::optional<LevelProgressListSerializable> LevelProgressListSerializable::FromJson(
    std::string_view text, std::string* why) {
    const std::optional<nlohmann::ordered_json> j = JsonFields::ParseObject(text, why);
    if (!j) return std::nullopt;
    LevelProgressListSerializable root;
    std::deque<LevelProgress> list;
    if (JsonFields::Read(*j, "LevelProgressList", list)) root.LevelProgressList = std::move(list);
    return root;
}
