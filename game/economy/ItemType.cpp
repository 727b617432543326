/*
 * Writes an item kind as its name and reads it from a name or an integer, leaving the target
 * untouched when it throws.
 */
#include "game/economy/ItemType.h"

#include <string>

#include <nlohmann/json.hpp>

void to_json(nlohmann::json& j, ItemType type) {
    j = ItemTypeName(type);
}

void from_json(const nlohmann::json& j, ItemType& type) {
    if (j.is_string()) {
        if (auto named = ItemTypeFromName(j.get<std::string>())) {
            type = *named;
            return;
        }
    } else if (j.is_number_integer()) {
        const auto n = j.get<int64_t>();
        // The range is checked before narrowing, since 4294967297 cast to 32 bits would become 1
        // and pass as XP.
        if (n >= INT32_MIN && n <= INT32_MAX && IsItemType(static_cast<int32_t>(n))) {
            type = static_cast<ItemType>(n);
            return;
        }
    }
    // A scalar is shown; anything else (of any depth) only by its kind.
    throw nlohmann::json::other_error::create(
        501, "not an item type: " + (j.is_primitive() ? j.dump() : std::string(j.type_name())), &j);
}
