// Shared pieces of the economy tests: data assets written into a temporary resource folder,
// the save read back from its file, and the statistics events recorded.
#pragma once
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/testing/World.h"
#include "game/core/DES.h"
#include "game/services/PlayerData.h"
#include "game/core/GameplayActions.h"
#include "tests/game/services/PlayerDataSamples.h"

namespace economy_test {

// Writes a data asset under a resource folder of the world's own and makes that folder the
// runtime's resources (the shipped data is then out of sight).
inline void WriteResource(engine::testing::World& world, const std::string& file,
                          const std::string& text) {
    const std::filesystem::path root = world.dataDir() / "resources";
    std::filesystem::create_directories((root / file).parent_path());
    std::ofstream(root / file, std::ios::binary | std::ios::trunc) << text;
    engine::Resources::SetRoot(root);
}

// The record in the save file, deciphered with the game's key.
inline std::optional<PlayerData> ReadSave(const engine::testing::World& world) {
    const std::optional<std::string> json = DES::DecryptFromBase64(
        samples::ReadText(world.dataDir() / "userPreferences.dat"), "qr7t2wz9");
    if (!json) return std::nullopt;
    return PlayerData::FromJson(*json);
}

// Every statistics event raised while alive, as (type, amount).
class StatisticsLog {
public:
    StatisticsLog() { Trackers::GameplayActions::OnEventUpdated() += handler_; }
    ~StatisticsLog() { Trackers::GameplayActions::OnEventUpdated() -= handler_; }
    StatisticsLog(const StatisticsLog&) = delete;
    StatisticsLog& operator=(const StatisticsLog&) = delete;

    std::vector<std::pair<std::string, float>> events;

private:
    engine::Delegate<void(const std::string&, float)> handler_{
        [this](const std::string& type, float value) { events.emplace_back(type, value); }};
};

// A small catalogue: default look, one Special set whose members cost 4, 6 and 5, and spare
// skins of each kind.
inline constexpr const char* kSkinsLibrary = R"({
  "skins": [
    {"name": "Helmet_Default", "skinType": "Helmet", "skinRarity": "Normal", "cost": 0,
     "previewImage": "Skins/Helmet_Default", "skinMesh": "Mesh/HelmetDefault", "skinMaterials": ["Mat/White"]},
    {"name": "Helmet_Fire", "skinType": "Helmet", "skinRarity": "Special", "cost": 4,
     "previewImage": "Skins/Helmet_Fire", "skinMesh": "Mesh/HelmetFire", "skinMaterials": ["Mat/Red", "Mat/Visor"]},
    {"name": "Helmet_Gold", "skinType": "Helmet", "skinRarity": "Legendary", "cost": 9, "isUnlocked": true,
     "previewImage": "Skins/Helmet_Gold", "skinMesh": "Mesh/HelmetGold", "skinMaterials": ["Mat/Gold"]},
    {"name": "Suit_Default", "skinType": "Body", "skinRarity": "Normal", "cost": 0,
     "previewImage": "Skins/Suit_Default", "skinMesh": "Mesh/Suit", "skinMaterials": ["Mat/White"]},
    {"name": "Suit_Fire", "skinType": 1, "skinRarity": 1, "cost": 6,
     "previewImage": "Skins/Suit_Fire", "skinMesh": "Mesh/Suit", "skinMaterials": ["Mat/Red"]},
    {"name": "Bike_Default", "skinType": "Bike", "skinRarity": "Normal", "cost": 0,
     "previewImage": "Skins/Bike_Default", "bikeTemplate": "EconomyTest/BikeDefault"},
    {"name": "Bike_Fast", "skinType": "Bike", "skinRarity": "Special", "cost": 5,
     "previewImage": "Skins/Bike_Fast", "bikeTemplate": "EconomyTest/BikeFast", "bikeSound": "Engine_Fast"},
    {"name": "Trace_Default", "skinType": "Trace", "skinRarity": "Normal", "cost": 0,
     "previewImage": "Skins/Trace_Default", "traceData": {"startColor": [1, 1, 1]}},
    {"name": "Trace_Fire", "skinType": "Trace", "skinRarity": "Special", "cost": 5,
     "previewImage": "Skins/Trace_Fire", "traceData": {"material": "Mat/Flame", "startColor": [1, 0.5, 0, 1],
                                                       "endColor": [1, 0, 0, 0]}}
  ],
  "skinSets": [
    {"name": "Set_Fire", "previewImage": "Sets/Fire", "setRarity": "Special",
     "headSkin": "Helmet_Fire", "bodySkin": "Suit_Fire", "traceSkin": "Trace_Fire"}
  ],
  "defaultSkinSet": {"name": "Set_Default", "previewImage": "Sets/Default", "setRarity": "Normal",
                     "headSkin": "Helmet_Default", "bodySkin": "Suit_Default", "traceSkin": "Trace_Default"},
  "defaultBikeSkin": "Bike_Default"
})";

inline void WriteSkinsLibrary(engine::testing::World& world) {
    WriteResource(world, "Skins Library.json", kSkinsLibrary);
}

}  // namespace economy_test
