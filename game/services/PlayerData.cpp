#include "game/services/PlayerData.h"

// Invalid UTF-8 (a file never holds it, a typed name might) is replaced, never thrown.
std::string PlayerData::ToJson() const {
    return nlohmann::ordered_json(*this).dump(-1, ' ', false,
                                              nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<PlayerData> PlayerData::FromJson(std::string_view text, std::string* why) {
    const std::optional<nlohmann::ordered_json> j = JsonFields::ParseObject(text, why);
    if (!j) return std::nullopt;
    return j->get<PlayerData>();
}
