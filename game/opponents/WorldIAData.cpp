/*
 * Builds a bot list from JSON by loading the assets its paths name and copying their records into
 * the result, which therefore holds its own data.
 */
#include "game/opponents/WorldIAData.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/DataRead.h"
#include "engine/core/Debug.h"

void from_json(const nlohmann::json& j, WorldIAData& data) {
    // Reset first, so reading into a used object leaves none of its old bots behind.
    data = WorldIAData{};
    engine::DataRead::RequireObject(j);
    if (std::string path; engine::DataRead::Field(j, "aiSkins", path)) {
        if (const AISkinsData* wardrobe = engine::Assets::Get<AISkinsData>(path))
            data.aiSkins = *wardrobe;
        else
            engine::Debug::LogError("Bot list: wardrobe '" + path + "' cannot be read");
    }
    // A race deals a handful of bots; a list of thousands is a damaged file.
    if (std::vector<std::string> paths;
        engine::DataRead::Field(j, "aiList", paths, engine::DataRead::MaxCount{256})) {
        // Later bots move up when one is left out: if the second of three fails, the third becomes
        // Item(1).
        for (const std::string& path : paths) {
            if (const AIData* bot = engine::Assets::Get<AIData>(path))
                data.aiList.push_back(*bot);
            else
                engine::Debug::LogError("Bot list: bot '" + path + "' cannot be read, left out");
        }
    }
}
