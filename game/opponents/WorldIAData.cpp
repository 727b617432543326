/*
 * Assembles a bot list from other assets, following each resource path and copying what it finds,
 * so the result holds its own AIData and AISkinsData values.
 */
#include "game/opponents/WorldIAData.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Debug.h"

void from_json(const nlohmann::json& j, WorldIAData& data) {
    data = WorldIAData{};
    if (!j.is_object())
        throw nlohmann::json::type_error::create(302, "a bot list is an object", &j);
    if (auto it = j.find("aiSkins"); it != j.end()) {
        const std::string path = it->get<std::string>();
        if (const AISkinsData* wardrobe = engine::Assets::Get<AISkinsData>(path))
            data.aiSkins = *wardrobe;
        else
            engine::Debug::LogError("Bot list: wardrobe '" + path + "' cannot be read");
    }
    if (auto it = j.find("aiList"); it != j.end()) {
        for (const std::string& path : it->get<std::vector<std::string>>()) {
            // Entries after an unreadable one move up: if the second of three fails, the third
            // becomes Item(1) and AICount() is 2.
            if (const AIData* bot = engine::Assets::Get<AIData>(path))
                data.aiList.push_back(*bot);
            else
                engine::Debug::LogError("Bot list: bot '" + path + "' cannot be read, left out");
        }
    }
}
